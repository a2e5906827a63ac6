// cube_houses.cpp: builds the house table from the cube's position numbers.
#include "model/cube_houses.h"

#include <algorithm>

namespace cube {

namespace {

// Derives the sudoku relations of the whole cube from the position numbers: first which cells
// share a position, then the houses of each face, and last the peers gathered from those houses.
// The steps build on each other in that order, and the finished table is built once and then
// shared read-only.
HouseTable Build()
{
    HouseTable t;
    t.position = BuildPositionTable();
    t.cellsOfPosition.assign(kPositions, {});
    for (int i = 0; i < kCells; ++i) t.cellsOfPosition[t.position[i]].push_back(i);
    t.faceCount.assign(kPositions, 0);
    for (int p = 0; p < kPositions; ++p) t.faceCount[p] = int(t.cellsOfPosition[p].size());

    for (int face = 0; face < kFaces; ++face) {
        // Each k adds a row, a column and a box in that order, so row k of a face is house 3 * (9
        // * face + k).
        for (int k = 0; k < kGrid; ++k) {
            std::array<int, kGrid> row{}, column{}, box{};
            for (int j = 0; j < kGrid; ++j) {
                row[j] = t.position[CellIndex(face, j, k)];
                column[j] = t.position[CellIndex(face, k, j)];
                // Box k is numbered left to right, then down: k = 5 gives bx 6..8 and by 3..5.
                const int bx = (k % 3) * 3 + j % 3;
                const int by = (k / 3) * 3 + j / 3;
                box[j] = t.position[CellIndex(face, bx, by)];
            }
            t.houses.push_back(row);
            t.houses.push_back(column);
            t.houses.push_back(box);
        }
    }

    t.peers.assign(kPositions, {});
    // A border position turns up in houses of two or three faces, so its peers cross the cube's
    // edges without special handling.
    for (const auto& house : t.houses) {
        for (int a : house)
            for (int b : house)
                if (a != b) t.peers[a].push_back(b);
    }
    // Two positions can share both a line and a box, which lists the peer twice; sorting first
    // lets unique drop the repeats. An interior position ends with 20 peers.
    for (auto& list : t.peers) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return t;
}

}  // namespace

const HouseTable& Houses()
{
    static const HouseTable table = Build();
    return table;
}

}  // namespace cube
