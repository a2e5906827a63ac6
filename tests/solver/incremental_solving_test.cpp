// incremental_solving_test.cpp: the generator's shortcuts give what solving from scratch gives.
#include <gtest/gtest.h>

#include <numeric>

#include "solver/classic_grid.h"
#include "solver/generator.h"

namespace puzzle {
namespace {

// The generator as it was first written: every removal is judged by a whole solve from the givens.
CubePuzzle GenerateFromScratch(const HouseTable& table, std::uint64_t seed, const HumanSolver& solver,
                               double maxRating)
{
    // One generator feeds both the solution and the removal order, so the draws must come in this
    // sequence; shuffling first would give another puzzle for the same seed.
    Rng rng(seed);
    CubePuzzle out;
    out.solution = RandomSolution(table, rng);
    out.given.assign(table.cellCount, true);
    std::vector<int> order(table.cellCount);
    std::iota(order.begin(), order.end(), 0);
    rng.Shuffle(order.begin(), order.end());
    Grid grid = out.solution;
    // The smaller of the two ratings, so that a ceiling below the hidden single in a line also
    // binds the early removals.
    const double singles = std::min(TechniqueRating(Technique::HiddenSingleLine), maxRating);
    // Integer arithmetic: 81 cells give 243 / 5 = 48, so removals 0 to 47 must solve by singles
    // and the rest may use anything up to maxRating.
    const int cheapPart = static_cast<int>(order.size()) * 3 / 5;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        const int pos = order[i];
        grid[pos] = 0;
        // A failed removal gets its digit back, so the grid entering each round is still one the
        // solver has finished, or the full solution.
        if (solver.Solve(grid, i < cheapPart ? singles : maxRating).solved)
            out.given[pos] = false;
        else
            grid[pos] = out.solution[pos];
    }
    return out;
}

// Runs one GivenCandidates through a shuffled series of removals and restorations beside a plain
// grid, and compares it at intervals with an object built afresh from that grid. Bookkeeping that
// drifts after either operation shows up as a difference.
TEST(GivenCandidates, TakingAwayAndPuttingBackMatchesWorkingThemOutAgain)
{
    const HouseTable& table = CubeTable();
    Rng rng(5);
    const Grid solution = RandomSolution(table, rng);
    GivenCandidates kept(table, solution);
    Grid givens = solution;
    std::vector<int> order(table.cellCount);
    std::iota(order.begin(), order.end(), 0);
    rng.Shuffle(order.begin(), order.end());
    for (int step = 0; step < table.cellCount; ++step) {
        const int cell = order[step];
        kept.Remove(cell);
        givens[cell] = 0;
        if (step % 3 == 2) {  // some come back, as rejected removals do
            kept.Restore(cell, solution[cell]);
            givens[cell] = solution[cell];
        }
        // Checks fall on steps 0, 16, 32 and so on, and on the last. As 16 is no multiple of 3,
        // they follow both plain removals (step 16) and restorations (step 32).
        if (step % 16 != 0 && step != table.cellCount - 1) continue;
        const GivenCandidates fresh(table, givens);
        ASSERT_TRUE(std::equal(kept.givens().begin(), kept.givens().end(), givens.begin())) << step;
        for (int c = 0; c < table.cellCount; ++c)
            ASSERT_EQ(kept.candidates(c), fresh.candidates(c)) << "step " << step << " cell " << c;
        // The places of each digit per house, counted from the open cells.
        for (int h = 0; h < static_cast<int>(table.houses.size()); ++h)
            for (int d = 1; d <= kDigits; ++d) {
                int places = 0;
                // Digit d is bit d - 1 of the mask, so 9 is tested with 1 << 8; a cell holding a
                // given adds nothing.
                for (int c : table.houses[h].cells) places += !givens[c] && (fresh.candidates(c) & (1u << (d - 1)));
                ASSERT_EQ(kept.PlacesLeft(h, d), places) << "step " << step << " house " << h << " digit " << d;
            }
    }
}

// Every removal test of a generation run, on the classic grid and the cube and under every ceiling:
// "the removed cell is placed again" agrees with "the whole grid is solved" from scratch.
TEST(GivenCandidates, PlacingTheRemovedCellAgreesWithAWholeSolve)
{
    struct Case {
        const HouseTable* table;
        int seeds;
    } cases[] = {{&ClassicTable(), 40}, {&CubeTable(), 2}};
    for (const Case& c : cases) {
        const HumanSolver solver(*c.table);
        int accepted = 0, rejected = 0;
        for (int s = 0; s < c.seeds; ++s) {
            for (int tier = 0; tier < kGenerationTiers; ++tier) {
                const double ceiling = GenerationCeiling(tier);
                // As tier stays below kGenerationTiers, every pair of s and tier gets its own
                // number and so its own seed.
                Rng rng(DeriveSeed(123, static_cast<std::uint64_t>(s * kGenerationTiers + tier)));
                const Grid solution = RandomSolution(*c.table, rng);
                GivenCandidates kept(*c.table, solution);
                Grid grid = solution;
                std::vector<int> order(c.table->cellCount);
                std::iota(order.begin(), order.end(), 0);
                rng.Shuffle(order.begin(), order.end());
                for (int pos : order) {
                    kept.Remove(pos);
                    grid[pos] = 0;
                    const bool whole = solver.Solve(grid, ceiling).solved;
                    // The two agree because the grid before this removal was solvable under the
                    // same ceiling: once the cell is filled again, that earlier grid is back. A
                    // whole solve, in turn, must fill the cell.
                    ASSERT_EQ(solver.Places(kept, pos, ceiling), whole) << "seed " << s << " tier " << tier;
                    if (whole) {
                        ++accepted;
                    } else {
                        ++rejected;
                        // Both copies take the digit back; otherwise the next removal would start
                        // from an unsolvable grid and the shortcut's premise would be gone.
                        kept.Restore(pos, solution[pos]);
                        grid[pos] = solution[pos];
                    }
                }
            }
        }
        // Both outcomes were exercised.
        EXPECT_GT(accepted, 0);
        EXPECT_GT(rejected, 0);
    }
}

// Pits GeneratePuzzle against GenerateFromScratch on equal seeds and ceilings, then checks the
// grade it reports against a separate solve of the finished givens.
TEST(Generator, SamePuzzlesAsJudgingEveryRemovalFromScratch)
{
    struct Case {
        const HouseTable* table;
        int seeds;
    } cases[] = {{&ClassicTable(), 30}, {&CubeTable(), 2}};
    for (const Case& c : cases) {
        const HumanSolver solver(*c.table);
        for (int i = 0; i < c.seeds * kGenerationTiers; ++i) {
            const std::uint64_t seed = DeriveSeed(2024, static_cast<std::uint64_t>(i));
            // The ceilings take turns, so each one gets c.seeds puzzles: 30 classic and 2 on the
            // cube.
            const double ceiling = GenerationCeiling(i % kGenerationTiers);
            const GeneratedPuzzle fast = GeneratePuzzle(*c.table, seed, solver, ceiling);
            const CubePuzzle slow = GenerateFromScratch(*c.table, seed, solver, ceiling);
            // Compared before the givens: a difference here points to the random draws, one in the
            // givens alone to a removal judged otherwise.
            ASSERT_EQ(fast.puzzle.solution, slow.solution) << i;
            ASSERT_EQ(fast.puzzle.given, slow.given) << i;
            // No ceiling is passed here, unlike in the solves that judged the removals.
            const GradeResult grade = solver.Solve(slow.Givens());
            EXPECT_EQ(fast.grade.score, grade.score) << i;
            EXPECT_EQ(fast.grade.rating, grade.rating) << i;
        }
    }
}

}  // namespace
}  // namespace puzzle
