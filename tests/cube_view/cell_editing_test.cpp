// cell_editing_test.cpp: selection, digit toggles and clearing on every copy of a cell, with the digit buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cube_view/mark_slots.h"
#include "tests/cube_view/play_scene.h"

namespace {

using testing_support::PlayScene;
constexpr int HINT = PuzzleGrid::FLAGS::HINT;
constexpr int PENCIL = PuzzleGrid::FLAGS::PENCIL;
// Painted on a button just before an action. Finding it afterwards shows that the action did not
// repaint that button, while a changed colour shows that it did.
const host::Color kSentinel{0.1f, 0.2f, 0.3f, 1.0f};

// A place on the cube with the number of faces that hold a copy of it. An edit has to reach all
// the copies, so the tests below run on places with one, two and three.
struct Where {
    const char* kind;
    int face, x, y;
    size_t copies;
};
// Indices on a face run from 0 to 8, and each index at 0 or 8 puts the cell on one more border. So
// (4, 4) has one copy, (3, 0) touches one border and has two, and (0, 0) touches two and has
// three.
const Where kPlaces[] = {
    {"interior", 2, 4, 4, 1},
    {"edge", 1, 3, 0, 2},
    {"corner", 0, 0, 0, 3},
};

// Keeps entry order, which is also the order the glyph slots are given out in. A comparison with
// this list therefore checks the order as well as the digits.
std::vector<int> Values(const PuzzleElement* cell)
{
    std::vector<int> values;
    for (const auto& entry : cell->valueNodes) values.push_back(entry.value);
    return values;
}

// Goes over all 486 tiles, not just the copies of one cell, so that a highlight left behind on an
// unrelated tile shows up in the count. Each comparison adds 0 or 1.
int CountTilesWith(PlayScene& s, const host::MaterialRef& material)
{
    int count = 0;
    for (int f = 0; f < 6; ++f)
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) count += s.TileMaterial(s.Cell(f, x, y)) == material;
    return count;
}

// FaceMaterial("Hint", 3) gives "Hint3".
std::string FaceMaterial(const char* prefix, int side) { return prefix + std::to_string(side); }

// One toggle: the cell's state before it, the call's arguments, and what each copy must look like
// after it. slots[i] belongs to after[i], so both lists need the same length; scale and material
// hold for all the glyphs of the cell.
struct EditCase {
    const char* name;
    std::vector<int> before;
    int flagBefore;
    bool pencilMode;
    int num;
    std::vector<int> after;
    int flagAfter;
    std::vector<host::Vec2> slots;  // along the face's x and y, from the cell centre
    float scale;
    const char* material;
    std::vector<int> buttons;  // amber digits; -d: button d kept a colour set before the toggle
};

// Glyph scale once a cell holds five or more values; two to four values use 0.5.
const float T = 1.0f / 3.0f;
constexpr float H = mark_slots::kHalf, N = mark_slots::kThird;
// Pencil mode adds to a final entry: {8} with a pencil 3 becomes {8, 3}, both at half size and
// with the pencil bit set. Normal mode replaces marks, {2, 7} with 6 becoming {6}, unless the
// digit is already there: {2, 7} with 2 loses just the 2 and stays pencilled. The button lists are
// in increasing order, whatever the entry order.
const EditCase kEdits[] = {
    {"normal digit into an empty cell", {}, 0, false, 5, {5}, 0, {{0, 0}}, 1, "TextNormal", {5}},
    {"the same digit again empties the cell", {5}, 0, false, 5, {}, 0, {}, 1, "TextNormal", {}},
    {"normal digit replaces pencil marks", {2, 7}, PENCIL, false, 6, {6}, 0, {{0, 0}}, 1, "TextNormal", {6}},
    {"pencil mark added to a final entry", {8}, 0, true, 3, {8, 3}, PENCIL, {{-H, -H}, {H, H}}, 0.5f,
     "TextPencil", {3, 8}},
    {"pencil mark removed from three", {1, 4, 9}, PENCIL, true, 1, {4, 9}, PENCIL,
     {{-H, -H}, {H, H}}, 0.5f, "TextPencil", {4, 9}},
    {"normal-mode removal keeps a half-size mark still drawn as a mark", {2, 7}, PENCIL, false, 2, {7}, PENCIL,
     {{-H, -H}}, 0.5f, "TextPencil", {7}},
    {"first pencil mark in an empty cell", {}, 0, true, 5, {5}, PENCIL, {{-H, -H}}, 0.5f, "TextPencil", {5}},
    {"fifth pencil mark takes the centre of ninths", {1, 2, 3, 4}, PENCIL, true, 9, {1, 2, 3, 4, 9}, PENCIL,
     {{-N, -N}, {-N, 0}, {-N, N}, {0, -N}, {0, 0}}, T, "TextPencil", {1, 2, 3, 4, 9}},
    {"hint cell in normal mode", {4}, HINT, false, 6, {4}, HINT, {{0, 0}}, 1, "TextNormal", {4, -9}},
    {"hint cell in pencil mode, its own digit", {4}, HINT, true, 4, {4}, HINT, {{0, 0}}, 1, "TextNormal", {4, -9}},
};

