// library_compact.h: the library's compact form for the wire. Givens only: the solution is found again on
// the device when a puzzle is launched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solver/library_entry.h"
#include "solver/solution_counter.h"

namespace puzzle {

// Layout, all little-endian: "HXLC", a version byte (1), the puzzle count (4 bytes); then per puzzle a
// 49-byte bitmap of the given positions (position p in byte p / 8, bit p % 8), their digits 4 bits each in
// position order (low nibble first, the last byte padded with 0), the rating in tenths (1 byte) and the
// work score (2 bytes).
struct CompactPuzzle {
    Grid givens;  // one digit per position, 0 where open
    double rating = 0.0;
    int score = 0;
};

// False, saying why, when an entry's puzzle string does not read or its grade or score does not fit.
bool WriteCompactLibrary(const std::vector<LibraryEntry>& entries, std::string& out, std::string& error);

// False, saying why, when the data is not a whole compact library of this version.
bool ReadCompactLibrary(std::string_view data, std::vector<CompactPuzzle>& out, std::string& error);

// Where each puzzle's record starts, for reading one puzzle at a time with ReadCompactPuzzleAt (a kept
// index costs 4 bytes a puzzle instead of a decoded grid). Checks the header and every record's bounds;
// the digits are checked by ReadCompactPuzzleAt, for the puzzle it reads.
bool IndexCompactLibrary(std::string_view data, std::vector<std::uint32_t>& starts, std::string& error);
bool ReadCompactPuzzleAt(std::string_view data, std::uint32_t start, CompactPuzzle& out, std::string& error);

// The library entry of a compact puzzle: its solution found again, the puzzle string, label and givens
// per face worked out. False when the givens have no solution.
bool ExpandCompactPuzzle(const CompactPuzzle& p, LibraryEntry& out, std::string& error);

}  // namespace puzzle
