// cube_houses.h: the houses (rows, columns and 3x3 boxes) of every face, in terms of the cube's positions,
// and for every position the positions that share a house with it on any face.
#pragma once

#include <array>
#include <vector>

#include "model/cube_topology.h"

namespace cube {

constexpr int kHousesPerFace = 3 * kGrid;
constexpr int kHouses = kFaces * kHousesPerFace;  // 162

struct HouseTable {
    std::array<int, kCells> position{};              // position number of every cell
    std::vector<std::vector<int>> cellsOfPosition;   // the cell indices of each position, ascending
    std::vector<std::array<int, kGrid>> houses;      // the nine positions of each house
    // Positions that share at least one house with the position, on any of its faces; itself excluded.
    std::vector<std::vector<int>> peers;
    // How many faces the position lies on (1 interior, 2 edge, 3 corner).
    std::vector<int> faceCount;
};

// Built once, on first use.
const HouseTable& Houses();

}  // namespace cube
