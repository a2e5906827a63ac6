// house_names.h: what each house of the cube's table is called on the cube: a row, column or box of a
// face. A line along a cube edge is a line of two faces; it is named by the first of them.
#pragma once

#include <string>

#include "solver/house_table.h"

namespace puzzle {

enum class HouseShape : std::uint8_t { Row, Column, Box };

struct HouseLabel {
    int face = 0;
    HouseShape shape = HouseShape::Row;
    int index = 0;        // y of a row, x of a column, box number 0..8 in reading order
    int otherFace = -1;   // the second face of an edge line
};

// The label of house `house` of CubeTable().
const HouseLabel& LabelOfHouse(int house);

// "front", "right", "back", "left", "top", "bottom".
const char* FaceName(int face);

// "row of the top face".
std::string HouseName(int house);

// The cell index (face, x, y) at the middle of the house on its named face: where to turn the cube.
int HouseCentreCell(int house);

}  // namespace puzzle
