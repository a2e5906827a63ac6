// number_glyphs.cpp: the digit nodes that show a cell's values, in their slots, size and material.
#include <string>

#include "cube_view/puzzle_cube_controller.h"
#include "host/scene.h"

namespace {

// Slots per row and column: a final entry fills the cell, up to four values share quarters, more share ninths.
int SubRowsFor(const PuzzleElement& cell)
{
    const size_t count = cell.valueNodes.size();
    if (count >= 5) return 3;
    if (count >= 2) return 2;
    return (cell.flag & PuzzleGrid::FLAGS::PENCIL) > 0 ? 2 : 1;
}

}  // namespace

void PuzzleCubeController::CreateNodesForNumberValues(PuzzleElement* pEl)
{
    if (pEl == nullptr) return;
    host::Scene& scene = GetScene();
    host::Node& cubeNode = GetNode();
    const int count = int(pEl->valueNodes.size());
    // With fixed slots every pencil mark has its own place in a 3x3 grid, 1 top left to 9 bottom right.
    const bool fixedSlots = aids.fixedPencilSlots && (pEl->flag & PuzzleGrid::FLAGS::PENCIL) > 0;
    const int subRows = fixedSlots ? 3 : SubRowsFor(*pEl);
    const float scale = 1.0f / float(subRows);

    for (int n = 0; n < count; ++n) {
        PuzzleValueWithNode& entry = pEl->valueNodes[n];
        const int v = entry.value - 1;
        const int slot = fixedSlots ? (v % 3) * 3 + v / 3 : n;  // slots run down the columns
        const host::Vec3 local =
            getPuzzleElementPosition(pEl->x, pEl->y, pEl->side, subRows, slot, fixedSlots ? 9 : count, true);
        const host::NodeRef digit = GetNumberTemplate(entry.value);
        host::Node* tile = pEl->elementBackground.Get();
        if (tile == nullptr || !digit) continue;
        // The cube only turns about the origin, so its rotation and scale carry the layout into the scene,
        // and the tile's present rotation turns the digit to face outward with it.
        const host::Vec3 position = cubeNode.TransformVector(local);
        const host::NodeRef glyph = scene.Instantiate(*digit, position, tile->WorldRotation(), &cubeNode);
        entry.numberObj = glyph;
        glyph->localScale *= scale;
    }

    if ((pEl->flag & PuzzleGrid::FLAGS::HINT) > 0 && pEl->side < int(hintElementBackgroundMaterials.size()))
        SetTileMaterial(pEl, hintElementBackgroundMaterials[pEl->side]);
    pEl->SetMaterialForNumbers((pEl->flag & PuzzleGrid::FLAGS::PENCIL) > 0 ? puzzleTextMaterial_Pencil
                                                                           : puzzleTextMaterial_Normal);
}

host::NodeRef PuzzleCubeController::GetNumberTemplate(int num)
{
    if (host::Node* digit = templateNum1.Get()) {
        if (auto* text = digit->Get<host::TextMesh>()) text->text = std::to_string(num);
    }
    return templateNum1;
}

void PuzzleCubeController::CreateAllNumberNodeInstances()
{
    for (int s = 0; s < SIDES; ++s) {
        if (!cubeGrid[s]) continue;
        for (int x = 0; x < GRIDSIZE; ++x)
            for (int y = 0; y < GRIDSIZE; ++y) CreateNodesForNumberValues(cubeGrid[s]->grid[x][y]);
    }
}
