// json_document.cpp: one pass over the text, containers kept open on a stack of their own (no recursion, so
// any depth reads), strings left in the text unless they hold escapes.
#include "host/json_document.h"

#include <cstdlib>

namespace host::json {
namespace {

// Turns JSON text into entries laid out in document order, where a container is followed directly
// by everything inside it and its `end` index lets a reader step over the whole subtree. Parse
// drives the pass: it stores one value per turn, then either descends into it or closes what ends
// there. It hands its position to ReadString and ReadNumber, which move it past what they read
// only on success. Strings are kept as offsets, so the source text has to outlive the document.
// Find later walks siblings by jumping from `end` to `end`.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipSpace(std::string_view t, size_t i)
{
    while (i < t.size() && IsSpace(t[i])) ++i;
    return i;
}

// Returns false so that a caller can report and leave in one statement. `at` is a zero-based byte
// offset, not a character or line count. On success `error` is left as the caller passed it.
bool Fail(std::string& error, size_t at, const char* what)
{
    error = "at byte " + std::to_string(at) + ": " + what;
    return false;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at `at`, or -1.
long Hex4(std::string_view t, size_t at)
{
    // Checked before the loop, which then indexes without further tests.
    if (at + 4 > t.size()) return -1;
    long v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const int d = HexDigit(t[i]);
        if (d < 0) return -1;
        // "00e9" runs 0, 0, 14, then 14 * 16 + 9 = 233.
        v = v * 16 + d;
    }
    return v;
}

// Expects a code point up to 0x10FFFF that is no surrogate; ReadString rules those out before
// calling. 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at `at` (a byte of 0x80 or more), or 0: no overlong forms,
// no surrogates, nothing past U+10FFFF.
size_t Utf8Length(std::string_view t, size_t at)
{
    // Past the end this gives 0, which lies in no continuation range, so a sequence cut off by the
    // end of the text fails without a length test of its own.
    const auto byte = [&](size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0u; };
    const auto continuation = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        const unsigned b = byte(i);
        return b >= lo && b <= hi;
    };
    const unsigned b0 = byte(at);
    // C0 and C1 are left out because they could only begin overlong forms of ASCII. They and stray
    // continuation bytes fall through to the final 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(at + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // After E0 a second byte below A0 would encode something under 0x800, and after ED one
        // above 9F would encode a surrogate.
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        return continuation(at + 1, lo, hi) && continuation(at + 2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        // After F0 a second byte below 90 would encode something under 0x10000, and after F4 one
        // above 8F would go past 0x10FFFF.
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return continuation(at + 1, lo, hi) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
    }
    return 0;
}

// Ends at 1e22, the last power of ten a double holds exactly. ReadNumber's limits on `scale` must
// match the table, as they also guard the index.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

// Expects `at` on the opening quote and leaves it just past the closing one. A string that never
// ends is reported at its opening quote, other errors where they occur.
bool Document::ReadString(size_t& at, Piece& out, std::string& error)
{
    const std::string_view t = text_;
    size_t i = at + 1;
    // Most strings are plain: left where they are in the text.
    while (i < t.size()) {
        // Unsigned, because where char is signed a byte of 0x80 or more would be negative and pass
        // for a control character.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        // A control character stops the scan too; it is the decoding loop below that reports it.
        if (c == '"' || c == '\\' || c < 0x20) break;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const size_t n = Utf8Length(t, i);
        if (n == 0) return Fail(error, i, "a string that is not UTF-8");
        i += n;
    }
    if (i >= t.size()) return Fail(error, at, "a string without its end");
    if (t[i] == '"') {
        out = {uint32_t(at + 1), uint32_t(i - at - 1), false};
        at = i + 1;
        return true;
    }
    // Escapes: the string is decoded into the pool.
    const size_t begin = pool_.size();
    // Takes over the plain run before the first escape in one go. For ab\ncd this copies "ab", and
    // the loop adds the newline, c and d, so the piece has length 5.
    pool_.append(t.data() + at + 1, i - at - 1);
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '"') {
            // An offset, not a pointer: later strings may make the pool reallocate. It fits 32
            // bits because decoding never makes a string longer than its source.
            out = {uint32_t(begin), uint32_t(pool_.size() - begin), true};
            at = i + 1;
            return true;
        }
        if (c < 0x20) return Fail(error, i, "a control character in a string");
        if (c >= 0x80) {
            const size_t n = Utf8Length(t, i);
            if (n == 0) return Fail(error, i, "a string that is not UTF-8");
            pool_.append(t.data() + i, n);
            i += n;
            continue;
        }
        if (c != '\\') {
            pool_ += char(c);
            ++i;
            continue;
        }
        // A backslash as the last byte has nothing to escape and ends up as the
        // unterminated-string error.
        if (i + 1 >= t.size()) break;
        const char e = t[i + 1];
        const char* simple = nullptr;
        switch (e) {
        case '"': simple = "\""; break;
        case '\\': simple = "\\"; break;
        case '/': simple = "/"; break;
        case 'b': simple = "\b"; break;
        case 'f': simple = "\f"; break;
        case 'n': simple = "\n"; break;
        case 'r': simple = "\r"; break;
        case 't': simple = "\t"; break;
        default: break;
        }
        if (simple != nullptr) {
            pool_ += *simple;
            i += 2;
            continue;
        }
        if (e != 'u') return Fail(error, i, "an unknown escape in a string");
        long cp = Hex4(t, i + 2);
        if (cp < 0) return Fail(error, i, "a \\u escape without four hex digits");
        // Moves past the escape first, so that a low surrogate is looked for right at `i`; the
        // errors below subtract the 6 again to point at the escape.
        i += 6;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail(error, i - 6, "a low surrogate without its high one");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A missing or malformed second escape becomes -1, which the range test below rejects
            // along with wrong values.
            const long low = i + 1 < t.size() && t[i] == '\\' && t[i + 1] == 'u' ? Hex4(t, i + 2) : -1;
            if (low < 0xDC00 || low > 0xDFFF) return Fail(error, i - 6, "a high surrogate without its low one");
            // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
        }
        AppendUtf8(pool_, uint32_t(cp));
    }
    return Fail(error, at, "a string without its end");
}

