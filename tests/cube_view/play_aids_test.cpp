// play_aids_test.cpp: the play aids on an interior, an edge and a corner cell, whose houses lie on one, two
// and three faces: highlights and the outline, conflicts, automatic pencil-mark removal, fixed pencil slots
// and the digits left.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cube_view/cube_aids_view.h"
#include "host/scene.h"
#include "host/ui.h"
#include "model/cube_topology.h"
#include "tests/cube_view/mark_slots.h"
#include "tests/cube_view/play_scene.h"

namespace {

using testing_support::PlayScene;

struct Case {
    const char* name;
    int face, x, y;
    size_t faces;  // faces the cell lies on
};

// A coordinate of 0 or 8 is on a face's border. At (4, 4) neither is, at (8, 4) only x is, and at
// (0, 0) both are, which gives one, two and three copies of the position.
const Case kCases[] = {
    {"interior", 2, 4, 4, 1},
    {"edge", 0, 8, 4, 2},
    {"corner", 0, 0, 0, 3},
};

int IndexOf(const PuzzleElement* c) { return cube::CellIndex(c->side, c->x, c->y); }

// Every cell that shares a row, a column or a box with a copy of `cell` on that copy's face, and all copies
// of those cells; worked out from the grid coordinates alone.
std::set<int> HouseCells(const PlayScene& s, const PuzzleElement* cell)
{
    // The result is a union over all copies. For the interior case at (4, 4) it has the 20 mates
    // on face 2 plus the second copies of the four border cells where its row and column end, 24
    // in all.
    std::set<int> out;
    for (const PuzzleElement* copy : s.Copies(cell)) {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                // Integer division gives the box number along each axis: x = 4 gives 1, the box of
                // columns 3 to 5.
                const bool sameBox = x / 3 == copy->x / 3 && y / 3 == copy->y / 3;
                if (x != copy->x && y != copy->y && !sameBox) continue;
                // A mate on a border is the same position as a cell on a neighbouring face, so its
                // copies go in too. This is how an interior cell's houses reach other faces.
                for (const PuzzleElement* mate : s.Copies(s.Cell(copy->side, x, y))) out.insert(IndexOf(mate));
            }
    }
    // The loops also add the cell itself, since it lies in its own row. The copies are erased only
    // after all of them are walked, as a later copy's pass would put an erased one back.
    for (const PuzzleElement* copy : s.Copies(cell)) out.erase(IndexOf(copy));
    return out;
}

// An interior cell of the copy's own box on the copy's face: a house-mate that lies on that face only.
PuzzleElement* BoxMateOn(const PlayScene& s, const PuzzleElement* copy)
{
    // x / 3 * 3 is the box's first column: x = 8 starts at 6 and x = 0 at 0. Limiting the mate to
    // 1 to 7 leaves at least four candidates even in a corner box, so the corner cell gets (1, 1)
    // and the edge cell at (8, 4) gets (6, 3).
    for (int x = copy->x / 3 * 3; x < copy->x / 3 * 3 + 3; ++x)
        for (int y = copy->y / 3 * 3; y < copy->y / 3 * 3 + 3; ++y)
            if (x >= 1 && x <= 7 && y >= 1 && y <= 7 && (x != copy->x || y != copy->y)) return s.Cell(copy->side, x, y);
    return nullptr;
}

// A cell far from every house of `cell`: on a face none of its copies lies on.
PuzzleElement* Stranger(const PlayScene& s, const PuzzleElement* cell)
{
    // Cells are tried in index order and the first match is returned. The match is an interior
    // cell, so it has no copy that could lie on one of the cell's own faces. A corner position
    // takes up three of the six faces, so some face is left to search.
    const std::set<int> houses = HouseCells(s, cell);
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < 81; ++i) {
            const cube::CellCoord c = cube::DecodeCell(face * 81 + i);
            PuzzleElement* e = s.Cell(c.face, c.x, c.y);
            bool near = houses.count(IndexOf(e)) > 0;
            for (const PuzzleElement* copy : s.Copies(cell)) near = near || copy == e || copy->side == e->side;
            if (!near && c.x >= 1 && c.x <= 7 && c.y >= 1 && c.y <= 7) return e;
        }
    return nullptr;
}

