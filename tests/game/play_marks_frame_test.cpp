// play_marks_frame_test.cpp: the pencil marks of a selected cell, drawn with the game's font, lie inside the
// selection frame and touch none of its bars nor each other, in fixed places and in entry order, for every
// count of marks, at the usual size and with larger text; a final digit likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/render/text_layout.h"
#include "host/scene.h"
#include "model/cube_houses.h"
#include "tests/game/game_fonts.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// A box in the tile's plane, in the tile's own units (the cell is -0.5..0.5 each way).
struct Box {
    float x0, y0, x1, y1;
};

// The points' box in the tile's frame.
Box InTile(const host::Node& tile, const host::Mat4& toWorld, const std::vector<host::Vec2>& points)
{
    const host::Mat4 toTile = glm::inverse(tile.WorldMatrix()) * toWorld;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const host::Vec2& p : points) {
        const host::Vec4 q = toTile * host::Vec4(p.x, p.y, 0.0f, 1.0f);
        b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    }
    return b;
}

// The outline of a digit as the scene's text drawing places it: the line centred on the node, its block of
// ascent and descent centred in height, the glyph's distance padding left out.
Box DigitInTile(const host::Node& tile, const host::Node& glyph)
{
    using namespace host::render;
    const auto* mesh = glyph.Get<host::TextMesh>();
    FontAtlas& atlas = play_test::GameFonts();
    const FontStyle style = mesh->bold ? FontStyle::Bold : FontStyle::Regular;
    const FontMetrics& fm = atlas.Metrics(style);
    const TextLayout layout = LayoutText(atlas, style, mesh->text, 0, host::TextAlign::Centre, fm.LineHeight());
    EXPECT_EQ(layout.glyphs.size(), 1u);
    const PlacedGlyph& pg = layout.glyphs.front();
    const float scale = mesh->characterSize / fm.LineHeight();
    const float shift = -(fm.ascent + fm.descent) * 0.5f;
    const float pad = float(FontAtlas::kPadding) / FontAtlas::kPixelsPerEm;
    const Glyph& g = *pg.glyph;
    const host::Vec2 lo{(pg.x + g.left + pad) * scale, (g.bottom + pad + shift) * scale};
    const host::Vec2 hi{(pg.x + g.right - pad) * scale, (g.top - pad + shift) * scale};
    return InTile(tile, glyph.WorldMatrix(), {lo, hi, {lo.x, hi.y}, {hi.x, lo.y}});
}

float Gap(const Box& a, const Box& b)
{
    const float dx = std::max(b.x0 - a.x1, a.x0 - b.x1), dy = std::max(b.y0 - a.y1, a.y0 - b.y1);
    return std::max(dx, dy);  // negative: they overlap
}

