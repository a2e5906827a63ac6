// puzzle_string.cpp: reader and writer of the puzzle string.
#include "model/puzzle_string.h"

namespace puzzle_string {
namespace {

bool IsDigit(char c) { return c >= '1' && c <= '9'; }
bool IsGivenLetter(char c) { return c >= 'A' && c <= 'I'; }

// Reads one entered or pencilled cell whose leading "0" is at `pos`; moves `pos` past its closing "0".
// Fills `cell` as it goes, so a cell that breaks off keeps what was taken before the fault.
bool ReadEnteredCell(std::string_view text, size_t& pos, CellContent& cell)
{
    ++pos;
    bool pencil = false;
    if (pos < text.size() && text[pos] == '0') {
        pencil = true;
        ++pos;
    }
    if (pos >= text.size() || !IsDigit(text[pos])) return false;
    cell.solvedValue = text[pos++] - '0';
    while (pos < text.size() && IsDigit(text[pos])) cell.entries.push_back(text[pos++] - '0');
    if (pos >= text.size() || text[pos] != '0') return false;
    ++pos;
    // A run of just the solution digit is an open cell, pencil marker or not.
    if (!cell.entries.empty() && pencil) cell.flag = kFlagPencil;
    return true;
}

}  // namespace

std::string Filter(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 48 && code <= 122) kept.push_back(c);
    }
    return kept;
}

ReadResult Read(std::string_view text)
{
    const std::string filtered = Filter(text);
    ReadResult result;
    if (filtered.size() < size_t(kCellCount)) {
        result.ok = true;
        result.tooShortToRead = true;
        return result;
    }
    result.cells.reserve(kCellCount);
    size_t pos = 0;
    for (int i = 0; i < kCellCount; ++i) {
        CellContent& cell = result.cells.emplace_back();
        if (pos >= filtered.size()) {
            result.failedCell = i;
            return result;
        }
        const char c = filtered[pos];
        if (IsGivenLetter(c)) {
            cell.solvedValue = c - 64;
            cell.entries.push_back(cell.solvedValue);
            cell.flag = kFlagHint;
            ++pos;
        } else if (IsDigit(c)) {
            cell.solvedValue = c - '0';
            ++pos;
        } else if (c == '0') {
            if (!ReadEnteredCell(filtered, pos, cell)) {
                result.failedCell = i;
                return result;
            }
        } else {
            result.failedCell = i;
            return result;
        }
    }
    result.ok = true;
    return result;
}

std::string Write(const std::vector<CellContent>& cells)
{
    std::string out;
    out.reserve(cells.size() * 2);
    for (const CellContent& cell : cells) {
        if ((cell.flag & kFlagHint) > 0) {
            out.push_back(char(cell.solvedValue + 64));
        } else if (cell.entries.empty()) {
            out += std::to_string(cell.solvedValue);
        } else {
            out.push_back('0');
            if ((cell.flag & kFlagPencil) > 0) out.push_back('0');
            out += std::to_string(cell.solvedValue);
            for (const int value : cell.entries) out += std::to_string(value);
            out.push_back('0');
        }
    }
    return out;
}

}  // namespace puzzle_string