// GoogleTest builds a new fixture, and so a new scene, for each test. Cases looped over inside one
// test share that scene, so those tests either take their entries out again or build their own
// PlayScene per case.
class PlayAids : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Solutions must be in place before a test reads solvedValue, as the flashing and
        // digits-left tests do. Copies of a position get the same solution, so an entry is right
        // or wrong on all of its faces alike.
        s.AssignConsistentSolution();
        aids = &s.cube->AidsView();
    }
    // Enters through the editing code, as the digit buttons do, on every copy.
    void Put(PuzzleElement* c, int digit, bool pencil = false) { s.cube->ToggleNumberForPuzzleElement(c, digit, pencil, false); }
    // Tints, conflict cues and digit counts are read after this call. A test that changes a
    // setting or an entry draws again before it probes them.
    void Draw() { s.cube->RefreshAids(); }
    PuzzleElement* CellOf(const Case& c) const { return s.Cell(c.face, c.x, c.y); }

    // Declared before the pointer below, which refers to the aids view reached through this
    // scene's cube.
    PlayScene s;
    CubeAidsView* aids = nullptr;
};

TEST_F(PlayAids, HighlightsTintTheHousesOnEveryFaceOfTheCellAndOutlineItsCopies)
{
    s.cube->aids.highlights = true;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PuzzleElement* cell = CellOf(c);
        s.cube->selectElement(cell);
        Draw();
        const std::vector<PuzzleElement*> copies = s.Copies(cell);
        // Fatal, because the later checks rely on the case really lying on the stated number of
        // faces.
        ASSERT_EQ(copies.size(), c.faces);
        const std::set<int> houses = HouseCells(s, cell);
        std::set<int> tintedFaces;
        for (int i = 0; i < cube::kCells; ++i) {
            const cube::CellCoord at = cube::DecodeCell(i);
            PuzzleElement* e = s.Cell(at.face, at.x, at.y);
            // The selected position is tested first and gets the selection material on each copy.
            // House cells come second, and what remains must keep the plain material of its own
            // face, so all cells of the cube are checked.
            const bool isCopy = std::find(copies.begin(), copies.end(), e) != copies.end();
            if (isCopy) {
                EXPECT_EQ(s.TileMaterial(e), s.cube->selectedElementBackgroundMaterial);
                EXPECT_TRUE(aids->OutlineShown(e));
            } else if (houses.count(i) > 0) {
                EXPECT_EQ(s.TileMaterial(e), aids->HouseMaterial(e->side, false)) << "face " << at.face << " " << at.x << "," << at.y;
                tintedFaces.insert(at.face);
                EXPECT_FALSE(aids->OutlineShown(e));
            } else {
                EXPECT_EQ(s.TileMaterial(e), s.cube->normalBackGroundMaterials[at.face]) << "face " << at.face << " " << at.x << "," << at.y;
                EXPECT_FALSE(aids->OutlineShown(e));
            }
        }
        // Each face a copy lies on has the copy's whole row, column and box tinted: 20 cells around it.
        for (const PuzzleElement* copy : copies) {
            int around = 0;
            for (int i = copy->side * 81; i < copy->side * 81 + 81; ++i) around += houses.count(i) > 0 ? 1 : 0;
            // The row gives 8 cells, the column 8 more and the box another 4 outside both, which
            // makes 20. The copy itself is not counted, because HouseCells leaves the copies out.
            EXPECT_GE(around, 20) << "face " << copy->side;
        }
    }
}

