// digit_swaps_test.cpp: every swap set of a full grid gives another full grid, and the last given of a
// set is told apart from the rest.
#include "solver/digit_swaps.h"

#include <gtest/gtest.h>

#include <numeric>

#include "solver/classic_grid.h"
#include "solver/solution_counter.h"

namespace puzzle {
namespace {

bool EveryHouseWhole(const HouseTable& table, const Grid& grid)
{
    for (const House& h : table.houses) {
        unsigned seen = 0;
        for (int c : h.cells) seen |= 1u << grid[c];
        if (seen != 0x3FEu) return false;
    }
    return true;
}

// Givens taken away in random order while one solution is left. A given is the last of one of its sets
// exactly when a set found again by brute force (the cells holding its digit x or another digit y, joined
// through the houses they share) holds no other given; swapping x and y over it is then a second solution.
TEST(DigitSwaps, EachLastGivenMarksASetWhoseSwapIsAnotherSolution)
{
    const HouseTable* tables[] = {&ClassicTable(), &CubeTable()};
    for (const HouseTable* table : tables) {
        for (std::uint64_t seed : {3ull, 17ull}) {
            Rng rng(seed);
            const Grid solution = RandomSolution(*table, rng);
            std::vector<int> order(table->cellCount);
            std::iota(order.begin(), order.end(), 0);
            rng.Shuffle(order.begin(), order.end());
            DigitSwaps swaps(*table, solution);
            Grid givens = solution;
            int lastGivens = 0;
            for (int cell : order) {
                // Some other digit y: swapping x and y over the cells of their set reached from `cell`
                // through houses, when none of them but `cell` is given, is a second solution without it.
                bool second = false;
                for (int y = 1; y <= kDigits && !second; ++y) {
                    const int x = solution[cell];
                    if (y == x) continue;
                    Grid swapped = solution;
                    std::vector<bool> in(table->cellCount, false);
                    std::vector<int> stack{cell};
                    in[cell] = true;
                    bool givenInside = false;
                    while (!stack.empty()) {
                        const int c = stack.back();
                        stack.pop_back();
                        if (c != cell && givens[c]) givenInside = true;
                        swapped[c] = static_cast<std::uint8_t>(solution[c] == x ? y : x);
                        for (int h : table->housesOfCell[c])
                            for (int q : table->houses[h].cells)
                                if (!in[q] && (solution[q] == x || solution[q] == y)) {
                                    in[q] = true;
                                    stack.push_back(q);
                                }
                    }
                    if (givenInside) continue;
                    ASSERT_TRUE(EveryHouseWhole(*table, swapped));
                    second = true;
                }
                ASSERT_EQ(swaps.LastGivenOfASet(cell), second) << "cell " << cell;
                givens[cell] = 0;
                if (second) {
                    ++lastGivens;
                    ASSERT_EQ(CountSolutions(*table, givens, 2), 2) << "cell " << cell;
                    givens[cell] = solution[cell];
                } else if (CountSolutions(*table, givens, 2) == 1) {
                    swaps.Remove(cell);  // taken away, as the generator would
                } else {
                    givens[cell] = solution[cell];
                }
            }
            EXPECT_GT(lastGivens, 0);
        }
    }
}

TEST(DigitSwaps, AGridThatIsNotFullIsRefused)
{
    Rng rng(5);
    Grid grid = RandomSolution(ClassicTable(), rng);
    grid[10] = 0;
    EXPECT_THROW(DigitSwaps(ClassicTable(), grid), std::invalid_argument);
    grid[10] = grid[11];
    EXPECT_THROW(DigitSwaps(ClassicTable(), grid), std::invalid_argument);
}

}  // namespace
}  // namespace puzzle
