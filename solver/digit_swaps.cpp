// digit_swaps.cpp: the swap sets of every digit pair, found by walking the houses from cell to cell.
#include "solver/digit_swaps.h"

#include <stdexcept>

namespace puzzle {

DigitSwaps::DigitSwaps(const HouseTable& table, std::span<const std::uint8_t> solution)
    : setsOfCell_(static_cast<std::size_t>(table.cellCount) * (kDigits - 1), -1)
{
    const int n = table.cellCount;
    if (static_cast<int>(solution.size()) != n) throw std::invalid_argument("grid size does not match");
    std::vector<int> filled(n, 0);  // set numbers written per cell so far
    std::vector<int> setOf(n);
    std::vector<int> stack;
    for (int x = 1; x <= kDigits; ++x) {
        for (int y = x + 1; y <= kDigits; ++y) {
            std::fill(setOf.begin(), setOf.end(), -1);
            for (int start = 0; start < n; ++start) {
                if ((solution[start] != x && solution[start] != y) || setOf[start] >= 0) continue;
                const int set = static_cast<int>(givens_.size());
                givens_.push_back(0);
                setOf[start] = set;
                stack.assign(1, start);
                while (!stack.empty()) {
                    const int c = stack.back();
                    stack.pop_back();
                    ++givens_[set];
                    setsOfCell_[static_cast<std::size_t>(c) * (kDigits - 1) + filled[c]++] = set;
                    for (int h : table.housesOfCell[c])
                        for (int q : table.houses[h].cells)
                            if ((solution[q] == x || solution[q] == y) && setOf[q] < 0) {
                                setOf[q] = set;
                                stack.push_back(q);
                            }
                }
            }
        }
    }
    for (int c = 0; c < n; ++c)
        if (filled[c] != kDigits - 1) throw std::invalid_argument("not a full grid");
}

bool DigitSwaps::LastGivenOfASet(int cell) const
{
    const int* sets = &setsOfCell_[static_cast<std::size_t>(cell) * (kDigits - 1)];
    for (int i = 0; i < kDigits - 1; ++i)
        if (givens_[sets[i]] == 1) return true;
    return false;
}

void DigitSwaps::Remove(int cell)
{
    const int* sets = &setsOfCell_[static_cast<std::size_t>(cell) * (kDigits - 1)];
    for (int i = 0; i < kDigits - 1; ++i) --givens_[sets[i]];
}

}  // namespace puzzle
