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

// The library in parts for the wire: each part a run of consecutive puzzles, range-coded close to what
// they hold, so that a page fetches the part of the puzzle it opens first and the rest when idle.
// Layout, little-endian: "HXLP", a version byte (1), the first puzzle's number (4 bytes), the puzzle count
// (2), the fewest givens (2) and how many counts from there are possible (2), the lowest rating in tenths
// (1) and how many from there are possible (1); then one range-coded stream. Per puzzle: its count of
// given positions, which positions are given (each equally likely, as many as the count says), its
// rating, then its digits, the most hemmed-in given first, each among the digits its placed peers leave.
// The work score is not kept: the grader gives it again from the givens (GradeCompactPuzzle).
constexpr int kLibraryPartPuzzles = 100;

// Splits the entries into parts of `perPart` puzzles. False, saying why, when a puzzle string does not
// read or a rating does not fit.
bool WriteLibraryParts(const std::vector<LibraryEntry>& entries, int perPart, std::vector<std::string>& parts,
                       std::string& error);

struct LibraryPartHeader {
    int first = 0;  // the library number of the part's first puzzle
    int count = 0;
};
bool ReadLibraryPartHeader(std::string_view data, LibraryPartHeader& out, std::string& error);

// Puzzle `index` of the part (counted within it), decoded from the start of the part's stream (a part
// of 100 puzzles decodes whole in about a millisecond). Its score is left 0. False, saying why, when the
// data is not a part or ends early.
bool ReadLibraryPartPuzzle(std::string_view data, int index, CompactPuzzle& out, std::string& error);

// Every puzzle of a part, in order.
bool ReadLibraryPart(std::string_view data, std::vector<CompactPuzzle>& out, std::string& error);

// The name of part `part` of a library named `name`: "name-07.hxlp".
std::string LibraryPartName(const std::string& name, int part);

// The rating and work score the grader gives the givens, as the generator recorded them.
void GradeCompactPuzzle(CompactPuzzle& p);

// The library entry of a compact puzzle: its solution found again, the puzzle string, label and givens
// per face worked out. False when the givens have no solution.
bool ExpandCompactPuzzle(const CompactPuzzle& p, LibraryEntry& out, std::string& error);

}  // namespace puzzle
