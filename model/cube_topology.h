// cube_topology.h: addressing of the cube's 486 cells and the links between the copies of a shared position.
#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace cube {

constexpr int kFaces = 6;
constexpr int kGrid = 9;
constexpr int kFar = kGrid - 1;
constexpr int kCellsPerFace = kGrid * kGrid;
constexpr int kCells = kFaces * kCellsPerFace;   // 486
constexpr int kLinks = 192;                      // border cells, each with one successor
constexpr int kPositions = 386;

struct CellCoord {
    int face = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const CellCoord&, const CellCoord&) = default;
};

constexpr int CellIndex(int face, int x, int y) { return x + kGrid * (y + face * kGrid); }
constexpr int CellIndex(CellCoord c) { return CellIndex(c.face, c.x, c.y); }

constexpr CellCoord DecodeCell(int index)
{
    const int face = index / kCellsPerFace;
    const int rest = index - face * kCellsPerFace;
    const int y = rest / kGrid;
    return {face, rest - y * kGrid, y};
}

// One directed link: `from` is followed by `to` when walking the copies of a position.
struct Link {
    CellCoord from;
    CellCoord to;
};

// The 192 successor links. Edge cells form 2-cycles, corner cells 3-cycles.
const std::array<Link, kLinks>& SuccessorLinks();

// Successor index of every cell, -1 for interior cells.
std::array<int, kCells> BuildSuccessorTable();

// Position number 0..385 of every cell; copies of one position share the number.
std::array<int, kCells> BuildPositionTable();

// Geometry of a face in the cube's own frame: outward normal, direction of growing x, of growing y.
struct FaceFrame {
    glm::vec3 normal;
    glm::vec3 xAxis;
    glm::vec3 yAxis;
};
const FaceFrame& FaceFrameOf(int face);

// Centre of a cell's tile on a cube spanning -4.5..4.5, one unit per cell.
glm::vec3 CellCentre(CellCoord c);

}  // namespace cube
