// step_explainer.cpp: reading the cube by position, marking a step's stages and entering its result.
#include "game/steps/step_explainer.h"

#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "model/cube_houses.h"
#include "solver/house_names.h"

namespace {

PuzzleElement* CellAt(const PuzzleCubeController& cube, int index)
{
    const cube::CellCoord c = cube::DecodeCell(index);
    const auto& face = cube.cubeGrid[c.face];
    return face ? face->grid[c.x][c.y] : nullptr;
}

PuzzleElement* CellOfPosition(const PuzzleCubeController& cube, int position)
{
    return CellAt(cube, cube::Houses().cellsOfPosition[position].front());
}

bool IsPencilCell(const PuzzleElement& cell) { return (cell.flag & PuzzleGrid::FLAGS::PENCIL) != 0; }

}  // namespace

CubeReading ReadCubeForSteps(const PuzzleCubeController& cube)
{
    CubeReading r;
    bool allPlaced = true;
    for (int p = 0; p < cube::kPositions; ++p) {
        const PuzzleElement* cell = CellOfPosition(cube, p);
        if (cell == nullptr) continue;
        if (cell->isHint()) {
            r.board.value[p] = static_cast<uint8_t>(cell->solvedValue);
            continue;
        }
        if (cell->isEmpty()) {
            allPlaced = false;
            continue;
        }
        if (IsPencilCell(*cell)) {
            allPlaced = false;
            uint16_t notes = 0;
            for (const PuzzleValueWithNode& v : cell->valueNodes)
                if (v.value >= 1 && v.value <= 9) notes |= puzzle::DigitBit(v.value);
            if (cell->solvedValue >= 1 && cell->solvedValue <= 9 && (notes & puzzle::DigitBit(cell->solvedValue)))
                r.board.notes[p] = notes;
            continue;
        }
        const int digit = cell->valueNodes.front().value;
        if (digit != cell->solvedValue) {
            r.state = CubeReading::State::WrongDigit;
            return r;
        }
        r.board.value[p] = static_cast<uint8_t>(digit);
    }
    if (allPlaced) r.state = CubeReading::State::Complete;
    return r;
}

std::array<uint8_t, 386> StepMarksFor(const puzzle::Step& step, StepStage stage)
{
    std::array<uint8_t, 386> marks{};
    const puzzle::HouseTable& table = puzzle::CubeTable();
    for (int h : step.houses)
        if (h >= 0)
            for (int p : table.houses[h].cells) marks[p] = CubeAidsView::kStepHouse;
    // A naked single and the wings are read from their cells, so those show from the start.
    const bool cellsFirst = step.technique == puzzle::Technique::NakedSingle ||
                            step.technique == puzzle::Technique::XYWing ||
                            step.technique == puzzle::Technique::XYZWing;
    if (stage != StepStage::Look || cellsFirst)
        for (int p : step.cells) marks[p] = CubeAidsView::kStepCell;
    if (stage == StepStage::Result) {
        if (step.Places()) marks[step.placeCell] = CubeAidsView::kStepResult;
        for (const puzzle::Elimination& e : step.eliminations) marks[e.cell] = CubeAidsView::kStepResult;
    }
    return marks;
}

PuzzleElement* StepTurnCell(const PuzzleCubeController& cube, const puzzle::Step& step)
{
    const bool keyCell = step.technique == puzzle::Technique::NakedSingle ||
                         step.technique == puzzle::Technique::XYWing ||
                         step.technique == puzzle::Technique::XYZWing;
    if ((keyCell || step.houses.empty() || step.houses.front() < 0) && !step.cells.empty())
        return CellOfPosition(cube, step.cells.front());
    if (step.houses.empty()) return nullptr;
    return CellAt(cube, puzzle::HouseCentreCell(step.houses.front()));
}

PuzzleElement* EnterStepResult(PuzzleCubeController& cube, const puzzle::Step& step, const puzzle::StepBoard& board)
{
    if (step.Places()) {
        PuzzleElement* cell = CellOfPosition(cube, step.placeCell);
        if (cell == nullptr || cell->isHint()) return cell;
        // A pencil mark of the digit would be toggled off by the entry; it goes first, as a player would.
        if (IsPencilCell(*cell) && cell->ContainsValue(step.placeDigit))
            cube.ToggleNumberForPuzzleElement(cell, step.placeDigit, true, true);
        cube.ToggleNumberForPuzzleElement(cell, step.placeDigit, false, false);
        if (cube.aids.autoRemovePencilMarks) cube.RemovePencilMarksAround(cell, step.placeDigit);
        return cell;
    }
    const auto candidates = puzzle::Candidates(puzzle::CubeTable(), board);
    PuzzleElement* first = nullptr;
    for (const puzzle::Elimination& e : step.eliminations) {
        PuzzleElement* cell = CellOfPosition(cube, e.cell);
        if (cell == nullptr || cell->isHint()) continue;
        if (first == nullptr) first = cell;
        const uint16_t keep = static_cast<uint16_t>(candidates[e.cell] & ~e.digits);
        // An empty cell gets its candidates as marks; a cell with marks is brought to them by toggles.
        for (int d = 1; d <= 9; ++d) {
            const bool want = (keep & puzzle::DigitBit(d)) != 0;
            if (want != cell->ContainsValue(d)) cube.ToggleNumberForPuzzleElement(cell, d, true, true);
        }
    }
    return first;
}
