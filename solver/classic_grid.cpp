// classic_grid.cpp: the one-line classic puzzle reader used for comparisons with other solvers.
#include "solver/classic_grid.h"

namespace puzzle {

bool ParseClassicLine(std::string_view line, Grid& out)
{
    out.clear();
    for (char c : line) {
        if (c >= '1' && c <= '9')
            out.push_back(static_cast<std::uint8_t>(c - '0'));
        else if (c == '.' || c == '0' || c == '-')
            out.push_back(0);
    }
    return out.size() == 81;
}

}  // namespace puzzle