TEST(CellEditing, ToggleAppliesToEveryCopyWithItsGlyphsMaterialsAndButtons)
{
    for (const EditCase& c : kEdits) {
        for (const Where& w : kPlaces) {
            SCOPED_TRACE(std::string(c.name) + " on an " + w.kind + " cell");
            // A new scene for each pair of edit and place, so no glyph, flag or button colour
            // carries over from the previous case.
            PlayScene s;
            s.AssignConsistentSolution();
            PuzzleElement* cell = s.Cell(w.face, w.x, w.y);
            // The values must be in place before the glyphs are built, because the build makes its
            // nodes from them.
            s.Fill(cell, c.before, c.flagBefore);
            s.cube->CreateAllNumberNodeInstances();
            s.cube->selectElement(cell);
            // Set after the selection, which colours the buttons itself. In the two hint cases the
            // toggle is refused and button 9 keeps this colour, listed as -9; in the others the
            // toggle repaints it.
            s.ButtonImage(9).color = kSentinel;

            s.cube->ToggleNumberForPuzzleElement(cell, c.num, c.pencilMode, false);

            const std::vector<PuzzleElement*> copies = s.Copies(cell);
            ASSERT_EQ(copies.size(), w.copies);
            for (PuzzleElement* copy : copies) {
                SCOPED_TRACE("copy on face " + std::to_string(copy->side));
                EXPECT_EQ(Values(copy), c.after);
                EXPECT_EQ(copy->flag, c.flagAfter);
                // The edited cell stays lit as the selected one, and so does a hint cell whose
                // toggle was refused.
                EXPECT_EQ(s.TileMaterial(copy), s.Material("Selected"));
                const auto glyphs = s.Glyphs(copy);
                // Has to stop the test on a mismatch, since the loop below indexes slots and after
                // by glyph.
                ASSERT_EQ(glyphs.size(), c.slots.size());
                for (size_t i = 0; i < glyphs.size(); ++i) {
                    EXPECT_EQ(glyphs[i].text, std::to_string(c.after[i]));
                    EXPECT_NEAR(glyphs[i].slot.x, c.slots[i].x, 1e-4f) << "value " << i;
                    // The slots in the table leave out the font's offset, which is added here by
                    // scale: a mark in an upper half slot stands at -0.214 + 0.03 = -0.184, a
                    // full-size digit at 0.06.
                    EXPECT_NEAR(glyphs[i].slot.y, c.slots[i].y + mark_slots::Down(c.scale), 1e-4f) << "value " << i;
                    EXPECT_NEAR(glyphs[i].slot.z, 0.01f, 1e-4f);
                    EXPECT_NEAR(glyphs[i].scale, c.scale, 1e-6f);
                    EXPECT_EQ(glyphs[i].material, s.Material(c.material));
                    EXPECT_TRUE(glyphs[i].facesLikeTile);
                }
            }
            // Counts the glyphs of the whole scene, so nodes left over from before the edit would
            // be noticed. A corner ending with {8, 3} has 3 copies of 2 glyphs, which makes 6.
            EXPECT_EQ(s.GlyphNodeCount(), int(copies.size() * c.after.size()));
            EXPECT_EQ(s.AmberButtons(), c.buttons);
        }
    }
}