TEST_F(PlayAids, TheSelectedDigitIsTintedOnTheWholeCubeAndItsPencilMarksStandOut)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new scene per case keeps the fives of one case from being tinted as the same digit in
        // the next.
        PlayScene fresh;
        fresh.cube->aids.highlights = true;
        PuzzleElement* cell = fresh.Cell(c.face, c.x, c.y);
        PuzzleElement* far = Stranger(fresh, cell);
        // Shares y with `far` on the same face, so selecting it later puts `far` in a house. The x
        // is 4, or 5 when `far` already stands at 4, so the two cells differ.
        PuzzleElement* marks = fresh.Cell(far->side, far->x == 4 ? 5 : 4, far->y);
        ASSERT_NE(far, nullptr);
        fresh.cube->ToggleNumberForPuzzleElement(cell, 5, false, false);
        fresh.cube->ToggleNumberForPuzzleElement(far, 5, false, false);
        // The 3 goes in before the 5, and glyphs and valueNodes follow the order of entry, so
        // index 0 is the 3 and index 1 the 5 in the checks below.
        fresh.cube->ToggleNumberForPuzzleElement(marks, 3, true, false);
        fresh.cube->ToggleNumberForPuzzleElement(marks, 5, true, false);
        fresh.cube->selectElement(cell);
        fresh.cube->RefreshAids();
        CubeAidsView& view = fresh.cube->AidsView();
        // `far` lies in no house of the selected cell, so only its equal digit can account for the
        // tint.
        EXPECT_EQ(fresh.TileMaterial(far), view.SameDigitMaterial(far->side, false));
        const auto glyphs = fresh.Glyphs(marks);
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_EQ(glyphs[0].material, fresh.cube->puzzleTextMaterial_Pencil);  // the 3
        EXPECT_EQ(glyphs[1].material, view.PencilHighlightMaterial());        // the 5
        EXPECT_TRUE(marks->valueNodes[1].numberObj->Get<host::TextMesh>()->bold);

        // Selecting elsewhere gives the marks their own look back.
        fresh.cube->selectElement(marks);
        fresh.cube->RefreshAids();
        EXPECT_EQ(fresh.Glyphs(marks)[1].material, fresh.cube->puzzleTextMaterial_Pencil);
        EXPECT_FALSE(marks->valueNodes[1].numberObj->Get<host::TextMesh>()->bold);
        // The marks' cell holds no digit: `far` is tinted only as part of its row, not as the same digit.
        EXPECT_EQ(fresh.TileMaterial(far), view.HouseMaterial(far->side, false));
    }
}

TEST_F(PlayAids, TheOutlineStaysWhileTheSelectedCellFlashes)
{
    PuzzleElement* corner = s.Cell(0, 0, 0);
    // Gives a digit from 1 to 9 that is not the solution: 4 becomes 5 and 9 wraps to 1. The entry
    // has to be wrong and in place before the errors are toggled, because an empty or correct cell
    // is not flagged.
    Put(corner, corner->solvedValue % 9 + 1);
    s.cube->selectElement(corner);
    s.cube->ToggleErrorCellsForHighlighting();
    s.cube->highlightErrors = true;
    s.app->StepFor(0.5f);
    for (PuzzleElement* copy : s.Copies(corner)) {
        EXPECT_EQ(s.TileMaterial(copy), s.cube->errorBackgroundMaterials[copy->side]);
        EXPECT_TRUE(aids->OutlineShown(copy));
        EXPECT_TRUE(aids->CueShown(copy)) << "a marked mistake carries the corner pattern besides its colour";
        // The node itself is checked besides the view's answer. ActiveInHierarchy also fails when
        // a parent is switched off, which would hide the outline even if its own state were on.
        const host::Node* outline = copy->elementBackground->Find("SelectionOutline");
        ASSERT_NE(outline, nullptr);
        EXPECT_TRUE(outline->ActiveInHierarchy());
    }
}

