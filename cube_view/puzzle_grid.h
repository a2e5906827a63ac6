// puzzle_grid.h: one face of the cube, 9x9 cells addressed grid[x][y], and the cell flag bits.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cube_view/puzzle_element.h"

class PuzzleGrid {
private:
    static constexpr int BOXSIZE = 3;

public:
    static constexpr int GRIDSIZE = BOXSIZE * BOXSIZE;

    class FLAGS {
    public:
        FLAGS() = delete;
        static constexpr int HINT = 1;
        static constexpr int PENCIL = 2;
        static constexpr int HIGHLIGHT = 4;
        static constexpr int ERROR_HIGHLIGHT = 8;
    };

    explicit PuzzleGrid(int side);
    PuzzleGrid(const PuzzleGrid&) = delete;
    PuzzleGrid& operator=(const PuzzleGrid&) = delete;

    // grid[x][y]; the cells live as long as the face and never move.
    std::array<std::array<PuzzleElement*, GRIDSIZE>, GRIDSIZE> grid{};

    // The 81 cells, x outer and y inner: index 9x + y.
    const std::vector<PuzzleElement*>& PuzzleElementList() const { return puzzleElementList; }

    int GetEmptySpaces() const;
    void setSolvedValue(int x, int y, int value) { grid[x][y]->solvedValue = value; }
    void setFlagValue(int x, int y, int flag) { grid[x][y]->flag = flag; }
    void addValue(int x, int y, int value) { grid[x][y]->AddValue(value); }
    void setElementBackground(host::NodeRef background, int x, int y) { grid[x][y]->elementBackground = background; }

private:
    std::vector<std::unique_ptr<PuzzleElement>> cells_;
    std::vector<PuzzleElement*> puzzleElementList;
};
