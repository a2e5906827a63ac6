// house_names.h: what each house of the cube's table is called on the cube: a row, column or box of a
// face, numbered from 1 (rows from the top, columns from the left, boxes in reading order). A line along a
// cube edge is a line of two faces and is named by both.
#pragma once

#include <array>
#include <string>
#include <vector>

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

// What each face is called in the words, article included: "the top face" by its home place, or "the
// face above" by where the player sees it.
using FaceWords = std::array<std::string, 6>;
const FaceWords& HomeFaceWords();

// "row 3 of the top face", "the edge line of the front face and the top face".
std::string HouseName(int house, const FaceWords& faces = HomeFaceWords());
// "a", "a and b", "a, b and c".
std::string JoinWords(const std::vector<std::string>& parts);

// Houses named together, each once, those of one shape on one face numbered in a single name: "rows 2, 5
// and 8 of the back face and column 4 of the top face".
std::string HouseList(const std::vector<int>& houses, const FaceWords& faces = HomeFaceWords());

// True for a line that runs along an edge of the cube (a line of two faces).
bool IsEdgeLine(int house);

// The cell index (face, x, y) at the middle of the house on its named face: where to turn the cube.
int HouseCentreCell(int house);

}  // namespace puzzle
