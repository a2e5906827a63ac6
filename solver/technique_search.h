// technique_search.h: the one implementation of every technique's search, run three ways: grading a
// puzzle (each find applied and its cost counted), asking whether a cell gets placed (every find of a
// pass applied, the cheapest searches first), and explaining the next step (the first find described by
// the houses, cells and digits that make it).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/house_table.h"
#include "solver/human_solver.h"
#include "solver/step_finder.h"

namespace puzzle {

// What the searches need of a house table beyond its houses, built once per table.
struct TechniqueTables {
    explicit TechniqueTables(const HouseTable& table);  // throws std::invalid_argument past the limits

    static constexpr int kWords = (kMaxCells + 63) / 64;
    using CellSet = std::array<std::uint64_t, kWords>;
    using LineMask = std::array<std::uint64_t, 2>;  // lines by their index in `lines`

    const HouseTable& table;
    std::vector<int> lines;                     // the houses that are lines, in house order
    std::vector<std::vector<int>> linesOfCell;
    std::vector<CellSet> peerSet;
    std::vector<CellSet> houseSet;  // the cells of each house
    std::vector<int> lineIndex;     // per house: its index in `lines`, -1 for a box
    std::vector<LineMask> lineMask; // per cell: the lines through it
    bool linesMeetOnce = true;      // no two lines share more than one cell
};

// Solves from the givens with the techniques rated at most `maxRating`, one step at a time, each step
// the easiest technique that finds something (the singles place everything they find in one pass).
GradeResult GradeByTechniques(const TechniqueTables& tables, std::span<const std::uint8_t> givens, double maxRating);

// Whether the techniques rated at most `maxRating`, working from `givens`, place `cell` (see
// HumanSolver::Places).
bool PlacedByTechniques(const TechniqueTables& tables, const GivenCandidates& givens, int cell, double maxRating);

// The first find of the same searches in the same order on a board that is not broken, with every
// technique allowed; `cand` holds every position's candidates. Fills `out` (its cellDigits left empty)
// and returns true, or returns false when no technique applies.
bool ExplainFirstFind(const TechniqueTables& tables, const StepBoard& board,
                      const std::array<std::uint16_t, kMaxCells>& cand, Step& out);

}  // namespace puzzle
