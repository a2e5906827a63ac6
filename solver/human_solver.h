// human_solver.h: solving step by step with the techniques a person uses, and grading by them.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "solver/house_table.h"
#include "solver/solution_counter.h"

namespace puzzle {

// In the order the solver tries them, which is also the order of rising difficulty.
enum class Technique : std::uint8_t {
    FullHouse,
    HiddenSingleBox,
    HiddenSingleLine,
    NakedSingle,
    Pointing,
    Claiming,
    NakedPair,
    XWing,
    HiddenPair,
    NakedTriple,
    Swordfish,
    HiddenTriple,
    XYWing,
    XYZWing,
};
constexpr int kTechniqueCount = 14;

double TechniqueRating(Technique t);  // 1.0 .. 4.4
int TechniqueScore(Technique t);      // work units one step of it costs
const char* TechniqueName(Technique t);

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

private:
    friend class HumanRun;
    friend class HumanSolver;
    const HouseTable& t_;
    std::vector<std::uint16_t> cand_;
    std::vector<std::uint8_t> value_;
    std::vector<int> houseOpen_;  // open cells per house
    int open_ = 0;
};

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
    friend class HumanRun;
    static constexpr int kWords = (kMaxCells + 63) / 64;
    using CellSet = std::array<std::uint64_t, kWords>;

    const HouseTable& t_;
    std::vector<int> lines_;
    std::vector<std::vector<int>> linesOfCell_;
    std::vector<CellSet> peerSet_;
    std::vector<CellSet> houseSet_;  // the cells of each house
    using LineMask = std::array<std::uint64_t, 2>;  // lines by their index in lines_
    std::vector<int> lineIndex_;                    // per house: its index in lines_, -1 for a box
    std::vector<LineMask> lineMask_;                // per cell: the lines through it
};

}  // namespace puzzle