TEST_F(PlayAids, AConflictOnAnyFaceMarksBothCellsUntilTheClashGoes)
{
    s.cube->aids.conflicts = true;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PuzzleElement* cell = CellOf(c);
        for (const PuzzleElement* copy : s.Copies(cell)) {
            SCOPED_TRACE("house on face " + std::to_string(copy->side));
            // The mate lies on this copy's face alone, so the clash arises through that one face.
            // Repeating this for each copy shows that a clash on any of them reaches the whole
            // position.
            PuzzleElement* mate = BoxMateOn(s, copy);
            PuzzleElement* far = Stranger(s, cell);
            Put(cell, 7);
            Put(far, 7);
            Draw();
            // Two sevens on the cube are no conflict while they share no house. InConflict takes a
            // position number, not a cell index, so the index goes through the position table
            // first.
            EXPECT_FALSE(aids->InConflict(cube::BuildPositionTable()[IndexOf(cell)]));
            Put(mate, 7);
            Draw();
            // The clash is on one face, but every copy of the cell must show the cue and the
            // conflict text.
            for (PuzzleElement* e : s.Copies(cell)) {
                EXPECT_TRUE(aids->CueShown(e));
                EXPECT_EQ(s.Glyphs(e)[0].material, aids->ConflictTextMaterial());
            }
            EXPECT_TRUE(aids->CueShown(mate));
            EXPECT_EQ(s.Glyphs(mate)[0].material, aids->ConflictTextMaterial());
            EXPECT_FALSE(aids->CueShown(far));
            EXPECT_EQ(s.Glyphs(far)[0].material, s.cube->puzzleTextMaterial_Normal);

            Put(mate, 7);  // taken out again
            Draw();
            for (PuzzleElement* e : s.Copies(cell)) {
                EXPECT_FALSE(aids->CueShown(e));
                EXPECT_EQ(s.Glyphs(e)[0].material, s.cube->puzzleTextMaterial_Normal);
            }
            // Entering a digit that is already there removes it. Without these two lines the next
            // copy's pass would start by taking the sevens out instead of putting them in.
            Put(cell, 7);
            Put(far, 7);
        }
    }
}

TEST_F(PlayAids, ConflictsAreNotShownWhileTheSettingIsOff)
{
    PuzzleElement* cell = s.Cell(0, 0, 0);
    // (1, 1) is in the same box as (0, 0), so the two twos clash from the start. Only the setting
    // decides whether the cue appears, and turning it on needs a redraw but no new entry.
    PuzzleElement* mate = s.Cell(0, 1, 1);
    Put(cell, 2);
    Put(mate, 2);
    Draw();
    EXPECT_FALSE(aids->CueShown(cell));
    EXPECT_FALSE(aids->CueShown(mate));
    EXPECT_EQ(s.Glyphs(mate)[0].material, s.cube->puzzleTextMaterial_Normal);
    s.cube->aids.conflicts = true;
    Draw();
    EXPECT_TRUE(aids->CueShown(mate));
}

TEST_F(PlayAids, PlacingADigitTakesItsPencilMarksOutOfEveryHouseOnEveryFace)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayScene fresh;
        PuzzleElement* cell = fresh.Cell(c.face, c.x, c.y);
        std::vector<PuzzleElement*> mates;
        // One mate per copy, each on a different face: a corner cell gets three, so the removal
        // has to work on all three faces.
        for (const PuzzleElement* copy : fresh.Copies(cell)) mates.push_back(BoxMateOn(fresh, copy));
        PuzzleElement* far = Stranger(fresh, cell);
        for (PuzzleElement* m : mates) {
            fresh.cube->ToggleNumberForPuzzleElement(m, 6, true, false);
            fresh.cube->ToggleNumberForPuzzleElement(m, 4, true, false);
        }
        fresh.cube->ToggleNumberForPuzzleElement(far, 4, true, false);
        fresh.cube->ToggleNumberForPuzzleElement(cell, 4, false, false);
        // The marks go in first, then the digit, then the removal is asked for by its own call
        // with the cell and the digit placed.
        fresh.cube->RemovePencilMarksAround(cell, 4);
        for (PuzzleElement* m : mates) {
            // Of the marks 6 and 4 only the 4 goes. The glyph count is checked as well, so that
            // the drawn marks agree with the stored values.
            ASSERT_EQ(m->valueNodes.size(), 1u) << "face " << m->side;
            EXPECT_EQ(m->valueNodes[0].value, 6);
            EXPECT_EQ(fresh.Glyphs(m).size(), 1u);
        }
        EXPECT_TRUE(far->ContainsValue(4)) << "a mark outside the houses stays";
        // The digit just placed is in none of the cleared houses, so it must survive its own
        // removal pass.
        ASSERT_EQ(cell->valueNodes.size(), 1u);
        EXPECT_EQ(cell->valueNodes[0].value, 4);
    }
}

