// generator.cpp: full solution, then removal of givens while a person could still solve the cube.
#include "solver/generator.h"

#include <algorithm>
#include <numeric>

#include "solver/digit_swaps.h"

namespace puzzle {

double GenerationCeiling(int tier)
{
    static constexpr double kCeilings[kGenerationTiers] = {1.5, 2.3, 2.8, 3.4,
                                                           std::numeric_limits<double>::infinity()};
    return kCeilings[tier % kGenerationTiers];
}

GeneratedPuzzle GenerateCubePuzzle(std::uint64_t seed, const HumanSolver& solver, double maxRating)
{
    return GeneratePuzzle(CubeTable(), seed, solver, maxRating);
}

GeneratedPuzzle GeneratePuzzle(const HouseTable& table, std::uint64_t seed, const HumanSolver& solver,
                               double maxRating)
{
    Rng rng(seed);
    GeneratedPuzzle out;
    out.puzzle.solution = RandomSolution(table, rng);
    out.puzzle.given.assign(table.cellCount, true);

    std::vector<int> order(table.cellCount);
    std::iota(order.begin(), order.end(), 0);
    rng.Shuffle(order.begin(), order.end());

    // While most givens are still there, singles decide almost every removal, and a solver limited to
    // them never searches for harder patterns; the ceiling applies to the later part of the order.
    GivenCandidates grid(table, out.puzzle.solution);
    DigitSwaps swaps(table, out.puzzle.solution);
    const double singles = std::min(TechniqueRating(Technique::HiddenSingleLine), maxRating);
    const int cheapPart = static_cast<int>(order.size()) * 3 / 5;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        const int pos = order[i];
        // A removal that leaves a second solution is refused whatever the techniques: the solver
        // could not place `pos`, which the two solutions fill differently.
        if (swaps.LastGivenOfASet(pos)) continue;
        grid.Remove(pos);
        // The grid before this removal is solved, so the removal keeps it solved if `pos` comes back.
        if (solver.Places(grid, pos, i < cheapPart ? singles : maxRating)) {
            out.puzzle.given[pos] = false;
            swaps.Remove(pos);
        } else {
            grid.Restore(pos, out.puzzle.solution[pos]);
        }
    }
    out.grade = solver.Solve(grid.givens());
    return out;
}

}  // namespace puzzle
