// generator.h: making one cube puzzle that the human solver can finish, from a seed.
#pragma once

#include <cstdint>
#include <limits>

#include "solver/cube_puzzle.h"
#include "solver/human_solver.h"

namespace puzzle {

struct GeneratedPuzzle {
    CubePuzzle puzzle;  // solution and givens by cell of the table (positions, for the cube)
    GradeResult grade;  // with every technique allowed
};

// The same for any house table whose solver is given; the classic grid uses it in tests and comparisons.
GeneratedPuzzle GeneratePuzzle(const HouseTable& table, std::uint64_t seed, const HumanSolver& solver,
                               double maxRating = std::numeric_limits<double>::infinity());

// A random full cube, then givens taken away in random order as long as the solver, restricted to
// techniques rated at most `maxRating`, still solves the rest. The same seed gives the same puzzle.
GeneratedPuzzle GenerateCubePuzzle(std::uint64_t seed, const HumanSolver& solver,
                                   double maxRating = std::numeric_limits<double>::infinity());

// Technique ceilings that puzzle numbers cycle through, so that the library holds every kind of grade.
constexpr int kGenerationTiers = 5;
double GenerationCeiling(int tier);

}  // namespace puzzle
