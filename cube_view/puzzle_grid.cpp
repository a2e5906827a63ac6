// puzzle_grid.cpp: a face creates and owns its 81 cells.
#include "cube_view/puzzle_grid.h"

PuzzleGrid::PuzzleGrid(int side)
{
    cells_.reserve(GRIDSIZE * GRIDSIZE);
    for (int x = 0; x < GRIDSIZE; ++x) {
        for (int y = 0; y < GRIDSIZE; ++y) {
            // Each cell has its own heap allocation, so the raw pointers stored below stay valid
            // however cells_ is stored.
            cells_.push_back(std::make_unique<PuzzleElement>(x, y, side));
            grid[x][y] = cells_.back().get();
            puzzleElementList.push_back(cells_.back().get());
        }
    }
}

int PuzzleGrid::GetEmptySpaces() const
{
    int empty = 0;
    // Any entry, even a lone pencil mark, makes a cell count as filled.
    for (const PuzzleElement* cell : puzzleElementList) empty += cell->isEmpty() ? 1 : 0;
    return empty;
}