TEST(PlayMarksFrame, EveryMarkOfTheSelectedCellLiesInsideItsFrame)
{
    const std::vector<std::vector<int>> markSets = {{5}, {1, 9}, {7, 2, 5}, {1, 3, 7, 9}, {2, 4, 6, 8},
                                                    {1, 2, 3, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // From afar and close up (as the face view draws them), where the frame is thinner and marks in thirds
    // larger; at the usual size and with larger text, where the marks grow as far as the frame allows.
    struct Look {
        bool fixed, closeUp, larger;
    };
    std::map<std::pair<int, bool>, float> markHeights;  // by count of marks and larger text, from afar in entry order
    for (const Look look : {Look{true, false, false}, Look{false, false, false}, Look{true, true, false},
                            Look{false, true, false}, Look{true, false, true}, Look{false, false, true},
                            Look{true, true, true}, Look{false, true, true}}) {
        const auto [fixed, closeUp, larger] = look;
        GameFolders folders;
        PlaySession s(1080, 1920);
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        s.Press("InstructionsCloseButton");
        s.cube->aids.fixedPencilSlots = fixed;
        s.cube->SetCloseUpMarks(closeUp);
        s.cube->SetLargerDigits(larger);
        // Open cells the player sees, one for each set of marks, taken from the seen faces in turn so that
        // each face's axes and font offset are used.
        // An edge or corner cell is one place seen on two or three faces: each place is taken once.
        std::vector<std::vector<int>> byFace(6);
        for (int i = 0; i < 486; ++i)
            if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) byFace[s.CellAt(i)->side].push_back(i);
        std::vector<PuzzleElement*> open;
        std::set<int> places;
        for (size_t round = 0; open.size() < markSets.size() && round < 81; ++round)
            for (const auto& cells : byFace)
                if (round < cells.size() && open.size() < markSets.size() &&
                    places.insert(cube::Houses().position[cells[round]]).second)
                    open.push_back(s.CellAt(cells[round]));
        ASSERT_EQ(open.size(), markSets.size());
        ASSERT_TRUE(s.Press("PencilButton"));
        for (size_t k = 0; k < markSets.size(); ++k) {
            PuzzleElement* cell = open[k];
            for (int d : markSets[k]) s.Enter(cell, d);
            s.Step(2);
            SCOPED_TRACE(std::string(closeUp ? "close up, " : "from afar, ") + (fixed ? "fixed places, " : "entry order, ") +
                         (larger ? "larger text, " : "") + std::to_string(markSets[k].size()) + " marks on face " +
                         std::to_string(cell->side));
            ASSERT_EQ(cell->valueNodes.size(), markSets[k].size());
            const host::Node& tile = *cell->elementBackground;
            const host::Node* frame = tile.Find("SelectionOutline");
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(frame->ActiveSelf());
            std::vector<Box> bars;
            for (const auto& bar : frame->Children())
                bars.push_back(InTile(tile, bar->WorldMatrix(), {{-0.5f, -0.5f}, {0.5f, 0.5f}}));
            ASSERT_EQ(bars.size(), 4u);
            std::vector<Box> marks;
            for (const PuzzleValueWithNode& v : cell->valueNodes) {
                const Box digit = DigitInTile(tile, *v.numberObj);
                for (const Box& bar : bars) EXPECT_GE(Gap(digit, bar), 0.01f) << "mark " << v.value << " under the frame";
                EXPECT_GE(digit.x0, -0.5f);
                EXPECT_LE(digit.x1, 0.5f);
                for (const Box& other : marks) EXPECT_GT(Gap(digit, other), 0.0f) << "mark " << v.value << " on another";
                marks.push_back(digit);
            }
            if (!fixed && !closeUp) markHeights[{int(marks.size()), larger}] = marks.front().y1 - marks.front().y0;
        }
    }
    // Larger text draws the marks from afar clearly larger.
    for (const std::vector<int>& set : markSets) {
        const int n = int(set.size());
        const float growth = markHeights[{n, true}] / markHeights[{n, false}];
        std::printf("%d marks from afar: %.3f cell high, %.3f with larger text (%.2f times)\n", n, markHeights[{n, false}],
                    markHeights[{n, true}], growth);
        EXPECT_GE(growth, 1.15f) << n << " marks";
    }
}

// A cell's final digit, usual and larger, stands inside the selected cell's frame, clear of its bars.
TEST(PlayMarksFrame, AFinalDigitLiesInsideTheFrameAndGrowsWithLargerText)
{
    float heights[2] = {0, 0};
    for (bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "larger text" : "usual text");
        GameFolders folders;
        PlaySession s(1080, 1920);
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        s.Press("InstructionsCloseButton");
        s.cube->SetLargerDigits(larger);
        PuzzleElement* open = nullptr;
        for (int i = 0; i < 486 && open == nullptr; ++i)
            if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) open = s.CellAt(i);
        ASSERT_NE(open, nullptr);
        s.Enter(open, 8);
        s.Step(2);
        ASSERT_EQ(open->valueNodes.size(), 1u);
        const host::Node& tile = *open->elementBackground;
        const Box digit = DigitInTile(tile, *open->valueNodes[0].numberObj);
        const host::Node* frame = tile.Find("SelectionOutline");
        ASSERT_NE(frame, nullptr);
        for (const auto& bar : frame->Children())
            EXPECT_GE(Gap(digit, InTile(tile, bar->WorldMatrix(), {{-0.5f, -0.5f}, {0.5f, 0.5f}})), 0.01f);
        heights[larger] = digit.y1 - digit.y0;
    }
    std::printf("a final digit: %.3f cell high, %.3f with larger text\n", heights[0], heights[1]);
    EXPECT_GE(heights[1], 1.15f * heights[0]);
}

}  // namespace
