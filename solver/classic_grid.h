// classic_grid.h: reading a classic 9x9 puzzle written as one line of 81 characters.
#pragma once

#include <string_view>

#include "solver/solution_counter.h"

namespace puzzle {

// Digits 1..9 are givens; '.', '0' and '-' are empty cells; other characters are skipped.
// False unless exactly 81 cells were read.
bool ParseClassicLine(std::string_view line, Grid& out);

}  // namespace puzzle
