// human_solver.h: solving step by step with the techniques a person uses, and grading by them.
// The techniques themselves are in technique_search.cpp, shared with the explained step finder.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "solver/house_table.h"
#include "solver/solution_counter.h"
#include "solver/technique.h"

namespace puzzle {

// The word shown for a rating: "Easy", "Medium", "Hard", "Fiendish", "Diabolical".
const char* GradeLabel(double rating);

struct GradeResult {
    bool solved = false;         // every cell placed by deduction: the solution is unique
    bool contradiction = false;  // the givens clash (no solution)
    double rating = 0.0;         // rating of the hardest technique used
    Technique hardest = Technique::FullHouse;
    int score = 0;  // total work: the sum of the scores of all steps
    std::array<int, kTechniqueCount> uses{};
    Grid grid;  // the cells as far as the solver got
};

// The candidates that the givens alone leave, kept up to date while givens are taken away and put back
// one at a time, so that a removal test starts without placing every given again.
class GivenCandidates {
public:
    GivenCandidates(const HouseTable& table, std::span<const std::uint8_t> givens);

    void Remove(int cell);          // the given at `cell` is taken away
    void Restore(int cell, int d);  // and put back as digit d

    std::span<const std::uint8_t> givens() const { return {value_.data(), value_.size()}; }
    std::uint16_t candidates(int cell) const { return cand_[cell]; }  // bit d-1 for digit d
    // The open cells of `house` that hold digit d as a candidate.
    int PlacesLeft(int house, int d) const { return placesLeft_[house][d - 1]; }

private:
    friend class TechniqueRun;
    friend class HumanSolver;
    void Count(int cell, std::uint16_t digits, int by);  // the open `cell` gains or loses `digits`

    const HouseTable& t_;
    std::vector<std::uint16_t> cand_;
    std::vector<std::uint8_t> value_;
    std::vector<int> houseOpen_;  // open cells per house
    std::vector<std::array<std::uint8_t, kDigits>> placesLeft_;  // per house and digit, see PlacesLeft
    int open_ = 0;
};

struct TechniqueTables;

class HumanSolver {
public:
    explicit HumanSolver(const HouseTable& table);

    // Solves `givens` (0 = empty) using only techniques rated at most `maxRating`.
    GradeResult Solve(std::span<const std::uint8_t> givens,
                      double maxRating = std::numeric_limits<double>::infinity()) const;

    // Whether the techniques rated at most `maxRating`, working from `givens`, place `cell`; stops there.
    // It looks for the techniques in the order cheapest to search and applies every find of a pass, so
    // it does not record the steps a person takes (Solve does). For givens that are part of one known
    // solution every technique only narrows the candidates toward it, and the cells a run places do not
    // hang on the order of its finds: exactly so for singles, and checked for the rest by the tests and
    // by regenerating the shipped library byte for byte. Taking away one given from a grid the solver
    // finishes therefore leaves one it finishes exactly when this is true.
    bool Places(const GivenCandidates& givens, int cell,
                double maxRating = std::numeric_limits<double>::infinity()) const;

private:
    const HouseTable& t_;
    std::shared_ptr<const TechniqueTables> tables_;
};

}  // namespace puzzle
