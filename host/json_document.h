// json_document.h: a strict JSON reader into one flat array of values, without exceptions, for the scene data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host::json {

enum class Kind : uint8_t { Null, Boolean, Number, String, Array, Object };

class Document;

// One value of a document; a light handle, valid while its document lives. A default one is no value
// (what Find gives for a missing member).
class Value {
public:
    Value() = default;

    explicit operator bool() const { return doc_ != nullptr; }
    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBoolean() const { return GetKind() == Kind::Boolean; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool Boolean() const;
    // The nearest double (infinite beyond the range of doubles).
    double Number() const;
    // Written without a fraction or an exponent.
    bool IsIntegerLiteral() const;
    // Escapes decoded.
    std::string_view String() const;

    // Elements of an array, members of an object.
    size_t Size() const;
    // The first element or member, and the one after this; no value at the end.
    Value First() const;
    Value Next() const;
    // The key of a member of an object.
    std::string_view Key() const;
    // The member of that name (the last, as in any JSON reader where a later member replaces an earlier).
    Value Find(std::string_view key) const;

    // The value as it is written in the text, and where it begins.
    std::string_view Text() const;
    size_t Offset() const;

private:
    friend class Document;
    Value(const Document* doc, uint32_t index) : doc_(doc), index_(index) {}

    const Document* doc_ = nullptr;
    uint32_t index_ = 0;
};

class Document {
public:
    // Reads `text`, which must stay alive and unchanged while the document is used. False, with `error`
    // saying where and what, unless the text is exactly one JSON value (RFC 8259: strings of valid UTF-8,
    // white space around it only).
    bool Parse(std::string_view text, std::string& error);
    Value Root() const { return entries_.empty() ? Value() : Value(this, 0); }

private:
    friend class Value;
    struct Piece {  // a string's bytes: in the text, or decoded into the pool when it had escapes
        uint32_t begin = 0, length = 0;
        bool pooled = false;
    };
    struct Entry {
        uint32_t textBegin = 0, textEnd = 0;
        uint32_t end = 0;    // one past the last entry of this value's subtree
        uint32_t count = 0;  // elements or members
        uint32_t parent = UINT32_MAX;  // the container holding it; none for the document's value
        Piece key;           // as a member of an object
        Piece string;
        double number = 0;
        Kind kind = Kind::Null;
        bool boolean = false;
        bool integerLiteral = false;
    };

    bool ReadString(size_t& at, Piece& out, std::string& error);
    bool ReadNumber(size_t& at, Entry& out, std::string& error);
    std::string_view View(const Piece& piece) const;

    std::string_view text_;
    std::vector<Entry> entries_;
    std::string pool_;
};

// The accessors are small and read in tight loops: kept here to be inlined.
inline Kind Value::GetKind() const { return doc_ ? doc_->entries_[index_].kind : Kind::Null; }
inline bool Value::Boolean() const { return doc_ && doc_->entries_[index_].boolean; }
inline double Value::Number() const { return doc_ ? doc_->entries_[index_].number : 0.0; }
inline bool Value::IsIntegerLiteral() const
{
    return doc_ && doc_->entries_[index_].kind == Kind::Number && doc_->entries_[index_].integerLiteral;
}
inline std::string_view Value::String() const
{
    if (!doc_ || doc_->entries_[index_].kind != Kind::String) return {};
    return doc_->View(doc_->entries_[index_].string);
}
inline size_t Value::Size() const { return doc_ ? doc_->entries_[index_].count : 0; }
inline Value Value::First() const { return doc_ && doc_->entries_[index_].count > 0 ? Value(doc_, index_ + 1) : Value(); }
inline Value Value::Next() const
{
    if (!doc_) return {};
    const Document::Entry& e = doc_->entries_[index_];
    if (e.parent == UINT32_MAX || e.end >= doc_->entries_[e.parent].end) return {};
    return Value(doc_, e.end);
}
inline std::string_view Value::Key() const { return doc_ ? doc_->View(doc_->entries_[index_].key) : std::string_view(); }
inline std::string_view Value::Text() const
{
    if (!doc_) return {};
    const Document::Entry& e = doc_->entries_[index_];
    return doc_->text_.substr(e.textBegin, e.textEnd - e.textBegin);
}
inline size_t Value::Offset() const { return doc_ ? doc_->entries_[index_].textBegin : 0; }
inline std::string_view Document::View(const Piece& piece) const
{
    return (piece.pooled ? std::string_view(pool_) : text_).substr(piece.begin, piece.length);
}

}  // namespace host::json