// Moves the selection from a hint corner to a pencilled edge and on to an empty interior cell.
// Each move must light the new copies, restore the old ones and show the new cell's digits on the
// buttons.
TEST(CellEditing, SelectionLightsEveryCopyAndGivesTheOldTilesTheirOwnMaterial)
{
    PlayScene s;
    s.AssignConsistentSolution();
    PuzzleElement* corner = s.Cell(0, 0, 0);
    PuzzleElement* edge = s.Cell(1, 3, 0);
    PuzzleElement* interior = s.Cell(2, 4, 4);
    s.Fill(corner, {corner->solvedValue}, HINT);
    s.Fill(edge, {2, 6}, PENCIL);
    s.cube->CreateAllNumberNodeInstances();
    const host::MaterialRef selected = s.Material("Selected");

    // The count and the loop work together: as many lit tiles as the cell has copies, and each
    // copy lit, means that no other tile is.
    const auto expectSelected = [&](PuzzleElement* cell, size_t tiles) {
        EXPECT_EQ(s.cube->selectedElement, cell);
        EXPECT_EQ(CountTilesWith(s, selected), int(tiles));
        for (PuzzleElement* copy : s.Copies(cell)) EXPECT_EQ(s.TileMaterial(copy), selected);
    };
    s.cube->selectElement(corner);
    expectSelected(corner, 3);
    EXPECT_EQ(s.AmberButtons(), std::vector<int>{corner->solvedValue});

    s.cube->selectElement(edge);
    expectSelected(edge, 2);
    // A tile gets its material back by the copy's own face and by its flag: the hint corner
    // returns to the Hint materials, the pencilled edge further down to the Face ones.
    for (PuzzleElement* copy : s.Copies(corner)) EXPECT_EQ(s.TileMaterial(copy), s.Material(FaceMaterial("Hint", copy->side)));
    EXPECT_EQ(s.AmberButtons(), (std::vector<int>{2, 6}));

    s.cube->selectElement(interior);
    expectSelected(interior, 1);
    for (PuzzleElement* copy : s.Copies(edge)) EXPECT_EQ(s.TileMaterial(copy), s.Material(FaceMaterial("Face", copy->side)));
    EXPECT_EQ(s.AmberButtons(), std::vector<int>{});

    // Selecting the selected cell again, by coordinates, ends in the same state.
    s.cube->selectElement(4, 4, 2);
    expectSelected(interior, 1);
}

