// puzzle_string_fuzz.cpp: any text given to the puzzle string reader; what it accepts must survive being
// written and read again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model/puzzle_string.h"

namespace {

// Feeds arbitrary bytes to the puzzle string reader and checks whichever of three outcomes it
// reports: a failure at some cell, a text too short for a cube, or a whole cube. A whole cube is
// checked cell by cell, then written, read and written again. A broken property ends the process
// with abort, which the fuzzer reports as a crash along with the input.
void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "puzzle string property broken: %s\n", what);
    std::abort();
}

// What the reader can produce: digits 1..9 only, a hint holds its solution, the pencil bit needs entries.
void CheckCell(const puzzle_string::CellContent& cell)
{
    Require(cell.solvedValue >= 1 && cell.solvedValue <= 9, "solution is a digit");
    for (const int value : cell.entries) Require(value >= 1 && value <= 9, "entries are digits");
    // Flags are compared whole and not bit by bit, so a cell marked both hint and pencil falls
    // through to the last branch and fails there.
    if (cell.flag == puzzle_string::kFlagHint) {
        Require(cell.entries.size() == 1 && cell.entries[0] == cell.solvedValue, "a hint holds its solution");
    } else if (cell.flag == puzzle_string::kFlagPencil) {
        Require(!cell.entries.empty(), "pencil marks are entries");
    } else {
        Require(cell.flag == 0, "no other flag bits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const puzzle_string::ReadResult read = puzzle_string::Read(text);
    if (!read.ok) {
        Require(read.failedCell >= 0 && read.failedCell < puzzle_string::kCellCount, "failure names its cell");
        // The faulty cell is kept too, so a failure at cell 5 leaves six cells.
        // CreatePuzzleFromString applies such a partial result to the cube.
        Require(read.cells.size() == size_t(read.failedCell) + 1, "cells up to the faulty one are kept");
        return 0;
    }
    // A short text still counts as ok, so it needs its own test before a whole cube is expected.
    if (read.tooShortToRead) {
        Require(read.cells.empty(), "a short text reads no cell");
        Require(puzzle_string::Filter(text).size() < size_t(puzzle_string::kCellCount), "short means short");
        return 0;
    }
    Require(read.cells.size() == size_t(puzzle_string::kCellCount), "a whole cube");
    for (const auto& cell : read.cells) CheckCell(cell);

    const std::string written = puzzle_string::Write(read.cells);
    const puzzle_string::ReadResult again = puzzle_string::Read(written);
    Require(again.ok && !again.tooShortToRead, "written text reads");
    // Cells are compared, not texts, because the input may hold characters that filtering drops.
    Require(again.cells == read.cells, "written text reads back as the same cube");
    Require(puzzle_string::Write(again.cells) == written, "writing is stable");
    return 0;
}