TEST_F(PlayAids, FinalEntriesInTheHousesAreNotTakenAway)
{
    PuzzleElement* cell = s.Cell(0, 0, 0);
    PuzzleElement* mate = s.Cell(0, 1, 1);
    // This 4 is a final entry, not a pencil mark. It clashes with the one placed next, yet the
    // removal must leave it alone.
    Put(mate, 4);
    Put(cell, 4);
    s.cube->RemovePencilMarksAround(cell, 4);
    ASSERT_EQ(mate->valueNodes.size(), 1u);
    EXPECT_EQ(mate->valueNodes[0].value, 4);
}

TEST_F(PlayAids, FixedSlotsGiveEachPencilMarkItsOwnPlaceOnEveryCopy)
{
    s.cube->aids.fixedPencilSlots = true;
    const float third = 1.0f / 3.0f;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PuzzleElement* cell = CellOf(c);
        // Entered out of numeric order on purpose of the check: glyphs come back as 7, 2, 5, while
        // each place depends on the digit and not on when it was entered.
        for (int v : {7, 2, 5}) Put(cell, v, true);
        for (PuzzleElement* copy : s.Copies(cell)) {
            const auto glyphs = s.Glyphs(copy);
            ASSERT_EQ(glyphs.size(), 3u);
            // 7 bottom left, 2 top middle, 5 in the centre; all at a third of the size.
            constexpr float n = mark_slots::kThird;
            // The digits checked here fit a three by three pad with column (d - 1) % 3 and row (d
            // - 1) / 3, y growing downwards. For 7 that is column 0, row 2, so (-n, n); for 2 it
            // is column 1, row 0, so (0, -n).
            const host::Vec2 expected[3] = {{-n, n}, {0, -n}, {0, 0}};
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(glyphs[i].slot.x, expected[i].x, 1e-4f) << glyphs[i].text;
                EXPECT_NEAR(glyphs[i].slot.y, expected[i].y + mark_slots::Down(third), 1e-4f) << glyphs[i].text;
                EXPECT_NEAR(glyphs[i].scale, third, 1e-5f);
            }
        }
        // Another mark, then one taken away: no mark moves.
        const auto before = s.Glyphs(cell);
        Put(cell, 9, true);
        Put(cell, 2, true);
        const auto after = s.Glyphs(cell);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[0].slot, before[0].slot);
        // With 2 gone the list is 7, 5, 9, so the 5 has moved from index 2 to index 1 while its
        // place on the tile stays the same. The 9 takes column 2, row 2, the bottom right.
        EXPECT_EQ(after[1].slot, before[2].slot);
        EXPECT_NEAR(after[2].slot.x, mark_slots::kThird, 1e-4f);
        EXPECT_NEAR(after[2].slot.y, mark_slots::kThird + mark_slots::Down(third), 1e-4f);
        for (int v : {7, 5, 9}) Put(cell, v, true);
        EXPECT_TRUE(cell->isEmpty());
    }
}

TEST_F(PlayAids, FixedSlotsLeaveAFinalEntryInTheMiddle)
{
    s.cube->aids.fixedPencilSlots = true;
    PuzzleElement* cell = s.Cell(0, 0, 0);
    Put(cell, 8);
    const auto glyphs = s.Glyphs(cell);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_NEAR(glyphs[0].slot.x, 0.0f, 1e-5f);
    // Full template size, against a third for a pencil mark in a fixed slot: the setting does not
    // touch final entries.
    EXPECT_FLOAT_EQ(glyphs[0].scale, 1.0f);
}