TEST(CellEditing, SelectingOutsideTheCubeChangesNothing)
{
    PlayScene s;
    // selectElement takes x, y and then the face, whereas Cell takes the face first, so this is
    // Cell(0, 4, 4).
    s.cube->selectElement(4, 4, 0);
    s.ButtonImage(1).color = kSentinel;
    const struct {
        int x, y, side;
    } outside[] = {{9, 0, 0}, {0, 9, 0}, {0, 0, 6}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    // Each entry breaks one bound and keeps the other two coordinates valid, so each of the six
    // limits is tested by itself.
    for (const auto& o : outside) {
        s.cube->selectElement(o.x, o.y, o.side);
        EXPECT_EQ(s.cube->selectedElement, s.Cell(0, 4, 4)) << o.x << "," << o.y << " face " << o.side;
    }
    // Null does not deselect; the earlier cell stays selected and lit.
    s.cube->selectElement(nullptr);
    EXPECT_EQ(s.cube->selectedElement, s.Cell(0, 4, 4));
    EXPECT_EQ(CountTilesWith(s, s.Material("Selected")), 1);
    EXPECT_EQ(s.ButtonImage(1).color, kSentinel);
}

TEST(CellEditing, ClearButtonTogglesDigitsInIncreasingOrder)
{
    PlayScene s;
    s.AssignConsistentSolution();
    PuzzleElement* corner = s.Cell(4, 8, 8);
    // Entered as 8 and then 4, so that entry order and increasing order differ and the template's
    // text at the end tells which one was used.
    s.Fill(corner, {8, 4}, PENCIL);
    s.cube->CreateAllNumberNodeInstances();
    s.cube->selectElement(corner);

    s.cube->RemoveAllNumbersFromSelectedElement(true);

    for (PuzzleElement* copy : s.Copies(corner)) {
        EXPECT_TRUE(copy->isEmpty());
        EXPECT_EQ(copy->flag, PENCIL);  // the emptied cell keeps its pencil bit
    }
    EXPECT_EQ(s.GlyphNodeCount(), 0);
    EXPECT_EQ(s.AmberButtons(), std::vector<int>{});
    // The last glyph built shows the 8 left after the 4 went first.
    EXPECT_EQ(s.cube->templateNum1->Get<host::TextMesh>()->text, "8");
}

// Clearing goes by the hint flag: the 7 stays on both copies of the edge, with one glyph each.
TEST(CellEditing, ClearButtonLeavesAHintAlone)
{
    PlayScene s;
    PuzzleElement* edge = s.Cell(5, 0, 3);
    edge->solvedValue = 7;
    s.Fill(edge, {7}, HINT);
    s.cube->CreateAllNumberNodeInstances();
    s.cube->selectElement(edge);
    s.cube->RemoveAllNumbersFromSelectedElement(false);
    for (PuzzleElement* copy : s.Copies(edge)) EXPECT_EQ(Values(copy), std::vector<int>{7});
    EXPECT_EQ(s.GlyphNodeCount(), 2);
}

TEST(CellEditing, EditingAFlaggedCellClearsTheFlagOnEveryCopyEvenWhenSelected)
{
    PlayScene s;
    s.AssignConsistentSolution();
    PuzzleElement* corner = s.Cell(2, 8, 8);
    // Always a digit from 1 to 9 other than the solution: 4 gives 5, and 9 wraps round to 1. The
    // same step applied again below gives a second digit, so a solution of 4 ends with the values
    // {5, 6}.
    const int wrong = corner->solvedValue % 9 + 1;
    s.Fill(corner, {wrong}, 0);
    s.cube->CreateAllNumberNodeInstances();
    s.cube->ToggleErrorCellsForHighlighting();
    // Without flags set on all copies beforehand, the checks after the edit would prove nothing.
    for (PuzzleElement* copy : s.Copies(corner)) ASSERT_TRUE(copy->FlaggedForError());
    s.cube->selectElement(corner);

    s.cube->ToggleNumberForPuzzleElement(corner, wrong % 9 + 1, true, false);

    for (PuzzleElement* copy : s.Copies(corner)) {
        EXPECT_FALSE(copy->FlaggedForError());
        // Unlike the edit of an unflagged cell, this one leaves the plain face material on the
        // tiles although the cell is still selected.
        EXPECT_EQ(s.TileMaterial(copy), s.Material(FaceMaterial("Face", copy->side)));
        EXPECT_EQ(Values(copy), (std::vector<int>{wrong, wrong % 9 + 1}));
    }
}

TEST(CellEditing, WithoutASelectionTheSelectedCellOperationsDoNothing)
{
    PlayScene s;
    s.ButtonImage(3).color = kSentinel;
    // This form without a cell argument works on the selected cell, and there is none yet.
    s.cube->ToggleNumberForPuzzleElement(3, false, false);
    s.cube->RemoveAllNumbersFromSelectedElement(false);
    // A null cell stands for the selected one, so with no selection neither a flag nor the
    // button's picture may change.
    s.cube->TogglePencilFlagForPuzzleElement(true, nullptr, nullptr);
    // All 6 * 81 tiles are still empty; cells on edges and corners count once per copy.
    EXPECT_EQ(s.cube->GetEmptySpaces(), 486);
    EXPECT_EQ(s.GlyphNodeCount(), 0);
    EXPECT_EQ(s.ButtonImage(3).color, kSentinel);
    EXPECT_EQ(s.PencilPicture(), s.PencilOff());
}

TEST(CellEditing, EditingWorksWithoutACanvas)
{
    // Built without a canvas, so there are no buttons to repaint. Values, flags, glyphs and the
    // pencil mode must still change as usual.
    PlayScene s(false);
    ASSERT_EQ(s.cube->CanvasController(), nullptr);
    s.cube->selectElement(0, 0, 0);
    s.cube->ToggleNumberForPuzzleElement(5, false, false);
    s.cube->TogglePencilMode(true);
    // Turns the 5 entered in normal mode into a mark, which is why the copies end with the pencil
    // bit.
    s.cube->TogglePencilFlagForPuzzleElement(true, nullptr, nullptr);
    EXPECT_TRUE(s.cube->IsPencilMode());
    for (PuzzleElement* copy : s.Copies(s.Cell(0, 0, 0))) {
        EXPECT_EQ(Values(copy), std::vector<int>{5});
        EXPECT_EQ(copy->flag, PENCIL);
    }
    EXPECT_EQ(s.GlyphNodeCount(), 3);
}

TEST(CellEditing, PencilButtonShowsTheMode)
{
    PlayScene s;
    s.cube->selectElement(4, 4, 4);
    s.cube->ToggleNumberForPuzzleElement(6, false, false);
    EXPECT_EQ(s.PencilPicture(), s.PencilOff());
    s.cube->TogglePencilMode(true);
    EXPECT_TRUE(s.cube->IsPencilMode());
    EXPECT_EQ(s.PencilPicture(), s.PencilOn());
    // The argument is the state to set, not a request to flip it: a second true leaves the mode
    // on.
    s.cube->TogglePencilMode(true);
    EXPECT_EQ(s.PencilPicture(), s.PencilOn());
    // Digits already on the cube keep their style.
    EXPECT_EQ(s.Glyphs(s.Cell(4, 4, 4)).at(0).scale, 1.0f);
    EXPECT_EQ(s.Cell(4, 4, 4)->flag, 0);
    s.cube->TogglePencilMode(false);
    EXPECT_FALSE(s.cube->IsPencilMode());
    EXPECT_EQ(s.PencilPicture(), s.PencilOff());
    // The canvas alone does the same, and touches nothing else of the button.
    s.canvas->TogglePencilMode(true);
    EXPECT_EQ(s.PencilPicture(), s.PencilOn());
    EXPECT_TRUE(s.canvas->PencilButton->Get<host::UIButton>()->interactable);
}

// Goes both ways on one corner, first through the selection with a null cell and then with the
// cell given. Glyphs are restyled without growing in number.
TEST(CellEditing, PencilFlagTurnsASingleDigitIntoAMarkAndBackOnEveryCopy)
{
    PlayScene s;
    PuzzleElement* corner = s.Cell(5, 8, 0);
    s.Fill(corner, {5}, 0);
    s.cube->CreateAllNumberNodeInstances();
    s.cube->selectElement(corner);

    s.cube->TogglePencilFlagForPuzzleElement(true, nullptr, nullptr);
    EXPECT_EQ(s.PencilPicture(), s.PencilOn());
    for (PuzzleElement* copy : s.Copies(corner)) {
        EXPECT_EQ(copy->flag, PENCIL);
        const auto glyphs = s.Glyphs(copy);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_NEAR(glyphs[0].scale, 0.5f, 1e-6f);
        // A lone mark stands in the first half slot, not in the centre where a final digit goes.
        EXPECT_NEAR(glyphs[0].slot.x, -H, 1e-4f);
        EXPECT_EQ(glyphs[0].material, s.Material("TextPencil"));
    }
    EXPECT_EQ(s.GlyphNodeCount(), 3);

    s.cube->TogglePencilFlagForPuzzleElement(false, corner, nullptr);
    EXPECT_EQ(s.PencilPicture(), s.PencilOff());
    for (PuzzleElement* copy : s.Copies(corner)) {
        EXPECT_EQ(copy->flag, 0);
        const auto glyphs = s.Glyphs(copy);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_NEAR(glyphs[0].scale, 1.0f, 1e-6f);
        EXPECT_EQ(glyphs[0].material, s.Material("TextNormal"));
    }
    EXPECT_EQ(s.GlyphNodeCount(), 3);
}

// Switching the flag off works on a single value only. With two, the cell keeps its pencil bit and
// both marks, and the button goes on showing pencil mode.
TEST(CellEditing, PencilFlagLeavesSeveralMarksAsMarks)
{
    PlayScene s;
    PuzzleElement* edge = s.Cell(0, 8, 4);
    s.Fill(edge, {1, 2}, PENCIL);
    s.cube->CreateAllNumberNodeInstances();
    // Puts the button in its pencil picture first, so that the check below can tell that the
    // refused call did not change it.
    s.cube->TogglePencilMode(true);
    s.cube->TogglePencilFlagForPuzzleElement(false, edge, nullptr);
    EXPECT_EQ(s.PencilPicture(), s.PencilOn());
    for (PuzzleElement* copy : s.Copies(edge)) {
        EXPECT_EQ(copy->flag, PENCIL);
        EXPECT_EQ(s.Glyphs(copy).size(), 2u);
    }
    EXPECT_EQ(s.GlyphNodeCount(), 4);
}

}  // namespace
