// puzzle_string.h: the one-string form of a whole cube (library puzzles and saved games), read and written
// without the engine so that the grammar can be tested and fuzzed on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace puzzle_string {

constexpr int kCellCount = 486;  // six faces of 9x9, faces 0..5, y outer, x inner
constexpr int kFlagHint = 1;     // the cell flag bits this grammar carries
constexpr int kFlagPencil = 2;

// One cell as the string describes it.
struct CellContent {
    int solvedValue = 0;
    std::vector<int> entries;  // in the order written
    int flag = 0;
    friend bool operator==(const CellContent&, const CellContent&) = default;
};

struct ReadResult {
    bool ok = false;
    // True when the filtered text was shorter than one cube: no cell was read and the result counts as loaded.
    bool tooShortToRead = false;
    // The cells in string order as far as they were read. All 486 when ok (none in the short case); after a
    // failure, the cells before the faulty one plus whatever of the faulty cell was taken before the fault.
    std::vector<CellContent> cells;
    int failedCell = -1;  // index of the cell where reading stopped, -1 when ok
};

// Keeps, in order, only the characters from '0' (48) to 'z' (122); layout and punctuation are dropped.
std::string Filter(std::string_view text);

// Reads a puzzle string after filtering it. Forms per cell: a letter A..I is a given; a digit 1..9 an open
// cell with that solution; "0", the solution digit, entry digits, "0" an entered cell; the same after "00" a
// pencilled one. Inside an entered or pencilled cell only the digits 1..9 count: any other character, or
// the end of the text before the closing "0", fails, because a value above 9 could not be written back.
ReadResult Read(std::string_view text);

// Writes the cells (486 of them, string order) in the form Read accepts.
std::string Write(const std::vector<CellContent>& cells);

}  // namespace puzzle_string
