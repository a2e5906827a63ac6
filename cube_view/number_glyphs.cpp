// number_glyphs.cpp: the digit nodes that show a cell's values, in their slots, size and material.
#include <algorithm>
#include <string>

#include "cube_view/cell_frame.h"
#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/scene.h"

namespace {

// A digit of the game's font stands 0.73 em high on a line of 1.16 em: this share of its character size.
constexpr float kDigitHeightPerLine = 0.63f;

// Close up (the face view) every pencil mark is drawn this size, in quarters and in thirds alike: as large as
// three rows of them leave room for inside the thin frame.
constexpr float kCloseUpMarkScale = 0.525f;

// How far from the cell's centre the outermost row and column of marks lie, when `subRows` share the cell
// and each is drawn at `glyphScale`: their even spread where it leaves the marks clear of the selected cell's
// frame, else pulled in to that. `fontOffset` is the length of the font's offset for a full-size digit,
// which the marks take scaled.
float MarkReach(int subRows, float glyphScale, const cell_frame::Geometry& frame, float characterSize,
                float fontOffset)
{
    const float even = 0.5f - 0.5f / float(subRows);
    const float halfGlyph = 0.5f * kDigitHeightPerLine * characterSize * glyphScale;
    return std::min(even, frame.Inner() - frame.clearance - halfGlyph - fontOffset * glyphScale);
}

// Larger text draws digits up to this much larger; marks keep at least this gap (in cell widths) between
// neighbours, so that a larger mark never touches the next one.
constexpr float kLargerDigits = 1.25f;
constexpr float kLeastMarkGap = 0.04f;

// Whether the digits of a cell with `subRows` slots a side, drawn at `glyphScale`, fit it: a single digit
// clear of the selection frame; marks clear of it and apart from their neighbours.
bool DigitsFitCell(int subRows, float glyphScale, const cell_frame::Geometry& frame, float characterSize, float fontOffset)
{
    const float halfGlyph = 0.5f * kDigitHeightPerLine * characterSize * glyphScale;
    if (subRows == 1) return halfGlyph + fontOffset <= frame.Inner() - frame.clearance;
    const float reach = MarkReach(subRows, glyphScale, frame, characterSize, fontOffset);
    return 2.0f * reach / float(subRows - 1) >= 2.0f * halfGlyph + kLeastMarkGap;
}

// How much larger than `glyphScale` larger text draws the digits: as much as the cell leaves room for, up
// to kLargerDigits, and never smaller.
float LargerDigitGrowth(int subRows, float glyphScale, const cell_frame::Geometry& frame, float characterSize,
                        float fontOffset)
{
    for (float growth = kLargerDigits; growth > 1.0f; growth -= 0.01f)
        if (DigitsFitCell(subRows, glyphScale * growth, frame, characterSize, fontOffset)) return growth;
    return 1.0f;
}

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
    const float slotScale = 1.0f / float(subRows);
    // Where a single digit stands, without the font's offset: the marks spread round it.
    const host::Vec3 centre = getPuzzleElementPosition(pEl->x, pEl->y, pEl->side, 1, 0, 1, false);
    const host::Node* digitTemplate = templateNum1.Get();
    const host::TextMesh* mesh = digitTemplate != nullptr ? digitTemplate->Get<host::TextMesh>() : nullptr;
    const float characterSize = mesh != nullptr ? mesh->characterSize : 1.0f;
    const float fontOffset =
        glm::length(host::Vec3(fontOffsets[pEl->side][0], fontOffsets[pEl->side][1], fontOffsets[pEl->side][2]));
    const cell_frame::Geometry& frame = cell_frame::For(closeUpMarks);
    float scale = closeUpMarks && subRows > 1 ? kCloseUpMarkScale : slotScale;
    if (largerDigits) scale *= LargerDigitGrowth(subRows, scale, frame, characterSize, fontOffset);
    const float reach = MarkReach(subRows, scale, frame, characterSize, fontOffset);

    for (int n = 0; n < count; ++n) {
        PuzzleValueWithNode& entry = pEl->valueNodes[n];
        const int v = entry.value - 1;
        const int slot = fixedSlots ? (v % 3) * 3 + v / 3 : n;  // slots run down the columns
        host::Vec3 local =
            getPuzzleElementPosition(pEl->x, pEl->y, pEl->side, subRows, slot, fixedSlots ? 9 : count, false);
        if (subRows > 1) {
            // Marks spread round the centre no farther than the frame allows; the font's offset shrinks with
            // the glyph, so a row of small marks is not pushed down onto the frame.
            local = centre + (local - centre) * (reach / (0.5f - 0.5f * slotScale));
            for (int i = 0; i < 3; ++i) local[i] += fontOffsets[pEl->side][i] * scale;
        } else {
            for (int i = 0; i < 3; ++i) local[i] += fontOffsets[pEl->side][i];
        }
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

void PuzzleCubeController::SetCloseUpMarks(bool closeUp)
{
    if (closeUpMarks == closeUp) return;
    closeUpMarks = closeUp;
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (PuzzleElement* cell : face->PuzzleElementList()) {
            if ((cell->flag & PuzzleGrid::FLAGS::PENCIL) == 0 || cell->valueNodes.empty()) continue;
            cell->DestroyAllNodes();
            CreateNodesForNumberValues(cell);
        }
    }
    AidsView().FrameSizeChanged();
    AidsView().Refresh(true);  // the new glyphs take the aids' inks
}

void PuzzleCubeController::SetLargerDigits(bool larger)
{
    if (largerDigits == larger) return;
    largerDigits = larger;
    for (const auto& face : cubeGrid) {
        if (!face) continue;
        for (PuzzleElement* cell : face->PuzzleElementList()) {
            if (cell->isEmpty()) continue;
            cell->DestroyAllNodes();
            CreateNodesForNumberValues(cell);
        }
    }
    AidsView().Refresh(true);  // the new glyphs take the aids' inks
}

void PuzzleCubeController::CreateAllNumberNodeInstances()
{
    for (int s = 0; s < SIDES; ++s) {
        if (!cubeGrid[s]) continue;
        for (int x = 0; x < GRIDSIZE; ++x)
            for (int y = 0; y < GRIDSIZE; ++y) CreateNodesForNumberValues(cubeGrid[s]->grid[x][y]);
    }
}
