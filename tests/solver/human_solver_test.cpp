// human_solver_test.cpp: the technique solver's deductions are sound, needed, and graded in order.
#include "solver/human_solver.h"

#include <gtest/gtest.h>

#include <set>

#include "solver/classic_grid.h"
#include "solver/generator.h"

namespace puzzle {
namespace {

constexpr const char* kClassicSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

Grid Classic(const char* text)
{
    Grid g;
    EXPECT_TRUE(ParseClassicLine(text, g));
    return g;
}

TEST(HumanSolver, SinglesOnCraftedClassicGrids)
{
    const HumanSolver solver(ClassicTable());
    const Grid solution = Classic(kClassicSolution);
    struct Case {
        std::vector<int> blanks;
        Technique hardest;
    } cases[] = {
        {{40}, Technique::FullHouse},
        // A whole box open: every other row and column through the box already holds each of its
        // digits, so each digit has one place left in the box; no row or column is one short.
        {{0, 1, 2, 9, 10, 11, 18, 19, 20}, Technique::HiddenSingleBox},
    };
    for (const Case& c : cases) {
        Grid g = solution;
        for (int cell : c.blanks) g[cell] = 0;
        const GradeResult r = solver.Solve(g);
        EXPECT_TRUE(r.solved);
        EXPECT_EQ(r.grid, solution);
        EXPECT_EQ(r.hardest, c.hardest);
        EXPECT_EQ(r.rating, TechniqueRating(c.hardest));
    }
    // Every cell open: nothing to deduce, and the solver says so instead of guessing.
    const GradeResult empty = solver.Solve(Grid(81, 0));
    EXPECT_FALSE(empty.solved);
    EXPECT_FALSE(empty.contradiction);
    // Clashing givens are reported, not solved.
    Grid clash(81, 0);
    clash[0] = clash[1] = 4;
    EXPECT_TRUE(solver.Solve(clash).contradiction);
}

TEST(HumanSolver, KnownClassicPuzzleNeedsOnlySingles)
{
    const HumanSolver solver(ClassicTable());
    const GradeResult r =
        solver.Solve(Classic("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"));
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.grid, Classic(kClassicSolution));
    EXPECT_LE(r.rating, TechniqueRating(Technique::NakedSingle));
    EXPECT_EQ(std::string(GradeLabel(r.rating)), r.rating <= 1.5 ? "Easy" : "Medium");
}

// Over a seeded corpus of classic puzzles: every solved puzzle ends on the one true solution (no
// technique removes a right candidate), the hardest technique is needed (one notch lower leaves it
// stuck), and the corpus reaches most techniques.
TEST(HumanSolver, CorpusDeductionsAreSoundAndTheHardestStepIsNeeded)
{
    const HumanSolver solver(ClassicTable());
    std::set<Technique> hardest;
    for (int i = 0; i < 250; ++i) {
        const GeneratedPuzzle p = GeneratePuzzle(ClassicTable(), DeriveSeed(99, i), solver, GenerationCeiling(i));
        const Grid givens = p.puzzle.Givens();
        Grid unique;
        ASSERT_EQ(CountSolutions(ClassicTable(), givens, 2, &unique), 1) << i;
        ASSERT_TRUE(p.grade.solved) << i;
        ASSERT_EQ(p.grade.grid, p.puzzle.solution) << i;
        ASSERT_EQ(unique, p.puzzle.solution) << i;
        ASSERT_GT(p.grade.uses[static_cast<int>(p.grade.hardest)], 0) << i;
        const GradeResult lower = solver.Solve(givens, p.grade.rating - 0.05);
        EXPECT_FALSE(lower.solved) << i;
        EXPECT_FALSE(lower.contradiction) << i;
        hardest.insert(p.grade.hardest);
        // Removing any further given would leave the capped solver stuck or the puzzle ambiguous.
        if (i % 50 == 0) {
            for (std::size_t c = 0; c < givens.size(); ++c) {
                if (!givens[c]) continue;
                Grid fewer = givens;
                fewer[c] = 0;
                EXPECT_FALSE(solver.Solve(fewer, GenerationCeiling(i)).solved) << i << " " << c;
            }
        }
    }
    for (Technique t : {Technique::HiddenSingleBox, Technique::NakedSingle, Technique::Pointing,
                        Technique::Claiming, Technique::NakedPair, Technique::HiddenPair})
        EXPECT_TRUE(hardest.count(t)) << TechniqueName(t);
}

}  // namespace
}  // namespace puzzle
