// solution_counter_test.cpp: the counting solver on hand-made classic and cube grids.
#include "solver/solution_counter.h"

#include <gtest/gtest.h>

#include "solver/classic_grid.h"
#include "solver/cube_puzzle.h"

namespace puzzle {
namespace {

constexpr const char* kClassicPuzzle =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
constexpr const char* kClassicSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

Grid Classic(const char* text)
{
    Grid g;
    EXPECT_TRUE(ParseClassicLine(text, g));
    return g;
}

int PositionOf(int face, int x, int y) { return PositionOfCell()[cube::CellIndex(face, x, y)]; }

TEST(HouseTables, EveryHouseHoldsNineDistinctCellsAndCubeEdgesAreMerged)
{
    struct Case {
        const HouseTable* table;
        int cells;
        std::size_t houses;
    } cases[] = {{&ClassicTable(), 81, 27}, {&CubeTable(), cube::kPositions, 150}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.table->cellCount, c.cells);
        EXPECT_EQ(c.table->houses.size(), c.houses);
        for (const House& h : c.table->houses) {
            std::vector<bool> seen(c.cells, false);
            for (int cell : h.cells) {
                ASSERT_FALSE(seen[cell]);
                seen[cell] = true;
            }
        }
        for (int cell = 0; cell < c.cells; ++cell) EXPECT_GE(c.table->housesOfCell[cell].size(), 3u);
    }
    // Face 0's right column is face 1's left column: one house, seen from both faces.
    EXPECT_EQ(PositionOf(0, 8, 4), PositionOf(1, 0, 4));
}

TEST(CountSolutions, HandMadeGrids)
{
    const Grid emptyCube(cube::kPositions, 0);
    EXPECT_EQ(CountSolutions(CubeTable(), emptyCube, 10), 10);
    EXPECT_EQ(CountSolutions(ClassicTable(), Grid(81, 0), 3), 3);

    // The same digit twice in one house, where the house crosses a cube edge or a cube corner.
    Grid edgeClash = emptyCube;
    edgeClash[PositionOf(0, 8, 4)] = 7;  // also face 1 (0, 4), in face 1's row 4
    edgeClash[PositionOf(1, 4, 4)] = 7;
    EXPECT_EQ(CountSolutions(CubeTable(), edgeClash, 2), 0);
    Grid cornerClash = emptyCube;
    cornerClash[PositionOf(0, 0, 0)] = 3;  // also face 3 (8, 0), in face 3's top-right box
    cornerClash[PositionOf(3, 6, 2)] = 3;
    EXPECT_EQ(CountSolutions(CubeTable(), cornerClash, 2), 0);
    // No clash among givens, but the top-left cell of the classic grid has no digit left: its row
    // holds 2..9 and its box a 1.
    const Grid starved = Classic("023456789" "010000000" "000000000" "000000000" "000000000" "000000000"
                                 "000000000" "000000000" "000000000");
    EXPECT_EQ(CountSolutions(ClassicTable(), starved, 2), 0);
    // A complete grid counts once.
    EXPECT_EQ(CountSolutions(ClassicTable(), Classic(kClassicSolution), 2), 1);
}

TEST(CountSolutions, KnownClassicPuzzleHasItsOneSolution)
{
    Grid solution;
    EXPECT_EQ(CountSolutions(ClassicTable(), Classic(kClassicPuzzle), 2, &solution), 1);
    EXPECT_EQ(solution, Classic(kClassicSolution));
}

TEST(CountSolutions, DeadlyRectangleGivesExactlyTwo)
{
    // Blank four cells holding a b / b a in two rows of one band: swapping a and b keeps every house.
    Grid g = Classic(kClassicSolution);
    bool found = false;
    for (int r = 0; r < 9 && !found; r += 3)
        for (int c1 = 0; c1 < 9 && !found; ++c1)
            for (int c2 = c1 + 1; c2 < 9 && !found; ++c2)
                for (int r2 = r + 1; r2 < r + 3 && !found; ++r2)
                    if (g[r * 9 + c1] == g[r2 * 9 + c2] && g[r * 9 + c2] == g[r2 * 9 + c1]) {
                        for (int cell : {r * 9 + c1, r * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) g[cell] = 0;
                        found = true;
                    }
    ASSERT_TRUE(found);
    EXPECT_EQ(CountSolutions(ClassicTable(), g, 5), 2);
}

// Plain backtracking over the house table, no deductions: the yardstick for the counting search.
int CountByBacktracking(const HouseTable& table, Grid& g, int limit)
{
    int cell = -1;
    for (int c = 0; c < table.cellCount && cell < 0; ++c)
        if (g[c] == 0) cell = c;
    if (cell < 0) return 1;
    int found = 0;
    for (int d = 1; d <= kDigits && found < limit; ++d) {
        bool free = true;
        for (int p : table.peersOfCell[cell]) free = free && g[p] != d;
        if (!free) continue;
        g[cell] = static_cast<std::uint8_t>(d);
        found += CountByBacktracking(table, g, limit - found);
    }
    g[cell] = 0;
    return found;
}

// Grids with many cells open, from one solution and from a clash: the count up to a limit agrees with
// plain backtracking, through the searches' deductions and their guesses.
TEST(CountSolutions, AgreesWithPlainBacktrackingOnOpenClassicGrids)
{
    const Grid solution = Classic(kClassicSolution);
    Rng rng(31);
    int multiple = 0, none = 0;
    for (int round = 0; round < 40; ++round) {
        Grid g = solution;
        std::vector<int> cells(81);
        for (int c = 0; c < 81; ++c) cells[c] = c;
        rng.Shuffle(cells.begin(), cells.end());
        const int open = 44 + round % 10;
        for (int i = 0; i < open; ++i) g[cells[i]] = 0;
        if (round % 4 == 3) g[cells[open]] = static_cast<std::uint8_t>(g[cells[open]] % 9 + 1);  // a wrong given
        bool clash = false;
        for (int c = 0; c < 81; ++c)
            for (int p : ClassicTable().peersOfCell[c]) clash = clash || (g[c] != 0 && g[c] == g[p]);
        Grid copy = g;
        const int expected = clash ? 0 : CountByBacktracking(ClassicTable(), copy, 12);
        ASSERT_EQ(CountSolutions(ClassicTable(), g, 12), expected) << round;
        multiple += expected > 1;
        none += expected == 0;
    }
    EXPECT_GT(multiple, 0);
    EXPECT_GT(none, 0);
}

TEST(RandomSolution, FullCubeIsValidUniqueAndSeeded)
{
    Rng a(11), b(11), c(12);
    const Grid first = RandomSolution(CubeTable(), a);
    EXPECT_TRUE(EveryFaceValid(first));
    Grid back;
    EXPECT_EQ(CountSolutions(CubeTable(), first, 2, &back), 1);
    EXPECT_EQ(back, first);
    EXPECT_EQ(RandomSolution(CubeTable(), b), first);
    EXPECT_NE(RandomSolution(CubeTable(), c), first);
}

}  // namespace
}  // namespace puzzle