TEST_F(PlayAids, DigitsLeftCountPositionsNotCopiesAndDimWhenNoneIsLeft)
{
    const std::array<int, cube::kCells> positions = cube::BuildPositionTable();
    int total[10] = {};
    std::set<int> counted;
    // insert(...).second is true only the first time a position turns up, so the three copies of a
    // corner count once. The digit is position % 9 + 1, the same rule that gave the cells their
    // solutions.
    for (int i = 0; i < cube::kCells; ++i)
        if (counted.insert(positions[i]).second) ++total[positions[i] % 9 + 1];
    s.cube->aids.digitsLeft = true;
    Draw();
    auto shown = [&](int d) {
        // Buttons are stored from zero, so digit d is at index d - 1.
        return s.canvas->NumberButtons[d - 1]->Find("DigitsLeftText")->Get<host::UIText>()->text;
    };
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(shown(d), std::to_string(total[d]));

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PuzzleElement* cell = CellOf(c);
        const int d = cell->solvedValue;
        const int before = aids->DigitsLeft(d);
        Put(cell, d);
        Draw();
        EXPECT_EQ(aids->DigitsLeft(d), before - 1) << "one position, however many faces";
        EXPECT_EQ(shown(d), std::to_string(before - 1));
        // The second entry takes the digit out again, which lets the same digit go in as a pencil
        // mark. The last line of the loop removes that mark, so each case starts from an unfilled
        // cube.
        Put(cell, d);
        Put(cell, d, true);  // a pencil mark places nothing
        Draw();
        EXPECT_EQ(aids->DigitsLeft(d), before);
        Put(cell, d, true);
    }

    // Every position of digit 9 filled: its count reads 0 and its digit is dimmed.
    counted.clear();
    for (int i = 0; i < cube::kCells; ++i) {
        const cube::CellCoord c = cube::DecodeCell(i);
        // Put writes all copies at once, so each position is entered once; a second Put through
        // another copy would remove the 9 again. Position 8 is the first match, as 8 % 9 + 1 is 9.
        if (positions[i] % 9 + 1 == 9 && counted.insert(positions[i]).second) Put(s.Cell(c.face, c.x, c.y), 9);
    }
    Draw();
    EXPECT_EQ(shown(9), "0");
    const host::Color dim = s.canvas->NumberButtons[8]->Find("Digit")->Get<host::UIText>()->color;
    // Digit 8 still has positions left and serves as the contrast: its button must keep full
    // opacity.
    const host::Color lit = s.canvas->NumberButtons[7]->Find("Digit")->Get<host::UIText>()->color;
    EXPECT_LT(dim.a, 0.5f);
    EXPECT_FLOAT_EQ(lit.a, 1.0f);

    s.cube->aids.digitsLeft = false;
    Draw();
    EXPECT_EQ(shown(9), "");
}

TEST_F(PlayAids, HighlightsOffGiveTheEditingCodesOwnTiles)
{
    PuzzleElement* cell = s.Cell(0, 0, 0);
    s.cube->selectElement(cell);
    Draw();
    s.cube->aids.highlights = false;
    Draw();
    for (int i = 0; i < cube::kCells; ++i) {
        const cube::CellCoord at = cube::DecodeCell(i);
        PuzzleElement* e = s.Cell(at.face, at.x, at.y);
        // Index 0 is cell (0, 0) of face 0, the selected one, so an equal position number marks
        // its copies.
        const bool isCopy = cube::BuildPositionTable()[i] == cube::BuildPositionTable()[0];
        EXPECT_EQ(s.TileMaterial(e), isCopy ? s.cube->selectedElementBackgroundMaterial : s.cube->normalBackGroundMaterials[at.face]);
    }
    EXPECT_TRUE(aids->OutlineShown(cell)) << "the outline is the selected cell's own mark, with or without highlights";
}

}  // namespace
