// digit_swaps.h: the sets of cells of a full grid whose two digits can trade places, for quick proof that
// taking away a given leaves a second solution.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/house_table.h"

namespace puzzle {

// For each pair of digits x, y of a solution, the cells holding them fall apart into sets linked by
// houses: in every house the x cell and the y cell are both in a set or both out of it. Swapping x and y
// within one set gives another full grid that keeps every house whole. So givens that leave a set
// without any given have two solutions, and no sound technique places a cell of that set.
class DigitSwaps {
public:
    DigitSwaps(const HouseTable& table, std::span<const std::uint8_t> solution);

    // Whether taking away the given at `cell` would leave one of its sets without a given.
    bool LastGivenOfASet(int cell) const;
    // The given at `cell` has been taken away for good.
    void Remove(int cell);

private:
    std::vector<int> setsOfCell_;  // kDigits - 1 set numbers per cell, one per other digit
    std::vector<int> givens_;      // per set: its cells still given
};

}  // namespace puzzle
