// puzzle_rules.cpp: cube-wide rules: empty cells, mistakes, completion, error marks, hints, reset and clearing.
#include "cube_view/puzzle_cube_controller.h"
#include "host/random.h"

namespace {

// A uniform index below `count` from the host's random source.
int RandomIndex(int count) { return int(host::RandomValue() * float(count)); }

}  // namespace

int PuzzleCubeController::GetEmptySpaces() const
{
    int empty = 0;
    for (const auto& face : cubeGrid)
        if (face) empty += face->GetEmptySpaces();
    return empty;
}

int PuzzleCubeController::GetErrorCount() const
{
    // Each copy of a wrong position adds a little more than its share, so the truncated single-precision
    // sum counts every wrong position exactly once.
    float sum = 0.0f;
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (const PuzzleElement* cell : face->PuzzleElementList()) sum += cell->GetErrorContribution();
    }
    return int(sum);
}

bool PuzzleCubeController::IsPuzzleComplete() const { return GetEmptySpaces() == 0 && GetErrorCount() == 0; }

void PuzzleCubeController::ToggleErrorCellsForHighlighting()
{
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (PuzzleElement* cell : face->PuzzleElementList()) cell->ToggleForErrorHighlighting();
    }
}

PuzzleElement* PuzzleCubeController::GetFirstToggledErrorCellForHighlighting() const
{
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (PuzzleElement* cell : face->PuzzleElementList())
            if (cell->FlaggedForError()) return cell;
    }
    return nullptr;
}

PuzzleElement* PuzzleCubeController::GetRandomUserHint()
{
    const int f0 = RandomIndex(SIDES);
    const int y0 = RandomIndex(GRIDSIZE);
    const int x0 = RandomIndex(GRIDSIZE);

    // First from the drawn start (its y and x bound every face), then from the very first cell.
    const auto search = [this](int fromFace, int fromY, int fromX) -> PuzzleElement* {
        for (int f = fromFace; f < SIDES; ++f) {
            if (!cubeGrid[f]) continue;
            for (int y = fromY; y < GRIDSIZE; ++y)
                for (int x = fromX; x < GRIDSIZE; ++x) {
                    PuzzleElement* cell = cubeGrid[f]->grid[x][y];
                    if (!cell->IsCorrect()) return cell;
                }
        }
        return nullptr;
    };
    PuzzleElement* element = search(f0, y0, x0);
    if (element == nullptr) element = search(0, 0, 0);
    if (element == nullptr) return nullptr;

    // Every copy starts from empty, so the solution becomes their single final entry.
    PuzzleElement* copy = element;
    do {
        copy->RemoveAllValues();
        copy = GetMappedPuzzleElement(copy);
    } while (copy != nullptr && copy != element);

    ToggleNumberForPuzzleElement(element, element->solvedValue, false, false, nullptr);
    selectElement(element);
    return element;
}

PuzzleElement* PuzzleCubeController::ResetPuzzle()
{
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (PuzzleElement* cell : face->PuzzleElementList()) {
            if (cell->isHint()) continue;
            const int solution = cell->solvedValue;
            ClearPuzzleElement(cell);
            cell->solvedValue = solution;
        }
    }
    ResetButtons();
    selectElement(0, 0, 0);
    highlightErrors = false;
    return selectedElement;
}

void PuzzleCubeController::ClearPuzzleGrid()
{
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (int x = 0; x < GRIDSIZE; ++x)
            for (int y = 0; y < GRIDSIZE; ++y) ClearPuzzleElement(face->grid[x][y]);
    }
}

void PuzzleCubeController::ClearPuzzleElement(PuzzleElement* pEl)
{
    pEl->Clear();
    if (pEl->side >= 0 && pEl->side < int(normalBackGroundMaterials.size()))
        SetTileMaterial(pEl, normalBackGroundMaterials[pEl->side]);
}
