// cube_mapping.cpp: the successor table that links the copies of every shared position.
#include "cube_view/puzzle_cube_controller.h"
#include "model/cube_topology.h"

// Records for a cell the next copy of its position as a cell index, and turns that index back into
// a cell on lookup. The table must be filled before lookups, and the faces built too.
void PuzzleCubeController::SetPuzzleElementMapping()
{
    // -1 means no successor; 0 could not, being a real cell index.
    commonElementMapping.fill(-1);
    for (const cube::Link& link : cube::SuccessorLinks()) {
        mapPointToPoint(link.from.x, link.from.y, link.from.face, link.to.x, link.to.y, link.to.face);
    }
}

void PuzzleCubeController::mapPointToPoint(int x1, int y1, int s1, int x2, int y2, int s2)
{
    // One direction only: the way back needs its own link.
    commonElementMapping[cube::CellIndex(s1, x1, y1)] = cube::CellIndex(s2, x2, y2);
}

PuzzleElement* PuzzleCubeController::GetMappedPuzzleElement(const PuzzleElement* pEl) const
{
    if (pEl == nullptr) return nullptr;
    const int next = commonElementMapping[cube::CellIndex(pEl->side, pEl->x, pEl->y)];
    if (next < 0) return nullptr;
    const cube::CellCoord c = cube::DecodeCell(next);
    return cubeGrid[c.face]->grid[c.x][c.y];
}

PuzzleElement* PuzzleCubeController::Get000Element() const { return cubeGrid[0]->grid[0][0]; }
