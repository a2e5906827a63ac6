// cell_editing.cpp: the selected cell, its highlighted tiles, the digit buttons, and edits applied to every
// copy of a shared cell.
#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/ui.h"

namespace {

// Visits pEl and then each further copy given by `next`, until the walk comes back to where it began.
// `work` answers false to end the walk early.
template <class Next, class Work>
void WalkCopies(PuzzleElement* pEl, PuzzleElement* originalEl, Next next, Work work)
{
    // With a null originalEl the first cell becomes the end mark once a second copy is found: for
    // copies A, B and C the walk visits A, B, C, then stops as next(C) is A. A cell without a copy
    // is visited once, and a null start visits nothing. A caller that passes originalEl ends the
    // walk just before that cell.
    while (pEl != nullptr) {
        if (!work(pEl)) return;
        PuzzleElement* mapped = next(pEl);
        if (mapped == nullptr || mapped == originalEl) return;
        if (originalEl == nullptr) originalEl = pEl;
        pEl = mapped;
    }
}

const host::MaterialRef& FaceMaterial(const std::vector<host::MaterialRef>& materials, int side)
{
    // The function returns a reference, so a side outside the list needs an empty material that
    // outlives the call.
    static const host::MaterialRef none;
    return side >= 0 && side < int(materials.size()) ? materials[side] : none;
}

bool HasFlag(const PuzzleElement& cell, int bit) { return (cell.flag & bit) > 0; }

void SetButtonColour(const host::NodeRef& button, const host::Color& colour)
{
    if (host::Node* node = button.Get()) {
        if (auto* image = node->Get<host::UIImage>()) image->color = colour;
    }
}

}  // namespace

void PuzzleCubeController::selectElement(PuzzleElement* element)
{
    if (element == nullptr) return;
    // Must run before selectedElement changes, since it restores the tiles of the cell still
    // stored there. A null element has returned above, so it leaves the old selection as it was.
    unselectCurrentSelectedElement();
    selectedElement = element;
    HighlightSelectedButtons();
    HighlightCell(selectedElement, nullptr);
}

void PuzzleCubeController::selectElement(int x, int y, int side)
{
    if (side < 0 || side >= SIDES || x < 0 || x >= GRIDSIZE || y < 0 || y >= GRIDSIZE || !cubeGrid[side]) return;
    selectElement(cubeGrid[side]->grid[x][y]);
}

void PuzzleCubeController::unselectCurrentSelectedElement()
{
    // Only the look is undone: selectedElement keeps its value, so a caller that wants no
    // selection has to clear it as well.
    ResetButtons();
    if (selectedElement != nullptr) UnHighlightCell(selectedElement, nullptr);
}

void PuzzleCubeController::HighlightCell(PuzzleElement* pEl, PuzzleElement* originalEl)
{
    WalkCopies(pEl, originalEl, [this](PuzzleElement* c) { return GetMappedPuzzleElement(c); },
               [this](PuzzleElement* c) {
                   SetTileMaterial(c, selectedElementBackgroundMaterial);
                   return true;
               });
}

void PuzzleCubeController::UnHighlightCell(PuzzleElement* pEl, PuzzleElement* originalEl)
{
    WalkCopies(pEl, originalEl, [this](PuzzleElement* c) { return GetMappedPuzzleElement(c); },
               [this](PuzzleElement* c) {
                   SetTileMaterial(c, FaceMaterial(normalBackGroundMaterials, c->side));
                   // Laid over the normal material just set, so a given ends with its own. Each
                   // copy takes the material of its own face, not that of the cell the walk began
                   // with.
                   if (HasFlag(*c, PuzzleGrid::FLAGS::HINT))
                       SetTileMaterial(c, FaceMaterial(hintElementBackgroundMaterials, c->side));
                   return true;
               });
}

void PuzzleCubeController::ResetButtons()
{
    if (puzzleCanvasController == nullptr) return;
    // This wipes the picked digit's mark too; HighlightSelectedButtons has to follow where the
    // marks should stay.
    for (const host::NodeRef& button : puzzleCanvasController->NumberButtons) SetButtonColour(button, unselectedButtonColor);
}

void PuzzleCubeController::HighlightSelectedButtons()
{
    if (puzzleCanvasController == nullptr) return;
    const std::vector<host::NodeRef>& buttons = puzzleCanvasController->NumberButtons;
    if (selectedElement != nullptr) {
        for (const PuzzleValueWithNode& entry : selectedElement->valueNodes) {
            // Digit d sits at index d - 1, so a 5 colours buttons[4]; a value without a button is
            // passed over.
            if (entry.value >= 1 && entry.value <= int(buttons.size()))
                SetButtonColour(buttons[entry.value - 1], selectedButtonColor);
        }
    }
    // The picked digit stays marked whatever the selected cell holds.
    if (pickedDigit >= 1 && pickedDigit <= int(buttons.size())) SetButtonColour(buttons[pickedDigit - 1], pickedButtonColor);
}

