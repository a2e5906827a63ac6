// solution_counter.h: a fast exact solver that counts solutions up to a limit, for any house table.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/house_table.h"
#include "solver/rng.h"

namespace puzzle {

// A grid is one digit per cell, 0 for an empty cell.
using Grid = std::vector<std::uint8_t>;

// Number of solutions of `grid`, stopping once `limit` is reached. When `firstSolution` is given and a
// solution exists, it receives the first one found.
int CountSolutions(const HouseTable& table, std::span<const std::uint8_t> grid, int limit,
                   Grid* firstSolution = nullptr);

// A uniformly shuffled search for one complete solution of the empty grid. Gives up on a search that
// grows past `nodeLimit` branch points and starts over with fresh choices; returns the solution.
Grid RandomSolution(const HouseTable& table, Rng& rng, long nodeLimit = 20000);

}  // namespace puzzle
