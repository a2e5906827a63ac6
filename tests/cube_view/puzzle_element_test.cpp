// puzzle_element_test.cpp: cell content, correctness and mistake shares; the face's cell list.
#include <gtest/gtest.h>

#include "cube_view/puzzle_grid.h"
#include "host/render_components.h"
#include "host/scene.h"

namespace {

TEST(PuzzleElement, NewCellIsEmptyAndNeutral)
{
    PuzzleElement cell(2, 3, 1);
    EXPECT_TRUE(cell.isEmpty());
    EXPECT_FALSE(cell.isHint());
    // Having no value does not count as correct, but it does not count as a mistake either: the
    // error share stays 0.
    EXPECT_FALSE(cell.IsCorrect());
    EXPECT_EQ(cell.GetErrorContribution(), 0.0f);
    EXPECT_FALSE(cell.FlaggedForError());
}

TEST(PuzzleElement, CorrectnessIgnoresThePencilBit)
{
    PuzzleElement cell(4, 4, 0);
    cell.solvedValue = 5;
    cell.AddValue(5);
    EXPECT_TRUE(cell.IsCorrect());
    cell.flag = PuzzleGrid::FLAGS::PENCIL;
    EXPECT_TRUE(cell.IsCorrect());
    // The cell now holds 5 and 7. Containing the solution is not enough; a second value makes the
    // cell incorrect.
    cell.AddValue(7);
    EXPECT_FALSE(cell.IsCorrect());
}

TEST(PuzzleElement, ErrorShareDependsOnWhereTheCellLies)
{
    struct Case {
        int x, y;
        float share;
    };
    // A mistake is split over the copies of its position. Three corner shares of 0.3334 and two
    // edge shares of 0.5001 both add up to 1.0002, and an interior cell carries 1.001 alone, so
    // one wrong position comes to slightly over 1 wherever it lies.
    for (const Case c : {Case{0, 0, 0.3334f}, {8, 8, 0.3334f}, {0, 4, 0.5001f}, {4, 8, 0.5001f}, {4, 4, 1.001f}}) {
        PuzzleElement cell(c.x, c.y, 3);
        cell.solvedValue = 2;
        cell.AddValue(9);
        EXPECT_EQ(cell.GetErrorContribution(), c.share) << c.x << "," << c.y;
        cell.RemoveAllValues();
        cell.AddValue(2);
        EXPECT_EQ(cell.GetErrorContribution(), 0.0f);
    }
}

TEST(PuzzleElement, DuplicateValuesAreKeptAndRemovedOneAtATime)
{
    PuzzleElement cell(1, 1, 0);
    cell.AddValue(3);
    cell.AddValue(3);
    ASSERT_EQ(cell.valueNodes.size(), 2u);
    // Only one of the two threes is removed, so the value is still contained afterwards.
    cell.RemoveValue(3);
    EXPECT_EQ(cell.valueNodes.size(), 1u);
    EXPECT_TRUE(cell.ContainsValue(3));
    cell.RemoveValue(6);  // not held: nothing changes
    EXPECT_EQ(cell.valueNodes.size(), 1u);
}

TEST(PuzzleElement, ErrorMarkIsOnlySetOnWrongCellsAndClearedByNewContent)
{
    PuzzleElement cell(1, 1, 0);
    cell.solvedValue = 4;
    cell.ToggleForErrorHighlighting();
    EXPECT_FALSE(cell.FlaggedForError());  // empty
    cell.AddValue(4);
    cell.ToggleForErrorHighlighting();
    EXPECT_FALSE(cell.FlaggedForError());  // correct
    // The cell holds 4 and 8 and is wrong, so the toggle now takes effect. Adding the 1 below
    // leaves it wrong but still drops the mark, because any added value clears it.
    cell.AddValue(8);
    cell.ToggleForErrorHighlighting();
    EXPECT_TRUE(cell.FlaggedForError());
    cell.AddValue(1);
    EXPECT_FALSE(cell.FlaggedForError());
}

TEST(PuzzleElement, ClearEmptiesAHintAndDestroysItsGlyphs)
{
    host::Scene scene;
    PuzzleElement cell(0, 0, 0);
    cell.solvedValue = 6;
    cell.AddValue(6);
    cell.flag = PuzzleGrid::FLAGS::HINT;
    cell.valueNodes[0].numberObj = scene.Create("glyph");
    // The reference is copied before Clear, which empties valueNodes. It compares equal to nullptr
    // once its node is destroyed, which is how the test sees that the glyph is gone from the
    // scene.
    const host::NodeRef glyph = cell.valueNodes[0].numberObj;
    EXPECT_TRUE(cell.isHint());
    cell.Clear();
    EXPECT_TRUE(cell.isEmpty());
    EXPECT_EQ(cell.flag, 0);
    EXPECT_EQ(cell.solvedValue, 0);
    EXPECT_TRUE(glyph == nullptr);
}

TEST(PuzzleElement, MaterialGoesToEveryLiveGlyph)
{
    host::Scene scene;
    PuzzleElement cell(0, 0, 0);
    cell.AddValue(1);
    cell.AddValue(2);
    cell.valueNodes[0].numberObj = scene.Create("a");
    // Only the first entry gets a node and a renderer; the second keeps an empty reference, so one
    // call covers both situations.
    cell.valueNodes[0].numberObj->Add<host::MeshRenderer>();
    auto material = std::make_shared<host::Material>();
    cell.SetMaterialForNumbers(material);  // the second entry has no node and is skipped
    EXPECT_EQ(cell.valueNodes[0].numberObj->Get<host::MeshRenderer>()->material, material);
}

TEST(PuzzleElement, NormalsAndTheFaceList)
{
    EXPECT_EQ(PuzzleElement(0, 0, 4).GetNormal(), host::Vec3(0, 1, 0));
    // Side 7 is outside the six faces, numbered 0 to 5, and yields a zero vector.
    EXPECT_EQ(PuzzleElement(0, 0, 7).GetNormal(), host::Vec3(0, 0, 0));
    PuzzleGrid face(2);
    EXPECT_EQ(face.GetEmptySpaces(), 81);
    const PuzzleElement* middle = face.PuzzleElementList()[40];
    EXPECT_EQ(middle->x, 4);
    EXPECT_EQ(middle->y, 4);
    // The list runs through grid[x][y] with y fastest, so the index is 9 * x + y: 25 is
    // grid[2][7], and 40 above is the middle cell (4, 4).
    EXPECT_EQ(face.PuzzleElementList()[9 * 2 + 7], face.grid[2][7]);
    face.addValue(3, 5, 1);
    // One value in one cell lowers the count of empty cells from 81 to 80.
    EXPECT_EQ(face.GetEmptySpaces(), 80);
}

}  // namespace