void PuzzleCubeController::ToggleNumberForPuzzleElement(PuzzleElement* pEl, int num, bool isPencilMode,
                                                        bool skipNumberButtonReset, PuzzleElement* originalEl)
{
    WalkCopies(pEl, originalEl, [this](PuzzleElement* c) { return GetMappedPuzzleElement(c); },
               [&](PuzzleElement* c) {
                   // A given refuses the edit, and ending the walk here leaves its copies
                   // untouched as well.
                   if (HasFlag(*c, PuzzleGrid::FLAGS::HINT)) return false;
                   if (c->FlaggedForError()) {
                       c->SetFlaggedForError(false);
                       SetTileMaterial(c, FaceMaterial(normalBackGroundMaterials, c->side));
                   }
                   // A digit already held is taken out in either mode. With marks 1 and 2, a
                   // final-mode 2 leaves the mark 1 and the PENCIL flag; a final-mode 5 clears
                   // both and stands alone without the flag. A pencil-mode 5 beside a final 3
                   // turns both into marks.
                   if (c->ContainsValue(num)) {
                       c->RemoveValue(num);
                   } else if (isPencilMode) {
                       c->AddValue(num);
                       c->flag |= PuzzleGrid::FLAGS::PENCIL;
                   } else {
                       c->RemoveAllValues();
                       c->AddValue(num);
                       c->flag &= ~PuzzleGrid::FLAGS::PENCIL;
                   }
                   if (!skipNumberButtonReset) {
                       // The buttons show selectedElement, whichever cell is being edited, so they
                       // are cleared and then marked again from its values.
                       ResetButtons();
                       HighlightSelectedButtons();
                   }
                   // The glyphs are rebuilt from the changed values, and the material comes last
                   // because it has to reach the new glyphs.
                   c->DestroyAllNodes();
                   CreateNodesForNumberValues(c);
                   // The digits keep the style of what the cell holds: marks left after a final-mode toggle
                   // are still marks, and are drawn as marks.
                   c->SetMaterialForNumbers(HasFlag(*c, PuzzleGrid::FLAGS::PENCIL) ? puzzleTextMaterial_Pencil
                                                                                   : puzzleTextMaterial_Normal);
                   // The further copies only repeat the change; the buttons already show it.
                   skipNumberButtonReset = true;
                   return true;
               });
}

void PuzzleCubeController::ToggleNumberForPuzzleElement(PuzzleElement* pEl, int num, bool isPencilMode,
                                                        bool skipNumberButtonReset)
{
    ToggleNumberForPuzzleElement(pEl, num, isPencilMode, skipNumberButtonReset, nullptr);
}

void PuzzleCubeController::ToggleNumberForPuzzleElement(int num, bool isPencilMode, bool skipNumberButtonReset)
{
    // With nothing selected the walk has no start, and the call does nothing.
    ToggleNumberForPuzzleElement(selectedElement, num, isPencilMode, skipNumberButtonReset, nullptr);
}

void PuzzleCubeController::RemoveAllNumbersFromSelectedElement(bool isPencilMode)
{
    if (selectedElement == nullptr) return;
    // Going through the digits instead of valueNodes keeps the loop clear of the list that each
    // toggle changes. Only held digits are toggled, so each call removes, whatever isPencilMode
    // says.
    for (int num = 1; num <= GRIDSIZE; ++num) {
        if (selectedElement->ContainsValue(num))
            ToggleNumberForPuzzleElement(selectedElement, num, isPencilMode, false, nullptr);
    }
}

void PuzzleCubeController::TogglePencilMode(bool isPencilMode_)
{
    isPencilMode = isPencilMode_;
    if (puzzleCanvasController != nullptr) puzzleCanvasController->TogglePencilMode(isPencilMode);
}

void PuzzleCubeController::TogglePencilFlagForPuzzleElement(bool isPencilMode_, PuzzleElement* pEl,
                                                            PuzzleElement* originalEl)
{
    // A null pEl stands for the selected cell; if that is null too, nothing is visited.
    PuzzleElement* target = pEl != nullptr ? pEl : selectedElement;
    WalkCopies(target, originalEl, [this](PuzzleElement* c) { return GetMappedPuzzleElement(c); },
               [&](PuzzleElement* c) {
                   // Turning pencil on flags the cell even when it is empty. Turning it off works
                   // only with at most one value, as two or more can only be marks.
                   if (isPencilMode_) {
                       c->flag |= PuzzleGrid::FLAGS::PENCIL;
                       if (puzzleCanvasController != nullptr) puzzleCanvasController->TogglePencilMode(true);
                   } else if (c->valueNodes.size() <= 1) {
                       c->flag &= ~PuzzleGrid::FLAGS::PENCIL;
                       if (puzzleCanvasController != nullptr) puzzleCanvasController->TogglePencilMode(false);
                   }
                   if (c->valueNodes.size() != 1) return false;
                   // A lone value is the one case where the flag alone decides between a mark and
                   // a final digit, so its glyph is made again after the flag is set.
                   c->DestroyAllNodes();
                   CreateNodesForNumberValues(c);
                   return true;
               });
}
