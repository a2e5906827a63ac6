// cube_content.cpp: packing cells, capturing the whole cube, and writing a position back.
#include "cube_view/cube_content.h"

#include "cube_view/puzzle_cube_controller.h"
#include "model/cube_houses.h"

namespace {

// Converts between the cube's cells and packed numbers, one per position. Capturing reads one copy
// of a position, so it relies on the copies agreeing, while restoring writes to the copies that
// are not givens. A captured state can be compared with a later one, and a resulting change put
// back through RestorePosition.
PuzzleElement* CellOf(const PuzzleCubeController& cube, int index)
{
    const cube::CellCoord c = cube::DecodeCell(index);
    const auto& face = cube.cubeGrid[c.face];
    return face ? face->grid[c.x][c.y] : nullptr;
}

}  // namespace

PackedCell PackCell(const PuzzleElement& cell)
{
    // An empty cell's pencil bit is left out: the next entry sets or clears it, so it shows nowhere, and
    // the saved game does not keep it.
    PackedCell packed = PackedCell(cell.valueNodes.size() & 0xF);
    // A pencil cell with 3 then 7 packs to 0x7312: count 2, pencil bit 0x10, 3 at bit 8 and 7 at
    // bit 12.
    if ((cell.flag & PuzzleGrid::FLAGS::PENCIL) > 0 && !cell.valueNodes.empty()) packed |= PackedCell(1) << 4;
    int n = 0;
    for (const PuzzleValueWithNode& entry : cell.valueNodes) {
        if (n >= 9) break;
        packed |= PackedCell(entry.value & 0xF) << (8 + 4 * n++);
    }
    return packed;
}

int PackedCount(PackedCell packed) { return int(packed & 0xF); }
// n counts from 0; a slot that was never filled reads as 0.
int PackedValue(PackedCell packed, int n) { return int((packed >> (8 + 4 * n)) & 0xF); }
bool PackedPencil(PackedCell packed) { return ((packed >> 4) & 1) != 0; }

CubeContent CaptureCubeContent(const PuzzleCubeController& cube)
{
    CubeContent content;
    const cube::HouseTable& houses = cube::Houses();
    for (int p = 0; p < cube::kPositions; ++p) {
        const PuzzleElement* cell = CellOf(cube, houses.cellsOfPosition[p].front());
        // A face that is not built yet reads the same as empty cells.
        content.positions[p] = cell != nullptr ? PackCell(*cell) : 0;
    }
    return content;
}

std::vector<PositionChange> DiffCubeContent(const CubeContent& before, const CubeContent& after)
{
    std::vector<PositionChange> changes;
    for (int p = 0; p < cube::kPositions; ++p) {
        // Entry order is part of the packed number, so 3 then 7 differs from 7 then 3.
        if (before.positions[p] != after.positions[p]) changes.push_back({p, before.positions[p], after.positions[p]});
    }
    return changes;
}

void RestorePosition(PuzzleCubeController& cube, int position, PackedCell content)
{
    if (position < 0 || position >= cube::kPositions) return;
    PuzzleElement* first = nullptr;
    for (int index : cube::Houses().cellsOfPosition[position]) {
        PuzzleElement* cell = CellOf(cube, index);
        if (cell == nullptr || cell->isHint()) continue;
        if (first == nullptr) first = cell;
        // The value entries hold the glyph nodes, so the nodes go before the entries do.
        cell->DestroyAllNodes();
        cell->RemoveAllValues();
        const int count = PackedCount(content);
        for (int n = 0; n < count; ++n) cell->AddValue(PackedValue(content, n));
        // The flag must be settled before the glyphs are created, since their slots, size and
        // material depend on it.
        if (PackedPencil(content))
            cell->flag |= PuzzleGrid::FLAGS::PENCIL;
        else
            cell->flag &= ~PuzzleGrid::FLAGS::PENCIL;
        cell->SetFlaggedForError(false);
        cube.CreateNodesForNumberValues(cell);
    }
    // Stays null when all copies are givens, and then no tile changes.
    if (first != nullptr) cube.UnHighlightCell(first, nullptr);
}
