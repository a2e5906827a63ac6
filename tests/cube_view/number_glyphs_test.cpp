// number_glyphs_test.cpp: the digit nodes built for a cell: slots by entry order, sizes, materials, hint tiles.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/cube_view/mark_slots.h"
#include "tests/cube_view/play_scene.h"

namespace {

using testing_support::PlayScene;
constexpr int HINT = PuzzleGrid::FLAGS::HINT;
constexpr int PENCIL = PuzzleGrid::FLAGS::PENCIL;
const float T = 1.0f / 3.0f;
constexpr float H = mark_slots::kHalf, N = mark_slots::kThird;

// Values and flag go in; scale, slots and material are what the glyphs must have. slots[i] belongs
// to values[i].
struct Layout {
    const char* name;
    std::vector<int> values;
    int flag;
    float scale;
    std::vector<host::Vec2> slots;  // along the face's x (right) and y (down) from the cell centre
    const char* material;
};

TEST(NumberGlyphs, ValuesTakeSlotsInEntryOrder)
{
    // Slots fill column by column, top to bottom: of {7, 2, 5} the 7 goes upper left, the 2 lower
    // left and the 5 upper right. Two values are the exception and take a diagonal. The size
    // follows the number of values, with a lone mark also halved, while the material follows the
    // pencil bit alone, so {4, 5} without it is small but in TextNormal.
    const Layout layouts[] = {
        {"one final entry", {6}, 0, 1, {{0, 0}}, "TextNormal"},
        {"one pencil mark", {6}, PENCIL, 0.5f, {{-H, -H}}, "TextPencil"},
        {"two values, diagonal", {3, 1}, PENCIL, 0.5f, {{-H, -H}, {H, H}}, "TextPencil"},
        {"three in entry order", {7, 2, 5}, PENCIL, 0.5f, {{-H, -H}, {-H, H}, {H, -H}},
         "TextPencil"},
        {"four", {9, 8, 7, 6}, PENCIL, 0.5f,
         {{-H, -H}, {-H, H}, {H, -H}, {H, H}}, "TextPencil"},
        {"several values without the pencil bit", {4, 5}, 0, 0.5f, {{-H, -H}, {H, H}}, "TextNormal"},
        {"nine, column by column", {1, 2, 3, 4, 5, 6, 7, 8, 9}, PENCIL, T,
         {{-N, -N}, {-N, 0}, {-N, N}, {0, -N}, {0, 0}, {0, N}, {N, -N}, {N, 0}, {N, N}}, "TextPencil"},
    };
    // A cell of every face, so that each face's axes and font offset are used.
    const struct {
        // No coordinate is 0 or 8, so each of these cells has a single copy. The glyph count below
        // relies on that: nine values in six cells give 54 nodes.
        int face, x, y;
    } cells[] = {{0, 2, 3}, {1, 5, 6}, {2, 1, 1}, {3, 7, 2}, {4, 3, 5}, {5, 6, 4}};

    for (const Layout& l : layouts) {
        PlayScene s;
        for (const auto& c : cells) s.Fill(s.Cell(c.face, c.x, c.y), l.values, l.flag);
        s.cube->CreateAllNumberNodeInstances();
        EXPECT_EQ(s.GlyphNodeCount(), int(std::size(cells) * l.values.size())) << l.name;
        for (const auto& c : cells) {
            SCOPED_TRACE(std::string(l.name) + " on face " + std::to_string(c.face));
            const auto glyphs = s.Glyphs(s.Cell(c.face, c.x, c.y));
            // Ends the test on a mismatch before the loop indexes slots and values by glyph.
            ASSERT_EQ(glyphs.size(), l.slots.size());
            for (size_t i = 0; i < glyphs.size(); ++i) {
                EXPECT_EQ(glyphs[i].text, std::to_string(l.values[i]));
                EXPECT_NEAR(glyphs[i].slot.x, l.slots[i].x, 1e-4f) << "value " << i;
                // The offset is added to the slot by scale: 0.06 for a full digit, 0.03 for a
                // half-size mark and 0.02 for a third.
                EXPECT_NEAR(glyphs[i].slot.y, l.slots[i].y + mark_slots::Down(l.scale), 1e-4f) << "value " << i;
                EXPECT_NEAR(glyphs[i].slot.z, 0.01f, 1e-4f) << "value " << i;
                EXPECT_NEAR(glyphs[i].scale, l.scale, 1e-6f);
                EXPECT_EQ(glyphs[i].material, s.Material(l.material));
                EXPECT_TRUE(glyphs[i].facesLikeTile);
            }
        }
    }
}

TEST(NumberGlyphs, HintCellsGetTheHintTileOthersKeepTheirs)
{
    PlayScene s;
    PuzzleElement* emptyHint = s.Cell(3, 4, 4);
    PuzzleElement* hint = s.Cell(4, 0, 4);  // an edge: both copies are hints
    PuzzleElement* plain = s.Cell(1, 2, 2);
    // Flagged without a value: the tile must depend on the flag, not on there being a digit to
    // draw.
    emptyHint->flag = HINT;
    s.Fill(hint, {8}, HINT);
    s.Fill(plain, {3}, 0);
    // A new material that is none of the cube's own, so a tile still carrying it was certainly not
    // written by the build.
    const host::MaterialRef marker = std::make_shared<host::Material>();
    for (PuzzleElement* cell : {emptyHint, hint, plain}) cell->elementBackground->Get<host::MeshRenderer>()->material = marker;

    s.cube->CreateAllNumberNodeInstances();

    EXPECT_EQ(s.TileMaterial(emptyHint), s.Material("Hint3"));
    EXPECT_TRUE(s.Glyphs(emptyHint).empty());
    for (PuzzleElement* copy : s.Copies(hint)) {
        EXPECT_EQ(s.TileMaterial(copy), s.Material("Hint" + std::to_string(copy->side)));
        ASSERT_EQ(s.Glyphs(copy).size(), 1u);
        EXPECT_EQ(s.Glyphs(copy)[0].material, s.Material("TextNormal"));
    }
    // Building glyphs sets the tile of hint cells and leaves a plain cell's tile as it was.
    EXPECT_EQ(s.TileMaterial(plain), marker);
    // Two from the copies of the hint edge, one from the plain cell and none from the empty hint.
    EXPECT_EQ(s.GlyphNodeCount(), 3);
}

TEST(NumberGlyphs, DigitsOnATurnedCubeStandOnTheirCellsTurnedLikeTheirTiles)
{
    PlayScene s;
    host::Node& cubeNode = s.cube->GetNode();
    // Turned about two axes by angles that line up with nothing, so a glyph placed or turned along
    // world axes instead of the face's own would miss its slot.
    cubeNode.RotateAround(host::Vec3(0), {0, 1, 0}, 37);
    cubeNode.RotateAround(host::Vec3(0), {1, 0, 0}, -52);
    PuzzleElement* cell = s.Cell(4, 8, 0);
    s.Fill(cell, {2, 9}, PENCIL);
    s.cube->CreateAllNumberNodeInstances();

    for (PuzzleElement* copy : s.Copies(cell)) {
        SCOPED_TRACE("face " + std::to_string(copy->side));
        const auto glyphs = s.Glyphs(copy);
        ASSERT_EQ(glyphs.size(), 2u);
        // The same slot as on an unturned cube, because slots are measured along the face: the
        // second of two marks is at 0.214 across and 0.214 + 0.03 = 0.244 down.
        EXPECT_NEAR(glyphs[1].slot.x, H, 1e-4f);
        EXPECT_NEAR(glyphs[1].slot.y, H + mark_slots::Down(0.5f), 1e-4f);
        EXPECT_NEAR(glyphs[1].slot.z, 0.01f, 1e-4f);
        EXPECT_TRUE(glyphs[0].facesLikeTile);
        // In the scene the digit lies in front of its tile, along the tile's turned normal.
        const host::Node* glyph = copy->valueNodes[1].numberObj.Get();
        const host::Vec3 out = glyph->WorldPosition() - copy->elementBackground->WorldPosition();
        // The normal is given in the cube's own frame and has to be turned with it first. The mark
        // also stands off-centre within its tile, and the dot product drops that sideways part,
        // leaving the 0.01 lift.
        EXPECT_NEAR(glm::dot(out, cubeNode.TransformVector(copy->GetNormal())), 0.01f, 1e-4f);
    }
}

TEST(NumberGlyphs, TheTemplateKeepsTheLastDigitWritten)
{
    PlayScene s;
    // Asking for a digit writes it into the one shared template and returns that same node, so its
    // text lasts only until the next digit is built.
    const host::NodeRef digit = s.cube->GetNumberTemplate(4);
    EXPECT_EQ(digit, s.cube->templateNum1);
    EXPECT_EQ(digit->Get<host::TextMesh>()->text, "4");
    s.Fill(s.Cell(0, 4, 4), {6, 1}, PENCIL);
    s.cube->CreateAllNumberNodeInstances();
    EXPECT_EQ(s.cube->templateNum1->Get<host::TextMesh>()->text, "1");
    // Glyphs already built have their own text: the 6 is unchanged although the template has since
    // gone on to 1.
    EXPECT_EQ(s.Glyphs(s.Cell(0, 4, 4))[0].text, "6");
}

TEST(NumberGlyphs, ACellWithoutATileGetsNoGlyphsAndKeepsItsValues)
{
    PlayScene s;
    PuzzleElement* cell = s.Cell(2, 3, 3);
    // Removed before the build, which needs the tile to place its digits. Without one the entries
    // stay in the cell with null nodes.
    cell->elementBackground = nullptr;
    s.Fill(cell, {5, 6}, PENCIL);
    s.cube->CreateNodesForNumberValues(cell);
    EXPECT_EQ(cell->valueNodes.size(), 2u);
    for (const auto& entry : cell->valueNodes) EXPECT_FALSE(entry.numberObj);
    EXPECT_EQ(s.GlyphNodeCount(), 0);
}

}  // namespace
