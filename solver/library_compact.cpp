// library_compact.cpp: writing, reading and expanding the compact library.
#include "solver/library_compact.h"

#include <bit>
#include <cmath>

#include "solver/cube_puzzle.h"
#include "solver/human_solver.h"

namespace puzzle {
namespace {

// Packs puzzles into a byte string and reads them back, all at once or one at a time. A nine-byte
// header (mark, version, count) is followed by records of varying length: a bitmap of given
// positions, the given digits two to a byte, one byte of rating in tenths and two of score. Since
// a record's length depends on its number of givens, IndexCompactLibrary walks them all to find
// the offsets that ReadCompactPuzzleAt takes. Solutions are not stored, so ExpandCompactPuzzle
// solves the givens to rebuild a full entry. Failures return false with a reason in `error`.
constexpr char kMagic[4] = {'H', 'X', 'L', 'C'};
constexpr int kVersion = 1;
// Rounded up: 386 positions need 49 bytes, which hold 392 bits, so the top six bits of the last
// byte stay clear.
constexpr int kBitmapBytes = (cube::kPositions + 7) / 8;  // 49

// Low byte first whatever the machine: 300 in two bytes becomes 0x2C, 0x01. Bits above `bytes` are
// dropped, so the rating and score are range-checked before they get here.
void PutLittleEndian(std::string& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Does no bounds check; callers make sure that `bytes` bytes exist at `at`. The step through
// unsigned char keeps bytes from 0x80 up from being sign-extended into the higher bits.
unsigned GetLittleEndian(std::string_view data, std::size_t at, int bytes)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<unsigned>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    return value;
}

}  // namespace

// Replaces `out`. After a failure `out` still holds the header and the records written so far, so
// it is usable only when this returns true.
bool WriteCompactLibrary(const std::vector<LibraryEntry>& entries, std::string& out, std::string& error)
{
    out.assign(kMagic, kMagic + 4);
    out.push_back(static_cast<char>(kVersion));
    PutLittleEndian(out, static_cast<unsigned>(entries.size()), 4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LibraryEntry& e = entries[i];
        CubePuzzle p;
        if (!ParsePuzzleString(e.text, p, error)) {
            error = "puzzle " + std::to_string(i) + ": " + error;
            return false;
        }
        // The rating must be a whole number of tenths from 0 to 25.5. The tolerance lets
        // floating-point noise pass, as in 2.3 * 10, but refuses 2.35, which lies half a tenth
        // from the nearest step.
        const long tenths = std::lround(e.rating * 10.0);
        if (tenths < 0 || tenths > 255 || std::fabs(tenths - e.rating * 10.0) > 1e-6 || e.score < 0 ||
            e.score > 0xFFFF) {
            error = "puzzle " + std::to_string(i) + ": grade or score does not fit the compact form";
            return false;
        }
        std::string bitmap(kBitmapBytes, '\0'), digits;
        int nibbles = 0;
        for (int pos = 0; pos < cube::kPositions; ++pos) {
            if (!p.given[pos]) continue;
            bitmap[pos / 8] = static_cast<char>(bitmap[pos / 8] | (1 << (pos % 8)));
            // Digits follow in rising order of position, the first of each pair in the low half: 3
            // then 7 makes 0x73. An odd count leaves the last high half zero. ReadRecord relies on
            // the same order.
            if (nibbles % 2 == 0)
                digits.push_back(static_cast<char>(p.solution[pos]));
            else
                digits.back() = static_cast<char>(digits.back() | (p.solution[pos] << 4));
            ++nibbles;
        }
        out += bitmap;
        out += digits;
        PutLittleEndian(out, static_cast<unsigned>(tenths), 1);
        PutLittleEndian(out, static_cast<unsigned>(e.score), 2);
    }
    return true;
}

namespace {

// Checks the header; the puzzle count, or false saying why.
bool ReadHeader(std::string_view data, unsigned& count, std::string& error)
{
    // The size test comes first, since the version and the count are read at fixed offsets within
    // these nine bytes.
    if (data.size() < 9 || data.substr(0, 4) != std::string_view(kMagic, 4)) {
        error = "not a compact puzzle library";
        return false;
    }
    if (static_cast<unsigned char>(data[4]) != kVersion) {
        error = "compact library version " + std::to_string(static_cast<unsigned char>(data[4])) + " is not known";
        return false;
    }
    count = GetLittleEndian(data, 5, 4);
    return true;
}

// Checks puzzle `index`'s record at `at` and moves `at` past it; decodes it into `out` when given.
bool ReadRecord(std::string_view data, std::size_t& at, unsigned index, CompactPuzzle* out, std::string& error)
{
    const std::string where = "puzzle " + std::to_string(index) + ": ";
    // `at` may come straight from a caller's offset. Testing it against the size first keeps the
    // unsigned subtraction from wrapping round to a huge number.
    if (at > data.size() || data.size() - at < static_cast<std::size_t>(kBitmapBytes)) {
        error = where + "the data ends early";
        return false;
    }
    const std::string_view bitmap = data.substr(at, kBitmapBytes);
    at += kBitmapBytes;
    int given = 0;
    // Runs over all 392 bits, not just the 386 positions, so that a set spare bit is refused
    // rather than ignored.
    for (int pos = 0; pos < kBitmapBytes * 8; ++pos) {
        if (!((static_cast<unsigned char>(bitmap[pos / 8]) >> (pos % 8)) & 1)) continue;
        if (pos >= cube::kPositions) {
            error = where + "a given beyond the cube's positions";
            return false;
        }
        ++given;
    }
    // Two digits share a byte, rounded up: 27 givens take 14 bytes. The 3 added below covers the
    // rating and score, so this one test guards every read that follows.
    const std::size_t digitBytes = static_cast<std::size_t>(given + 1) / 2;
    if (data.size() - at < digitBytes + 3) {
        error = where + "the data ends early";
        return false;
    }
    if (out != nullptr) out->givens.assign(cube::kPositions, 0);
    int nibble = 0;
    for (int pos = 0; pos < cube::kPositions; ++pos) {
        if (!((static_cast<unsigned char>(bitmap[pos / 8]) >> (pos % 8)) & 1)) continue;
        const unsigned byte = static_cast<unsigned char>(data[at + static_cast<std::size_t>(nibble / 2)]);
        const unsigned digit = nibble % 2 == 0 ? (byte & 0xF) : (byte >> 4);
        // Half a byte can hold 0 to 15. A 0 would also read as an empty cell in `givens`, against
        // the bitmap.
        if (digit < 1 || digit > 9) {
            error = where + "a given digit out of range";
            return false;
        }
        if (out != nullptr) out->givens[pos] = static_cast<std::uint8_t>(digit);
        ++nibble;
    }
    at += digitBytes;
    if (out != nullptr) {
        out->rating = GetLittleEndian(data, at, 1) / 10.0;
        out->score = static_cast<int>(GetLittleEndian(data, at + 1, 2));
    }
    at += 3;
    return true;
}

}  // namespace

// Decodes each record in full. On failure `out` keeps the puzzles read before the bad one.
bool ReadCompactLibrary(std::string_view data, std::vector<CompactPuzzle>& out, std::string& error)
{
    out.clear();
    unsigned count = 0;
    if (!ReadHeader(data, count, error)) return false;
    std::size_t at = 9;
    for (unsigned i = 0; i < count; ++i) {
        CompactPuzzle p;
        if (!ReadRecord(data, at, i, &p, error)) return false;
        out.push_back(std::move(p));
    }
    // The count and the length must agree: too few bytes fail inside ReadRecord, leftover ones
    // here.
    if (at != data.size()) {
        error = "data after the last puzzle";
        return false;
    }
    return true;
}

bool IndexCompactLibrary(std::string_view data, std::vector<std::uint32_t>& starts, std::string& error)
{
    starts.clear();
    unsigned count = 0;
    if (!ReadHeader(data, count, error)) return false;
    // Offsets are stored in 32 bits, so larger data could not be indexed without cutting them
    // short.
    if (data.size() > UINT32_MAX) {
        error = "the data is too large";
        return false;
    }
    // Only the records' bounds: a count of set bits per bitmap byte, no digit decoded (a phone indexes
    // the whole library in about a millisecond; ReadCompactPuzzleAt checks the digits of the one it reads).
    constexpr unsigned kLastByteMask = (1u << (cube::kPositions % 8 == 0 ? 8 : cube::kPositions % 8)) - 1;
    starts.reserve(count);
    std::size_t at = 9;
    for (unsigned i = 0; i < count; ++i) {
        // `at` never passes the end, because each step forward was checked against the bytes left;
        // the subtraction cannot wrap.
        if (data.size() - at < static_cast<std::size_t>(kBitmapBytes)) {
            error = "puzzle " + std::to_string(i) + ": the data ends early";
            return false;
        }
        int given = 0;
        for (int b = 0; b < kBitmapBytes; ++b) given += std::popcount(static_cast<unsigned char>(data[at + b]));
        // With 386 positions the last byte uses only its two low bits, so the mask is 3. The count
        // above includes the spare bits, so they must be ruled out before the length is worked out
        // from it.
        if (static_cast<unsigned char>(data[at + kBitmapBytes - 1]) & ~kLastByteMask) {
            error = "puzzle " + std::to_string(i) + ": a given beyond the cube's positions";
            return false;
        }
        // 27 givens make a record of 49 + 14 + 3 = 66 bytes.
        const std::size_t length = kBitmapBytes + static_cast<std::size_t>(given + 1) / 2 + 3;
        if (data.size() - at < length) {
            error = "puzzle " + std::to_string(i) + ": the data ends early";
            return false;
        }
        starts.push_back(static_cast<std::uint32_t>(at));
        at += length;
    }
    if (at != data.size()) {
        error = "data after the last puzzle";
        return false;
    }
    return true;
}

// `start` must be the first byte of a record, as IndexCompactLibrary gives it; an offset inside a
// record would have its bytes taken for a bitmap.
bool ReadCompactPuzzleAt(std::string_view data, std::uint32_t start, CompactPuzzle& out, std::string& error)
{
    std::size_t at = start;
    return ReadRecord(data, at, 0, &out, error);
}

bool ExpandCompactPuzzle(const CompactPuzzle& p, LibraryEntry& out, std::string& error)
{
    CubePuzzle puzzle;
    // The limit of 1 asks only for a solution to exist; it does not show that there is no second
    // one. `out` is untouched if none is found.
    if (CountSolutions(CubeTable(), p.givens, 1, &puzzle.solution) != 1) {
        error = "the givens have no solution";
        return false;
    }
    puzzle.given.resize(p.givens.size());
    // The flags must be set before the text and the counts per face are made from `puzzle`.
    for (std::size_t i = 0; i < p.givens.size(); ++i) puzzle.given[i] = p.givens[i] != 0;
    out.text = ToPuzzleString(puzzle);
    out.rating = p.rating;
    // The label is not stored, so it follows from the rating and the bounds in GradeLabel.
    out.label = GradeLabel(p.rating);
    out.score = p.score;
    out.givensPerFace = GivenCellsPerFace(puzzle);
    return true;
}

}  // namespace puzzle