// Parse calls this only on a minus or a digit, so the first byte is read unchecked. The value is
// mantissa times ten to the `scale`: -12.50e1 collects 1250 with scale -2, the exponent makes it
// -1, and 1250 / 10 negated is -125.
bool Document::ReadNumber(size_t& at, Entry& out, std::string& error)
{
    const std::string_view t = text_;
    size_t i = at;
    const bool negative = t[i] == '-';
    if (negative) ++i;
    // The digits as one integer while it is exact, and the power of ten it is scaled by.
    uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    const auto digit = [&](char c, bool fraction) {
        // Leading zeros use up none of the digit budget but still shift the scale after the point:
        // 0.001 becomes mantissa 1, scale -3.
        if (digits == 0 && c == '0') {
            if (fraction) --scale;
            return;
        }
        // Nineteen digits always fit in 64 unsigned bits; a twentieth might not.
        if (digits < 19) {
            mantissa = mantissa * 10 + uint64_t(c - '0');
            ++digits;
            if (fraction) --scale;
        } else {
            digits = 20;  // more than a double holds exactly: the slow way
            if (!fraction) ++scale;
        }
    };
    // A leading zero stands alone. In 01 the number ends after the 0, and Parse then rejects the 1
    // as it would any stray text.
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (i < t.size() && t[i] >= '1' && t[i] <= '9') {
        while (i < t.size() && IsDigit(t[i])) digit(t[i++], false);
    } else {
        return Fail(error, at, "a number without digits");
    }
    bool integer = true;
    if (i < t.size() && t[i] == '.') {
        integer = false;
        ++i;
        if (i >= t.size() || !IsDigit(t[i])) return Fail(error, i, "a number without digits after its point");
        while (i < t.size() && IsDigit(t[i])) digit(t[i++], true);
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        integer = false;
        ++i;
        bool down = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) down = t[i++] == '-';
        if (i >= t.size() || !IsDigit(t[i])) return Fail(error, i, "a number without digits in its exponent");
        int exponent = 0;
        while (i < t.size() && IsDigit(t[i])) {
            // Stops growing at six digits, so a very long exponent cannot overflow the int; its
            // remaining digits are still consumed.
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        scale += down ? -exponent : exponent;
    }
    out.integerLiteral = integer;
    // Up to 15 digits and a power of ten up to 22 are both exact doubles, and one product or quotient of
    // exact doubles is rounded once: the nearest double, as strtod finds it.
    double value = 0;
    if (digits <= 15 && scale >= -22 && scale <= 22) {
        value = double(mantissa);
        // Divides for a negative scale because 0.1, 0.01 and so on are not exact doubles: 1.25 is
        // computed as 125 / 100.
        value = scale < 0 ? value / kPowersOfTen[-scale] : value * kPowersOfTen[scale];
        if (negative) value = -value;
    } else {
        // strtod needs a terminated string, which a view into the text is not.
        const std::string literal(t.substr(at, i - at));
        value = std::strtod(literal.c_str(), nullptr);
    }
    out.number = value;
    at = i;
    return true;
}

