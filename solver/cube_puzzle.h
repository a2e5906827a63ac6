// cube_puzzle.h: a cube puzzle by position (solution digits and givens) and its 486-character string.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/cube_topology.h"
#include "solver/solution_counter.h"

namespace puzzle {

struct CubePuzzle {
    Grid solution;  // one digit per position (cube::kPositions)
    std::vector<bool> given;

    Grid Givens() const;  // the solution where given, 0 elsewhere
};

// Cells in order face 0..5, y outer, x inner: a given as "A".."I", an open cell as its digit "1".."9".
std::string ToPuzzleString(const CubePuzzle& p);

// Reads a library puzzle string; copies of a shared position must agree in digit and in being given.
// On failure returns false and says why in `error`.
bool ParsePuzzleString(std::string_view text, CubePuzzle& out, std::string& error);

// True when every face holds 1..9 once in each row, column and box, reading the solution through
// the cell-to-position table.
bool EveryFaceValid(const Grid& solution);

// Given cells (not positions) per face: the number of letters the face shows.
std::array<int, cube::kFaces> GivenCellsPerFace(const CubePuzzle& p);

// Cell index -> position number, built once.
const std::array<int, cube::kCells>& PositionOfCell();

}  // namespace puzzle
