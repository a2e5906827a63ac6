// digit_swaps.cpp: the swap sets of every digit pair, found by walking the houses from cell to cell.
#include "solver/digit_swaps.h"

#include <array>
#include <stdexcept>

namespace puzzle {

DigitSwaps::DigitSwaps(const HouseTable& table, std::span<const std::uint8_t> solution)
    : setsOfCell_(static_cast<std::size_t>(table.cellCount) * (kDigits - 1), -1)
{
    const int n = table.cellCount;
    if (static_cast<int>(solution.size()) != n) throw std::invalid_argument("grid size does not match");
    // Each house's cell of each digit; a house missing a digit is no full grid.
    std::vector<std::array<int, kDigits + 1>> cellOf(table.houses.size());
    for (std::size_t h = 0; h < table.houses.size(); ++h) {
        cellOf[h].fill(-1);
        for (int c : table.houses[h].cells) {
            const int d = solution[c];
            if (d < 1 || d > kDigits || cellOf[h][d] >= 0) throw std::invalid_argument("not a full grid");
            cellOf[h][d] = c;
        }
    }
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
                    // In each of its houses the cell's partner holds the other digit of the pair.
                    const int other = solution[c] == x ? y : x;
                    for (int h : table.housesOfCell[c]) {
                        const int q = cellOf[h][other];
                        if (setOf[q] < 0) {
                            setOf[q] = set;
                            stack.push_back(q);
                        }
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
