// fill_candidates.cpp: the candidates of every empty cell written as its pencil marks.
#include "game/aids/fill_candidates.h"

#include <array>

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "host/scene.h"
#include "model/cube_houses.h"
#include "model/cube_topology.h"

namespace {

// Gives nullptr for a face outside cubeGrid or a face with no grid, so callers test the result
// before they use it.
PuzzleElement* CellOfIndex(PuzzleCubeController& cube, int index)
{
    const cube::CellCoord c = cube::DecodeCell(index);
    if (c.face < 0 || c.face >= int(cube.cubeGrid.size()) || !cube.cubeGrid[c.face]) return nullptr;
    return cube.cubeGrid[c.face]->grid[c.x][c.y];
}

// Pencil marks are values of the cell too, so a non-empty cell counts as decided only when its
// PENCIL flag is clear.
bool HoldsFinalDigit(const PuzzleElement& cell)
{
    return !cell.isEmpty() && (cell.flag & PuzzleGrid::FLAGS::PENCIL) == 0;
}

}  // namespace

void FillCandidates::OnAttach()
{
    Game().AddCommands(panels::kInGameMenu, {{"FILLCANDIDATES", [this](const Quorvane::UI::QVButtonSelectEventArgs&) {
                                                  Game().HidePanel(panels::kInGameMenu);
                                                  Fill();
                                                  return true;
                                              }}});
}

void FillCandidates::OnLateFrame()
{
    // The key is ignored under a modal panel or while paused. The menu command skips this test and
    // goes straight to Fill, which therefore checks for the puzzle itself.
    if (!View().PuzzleOnCube() || View().PanelModal() || View().Paused()) return;
    if (Game().Scene().input.KeyPressed("C")) Fill();
}

void FillCandidates::Fill()
{
    if (!View().PuzzleOnCube()) return;
    PuzzleCubeController& cube = Game().CubeForEdit();
    const cube::HouseTable& houses = cube::Houses();
    const int positions = int(houses.cellsOfPosition.size());
    // The final digit of every position, 0 where there is none.
    std::vector<int> digit(positions, 0);
    // All digits are gathered before the edit begins, reading one copy of each position, so the
    // marks toggled below cannot affect what is ruled out.
    for (int p = 0; p < positions; ++p) {
        const PuzzleElement* cell = CellOfIndex(cube, houses.cellsOfPosition[p].front());
        if (cell != nullptr && HoldsFinalDigit(*cell)) digit[p] = cell->valueNodes.front().value;
    }
    Game().RequestFrames(3);
    Game().EditCells([&]() -> const PuzzleElement* {
        for (int p = 0; p < positions; ++p) {
            if (digit[p] != 0) continue;
            PuzzleElement* cell = CellOfIndex(cube, houses.cellsOfPosition[p].front());
            // Givens are left alone even when they hold no final digit.
            if (cell == nullptr || cell->isHint()) continue;
            std::array<bool, 10> ruledOut{};
            // Peers without a digit set slot 0, which the loop over 1 to 9 never reads. A digit is
            // toggled only where its mark is wrong: 5 ruled out but marked (true, true) is
            // removed, 6 allowed but unmarked (false, false) is added, and 7 allowed and marked
            // (false, true) stays.
            for (int peer : houses.peers[p]) ruledOut[digit[peer]] = true;
            // The toggles walk every copy of the cell, so one copy of each position is enough.
            for (int d = 1; d <= 9; ++d)
                if (ruledOut[d] == cell->ContainsValue(d)) cube.ToggleNumberForPuzzleElement(cell, d, true, true, nullptr);
        }
        cube.ResetButtons();
        cube.HighlightSelectedButtons();
        return cube.selectedElement;
    });
    Game().CheckCells(false);
}
