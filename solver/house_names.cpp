// house_names.cpp: matching the cube table's houses with the rows, columns and boxes of the faces.
#include "solver/house_names.h"

#include <algorithm>
#include <map>
#include <vector>

#include "model/cube_topology.h"

namespace puzzle {
namespace {

// Labels are found by walking the faces with the same x, y scheme the cube table is built from,
// turning each row, column and box into position numbers and looking up the house with that set of
// cells. The two schemes must stay in step: a set the table lacks makes houseOf.at throw.
std::vector<HouseLabel> MakeLabels()
{
    const HouseTable& table = CubeTable();
    const std::array<int, cube::kCells> position = cube::BuildPositionTable();
    std::map<std::array<int, kDigits>, int> houseOf;
    for (int h = 0; h < static_cast<int>(table.houses.size()); ++h) {
        auto key = table.houses[h].cells;
        // Sorted, the key no longer depends on direction, so an edge line is found from either of
        // its faces.
        std::sort(key.begin(), key.end());
        houseOf[key] = h;
    }
    std::vector<HouseLabel> labels(table.houses.size());
    std::vector<bool> named(table.houses.size(), false);
    for (int face = 0; face < cube::kFaces; ++face) {
        for (int i = 0; i < kDigits; ++i) {
            for (HouseShape shape : {HouseShape::Row, HouseShape::Column, HouseShape::Box}) {
                std::array<int, kDigits> key{};
                for (int j = 0; j < kDigits; ++j) {
                    int x = j, y = i;
                    if (shape == HouseShape::Column) std::swap(x, y);
                    if (shape == HouseShape::Box) {
                        // Box i in reading order: for i = 5 and j = 4, x = 6 + 1 = 7 and y = 3 + 1
                        // = 4.
                        x = (i % 3) * 3 + j % 3;
                        y = (i / 3) * 3 + j / 3;
                    }
                    key[j] = position[cube::CellIndex(face, x, y)];
                }
                std::sort(key.begin(), key.end());
                const int h = houseOf.at(key);
                // The first face to reach a house fixes its shape and index; a second face only
                // adds otherFace, so both describe the line as seen on `face`.
                if (!named[h]) {
                    labels[h] = {face, shape, i, -1};
                    named[h] = true;
                } else if (labels[h].face != face) {
                    labels[h].otherFace = face;
                }
            }
        }
    }
    return labels;
}

}  // namespace

const HouseLabel& LabelOfHouse(int house)
{
    // Built at the first call and kept, so returned references stay valid; at() throws for a house
    // number outside the table.
    static const std::vector<HouseLabel> labels = MakeLabels();
    return labels.at(house);
}

const char* FaceName(int face)
{
    static const char* const names[] = {"front", "right", "back", "left", "top", "bottom"};
    return face >= 0 && face < cube::kFaces ? names[face] : "";
}

std::string HouseName(int house)
{
    const HouseLabel& l = LabelOfHouse(house);
    const char* shape = l.shape == HouseShape::Row ? "row" : l.shape == HouseShape::Column ? "column" : "box";
    return std::string(shape) + " of the " + FaceName(l.face) + " face";
}

int HouseCentreCell(int house)
{
    // The result is a face cell index, not a position number of the table. Row 2 gives (4, 2); box
    // 5 gives (7, 4).
    const HouseLabel& l = LabelOfHouse(house);
    switch (l.shape) {
    case HouseShape::Row:
        return cube::CellIndex(l.face, 4, l.index);
    case HouseShape::Column:
        return cube::CellIndex(l.face, l.index, 4);
    case HouseShape::Box:
        return cube::CellIndex(l.face, (l.index % 3) * 3 + 1, (l.index / 3) * 3 + 1);
    }
    return cube::CellIndex(l.face, 4, 4);
}

}  // namespace puzzle