// The outer loop reads one value per turn; the inner one handles what follows it.
// {"a":[1,2],"b":3} gives the object at 0 with end 5, the array at 1 with end 4, its elements at 2
// and 3, and the last member at 4. Callers must go by the returned bool, since entries read before
// a failure stay in place.
bool Document::Parse(std::string_view text, std::string& error)
{
    text_ = text;
    // A document can parse again, but handles and views from the earlier text must no longer be
    // used.
    entries_.clear();
    pool_.clear();
    // Offsets and indexes are 32-bit, and UINT32_MAX is taken to mean "no parent". A value needs
    // at least one byte, so this bounds the entries as well.
    if (text.size() >= UINT32_MAX) return Fail(error, 0, "more text than a document holds");
    entries_.reserve(text.size() / 8);  // about one value in every eight bytes of compact data
    std::vector<uint32_t> open;  // the containers whose end is still to come
    // Carries a member's name from where it is read to the next turn of the loop, which stores it
    // with the value.
    Piece key;
    size_t i = SkipSpace(text, 0);
    for (;;) {
        // A value at i.
        if (i >= text.size()) return Fail(error, i, "expected a value");
        Entry e;
        e.textBegin = uint32_t(i);
        e.key = key;
        e.parent = open.empty() ? UINT32_MAX : open.back();
        const char c = text[i];
        bool container = false;
        if (c == '{' || c == '[') {
            e.kind = c == '{' ? Kind::Object : Kind::Array;
            container = true;
            ++i;
        } else if (c == '"') {
            e.kind = Kind::String;
            if (!ReadString(i, e.string, error)) return false;
        } else if (c == '-' || IsDigit(c)) {
            e.kind = Kind::Number;
            if (!ReadNumber(i, e, error)) return false;
        } else if (text.substr(i, 4) == "true" || text.substr(i, 5) == "false") {
            e.kind = Kind::Boolean;
            e.boolean = c == 't';
            i += e.boolean ? 4 : 5;
        } else if (text.substr(i, 4) == "null") {
            // The kind is Null by default, so only the position moves.
            i += 4;
        } else {
            return Fail(error, i, "expected a value");
        }
        e.textEnd = uint32_t(i);
        // Final for a scalar; a container gets its real end when it closes.
        e.end = uint32_t(entries_.size() + 1);
        entries_.push_back(e);
        i = SkipSpace(text, i);
        if (container) {
            // Indexes rather than pointers, because entries_ may reallocate as it grows.
            open.push_back(uint32_t(entries_.size() - 1));
            const char close = e.kind == Kind::Object ? '}' : ']';
            if (i < text.size() && text[i] == close) {
                // Empty: closed below like any other.
            } else if (e.kind == Kind::Object) {
                if (i >= text.size() || text[i] != '"') return Fail(error, i, "expected a member's name");
                if (!ReadString(i, key, error)) return false;
                i = SkipSpace(text, i);
                if (i >= text.size() || text[i] != ':') return Fail(error, i, "expected ':' after a member's name");
                i = SkipSpace(text, i + 1);
                continue;
            } else {
                // Without the reset, the first element of an array would inherit the name of the
                // member that holds the array.
                key = {};
                continue;
            }
        } else if (!open.empty()) {
            // Scalars are counted here and containers when they close, so a value is counted once
            // in its parent.
            ++entries_[open.back()].count;
        }
        // After a value: the next member or element, or the end of containers.
        for (;;) {
            if (open.empty()) {
                if (i != text.size()) return Fail(error, i, "text after the value");
                return true;
            }
            // This reference stays good because the inner loop adds no entries; reading a name
            // touches only the pool.
            Entry& parent = entries_[open.back()];
            const char close = parent.kind == Kind::Object ? '}' : ']';
            if (i < text.size() && text[i] == close) {
                // Whatever was added since the container opened lies inside it, so the current
                // size is one past its subtree.
                parent.end = uint32_t(entries_.size());
                parent.textEnd = uint32_t(i + 1);
                open.pop_back();
                if (!open.empty()) ++entries_[open.back()].count;
                i = SkipSpace(text, i + 1);
                // Goes round again because one value can end several containers, as in ]]}.
                continue;
            }
            if (i >= text.size() || text[i] != ',') {
                return Fail(error, i, parent.kind == Kind::Object ? "expected ',' or '}'" : "expected ',' or ']'");
            }
            i = SkipSpace(text, i + 1);
            if (parent.kind == Kind::Object) {
                // A trailing comma in an object fails here; in an array it fails at the top of the
                // outer loop, where a closing bracket is no value.
                if (i >= text.size() || text[i] != '"') return Fail(error, i, "expected a member's name");
                if (!ReadString(i, key, error)) return false;
                i = SkipSpace(text, i);
                if (i >= text.size() || text[i] != ':') return Fail(error, i, "expected ':' after a member's name");
                i = SkipSpace(text, i + 1);
            } else {
                key = {};
            }
            break;
        }
    }
}

// Gives no value both for a missing member and when this is not an object, so lookups can be
// chained. The cost grows with the number of members.
Value Value::Find(std::string_view key) const
{
    if (!IsObject()) return {};
    Value found;
    const uint32_t end = doc_->entries_[index_].end;
    // Jumping to `end` visits direct members only, so a nested member of the same name is not
    // matched. The loop runs on after a match because the last one wins.
    for (uint32_t i = index_ + 1; i < end; i = doc_->entries_[i].end) {
        if (doc_->View(doc_->entries_[i].key) == key) found = Value(doc_, i);
    }
    return found;
}

}  // namespace host::json
