// play_face_view_test.cpp: the face view: one press turns the selected cell's face to the player and
// zooms in on it, with the neighbouring faces' next lines beside its edges; the same press or a turn of the
// cube goes back, and a turn of the phone keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cube_view/cube_aids_view.h"
#include "cube_view/face_edge_strips.h"
#include "host/raycast.h"
#include "host/render_components.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

struct Phone {
    const char* name;
    int width, height;  // device pixels, upright
    float ratio;        // device pixels per CSS pixel
    float leastCell, leastMark;
};

struct Playing {
    GameFolders folders;
    PlaySession s;
    Playing(int w, int h, const std::function<void(host::HeadlessHost&)>& beforeStart = nullptr) : s(w, h, beforeStart)
    {
        EXPECT_TRUE(s.Press("NewGameButton"));
        EXPECT_TRUE(s.Press("StartPuzzleButton"));
        EXPECT_TRUE(s.Press("InstructionsCloseButton"));
        EXPECT_TRUE(s.ShownPanels().empty());
    }
    ViewLayout& View() { return s.Find<ViewLayout>(); }
};

host::Vec2 Project(PlaySession& s, host::Vec3 world)
{
    const auto p = host::WorldToScreenPoint(s.Scene(), *s.Scene().mainCamera, world);
    EXPECT_TRUE(p.has_value());
    return p.value_or(host::Vec2(0.0f));
}

// The smallest side of the face's tiles on the screen, from their projected corners.
float SmallestCellSide(PlaySession& s, int face)
{
    float smallest = 1e9f;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            const host::Mat4 world = s.Cell(face, x, y)->elementBackground->WorldMatrix();
            host::Vec2 corners[4];
            int k = 0;
            for (host::Vec2 c : {host::Vec2(-0.5f, -0.5f), host::Vec2(0.5f, -0.5f), host::Vec2(0.5f, 0.5f), host::Vec2(-0.5f, 0.5f)})
                corners[k++] = Project(s, host::Vec3(world * host::Vec4(c, 0.0f, 1.0f)));
            for (int e = 0; e < 4; ++e) smallest = std::min(smallest, glm::length(corners[e] - corners[(e + 1) % 4]));
        }
    }
    return smallest;
}

// The height on the screen of the cell's smallest mark: the digit's share of its character size, along the
// glyph's up axis, projected at both ends.
float SmallestMarkHeight(PlaySession& s, const PuzzleElement& cell)
{
    float smallest = 1e9f;
    for (const PuzzleValueWithNode& v : cell.valueNodes) {
        const host::Node* glyph = v.numberObj.Get();
        const host::TextMesh* mesh = glyph != nullptr ? glyph->Get<host::TextMesh>() : nullptr;
        if (mesh == nullptr) continue;
        const host::Mat4 world = glyph->WorldMatrix();
        const host::Vec3 up(world[1]);
        const host::Vec3 centre(world[3]);
        const float half = 0.5f * 0.63f * mesh->characterSize;
        smallest = std::min(smallest, glm::length(Project(s, centre + up * half) - Project(s, centre - up * half)));
    }
    return smallest;
}

// The on-screen corners of a quad node (a unit square in its own plane).
std::vector<host::Vec2> QuadCorners(PlaySession& s, const host::Node& quad)
{
    const host::Mat4 world = quad.WorldMatrix();
    std::vector<host::Vec2> corners;
    for (host::Vec2 c : {host::Vec2(-0.5f, -0.5f), host::Vec2(0.5f, -0.5f), host::Vec2(0.5f, 0.5f), host::Vec2(-0.5f, 0.5f)})
        corners.push_back(Project(s, host::Vec3(world * host::Vec4(c, 0.0f, 1.0f))));
    return corners;
}

// The height on the screen of a digit node's ink, as for the marks above.
float DigitHeight(PlaySession& s, const host::Node& glyph)
{
    const host::TextMesh* mesh = glyph.Get<host::TextMesh>();
    if (mesh == nullptr) return 0.0f;
    const host::Mat4 world = glyph.WorldMatrix();
    const host::Vec3 up(world[1]), centre(world[3]);
    const float half = 0.5f * 0.63f * mesh->characterSize;
    return glm::length(Project(s, centre + up * half) - Project(s, centre - up * half));
}

// What the strips measure on the screen, in device pixels: their cells' shorter and longer sides, their
// digits' height, and the box they and the face take together.
struct StripFigures {
    float depth = 1e9f, length = 1e9f, digit = 1e9f;
    int digits = 0;
    host::Vec2 low{1e9f}, high{-1e9f};
    bool clearOfFace = true;
};

StripFigures MeasureStrips(PlaySession& s, const FaceEdgeStrips& strips, int face)
{
    StripFigures f;
    host::Vec2 faceLow(1e9f), faceHigh(-1e9f);
    for (int x : {0, 8})
        for (int y : {0, 8})
            for (host::Vec2 p : QuadCorners(s, *s.Cell(face, x, y)->elementBackground)) {
                faceLow = glm::min(faceLow, p);
                faceHigh = glm::max(faceHigh, p);
            }
    for (const FaceEdgeStrips::Cell& c : strips.Cells()) {
        const std::vector<host::Vec2> corners = QuadCorners(s, *c.tile);
        const float a = glm::length(corners[1] - corners[0]), b = glm::length(corners[2] - corners[1]);
        f.depth = std::min(f.depth, std::min(a, b));
        f.length = std::min(f.length, std::max(a, b));
        host::Vec2 centre(0.0f);
        for (host::Vec2 p : corners) {
            f.low = glm::min(f.low, p);
            f.high = glm::max(f.high, p);
            centre += p * 0.25f;
        }
        // A strip lies outside the face: its cells' centres are beyond the face's box on one side.
        const bool inside = centre.x > faceLow.x && centre.x < faceHigh.x && centre.y > faceLow.y && centre.y < faceHigh.y;
        f.clearOfFace = f.clearOfFace && !inside;
        if (c.digit->ActiveSelf()) {
            f.digit = std::min(f.digit, DigitHeight(s, *c.digit));
            ++f.digits;
        }
    }
    return f;
}

// The drawn element of the in-game canvas (a button, image or text) whose box meets the box low..high on the
// screen, or an empty name when none does.
std::string CanvasElementOver(PlaySession& s, host::Vec2 low, host::Vec2 high)
{
    std::string found;
    const host::Node* canvas = s.Node("PuzzleCanvas");
    host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& r) {
        const bool drawn = node.Get<host::UIButton>() != nullptr || node.Get<host::UIImage>() != nullptr ||
                           node.Get<host::UIText>() != nullptr;
        if (!found.empty() || !drawn) return;
        bool onCanvas = false;
        for (const host::Node* n = &node; n != nullptr && !onCanvas; n = n->Parent()) onCanvas = n == canvas;
        if (onCanvas && r.x < high.x && r.x + r.width > low.x && r.y < high.y && r.y + r.height > low.y) found = node.Name();
    });
    return found;
}

float DegreesFromCamera(PlaySession& s, int face)
{
    const host::Vec3 toCamera = s.Scene().mainCamera->WorldPosition() - s.cube->GetNode().WorldPosition();
    return host::AngleBetween(s.WorldNormal(face), toCamera);
}

// Face view in, on both phones upright and then turned sideways and back, with cells of one to nine marks:
// the face looks at the camera, its cells and marks are at least the sizes asked of a phone,
// it lies within the screen, and the same button goes back to the whole cube at the zoom before.
TEST(PlayFaceView, TurnsTheFaceToThePlayerAndZoomsInAcrossATurnOfThePhone)
{
    for (const Phone& phone : {Phone{"390x844", 1170, 2532, 3.0f, 38.0f, 10.0f},
                               Phone{"360x640", 720, 1280, 2.0f, 35.0f, 9.0f}}) {
        SCOPED_TRACE(phone.name);
        Playing g(phone.width, phone.height);
        PlaySession& s = g.s;
        // Cells of face 2, none a given, with each count of marks that changes the layout.
        const std::vector<int> counts = {1, 4, 5, 7, 9};
        std::vector<PuzzleElement*> open;
        for (int i = 2 * 81; i < 3 * 81 && open.size() < counts.size(); ++i)
            if (s.CellAt(i)->isEmpty()) open.push_back(s.CellAt(i));
        ASSERT_EQ(open.size(), counts.size());
        s.BringFaceToFront(2);
        ASSERT_TRUE(s.Press("PencilButton"));
        for (size_t k = 0; k < counts.size(); ++k)
            for (int d = 1; d <= counts[k]; ++d) s.Enter(open[k], d);
        ASSERT_EQ(open.back()->valueNodes.size(), 9u);
        auto nineScale = [&] { return open.back()->valueNodes.front().numberObj->localScale.x; };
        const float nineScaleFromAfar = nineScale();
        // Back to a turned cube, zoomed in a little by the wheel: face view starts from any view.
        s.Drag(host::Vec2(phone.width * 0.5f, phone.height * 0.5f), host::Vec2(120, 80));
        s.App().App().Input().MouseWheel(1);
        s.Step();
        const float zoomBefore = g.View().ZoomFactor();
        ASSERT_GT(zoomBefore, 1.0f);
        s.cube->selectElement(open.back());

        ASSERT_TRUE(s.Press("FaceViewButton"));
        s.SettleRotation();
        s.Step(3);
        EXPECT_TRUE(g.View().InFaceView());
        EXPECT_GT(nineScale(), nineScaleFromAfar);
        for (auto [w, h] : {std::pair{phone.width, phone.height}, std::pair{phone.height, phone.width},
                            std::pair{phone.width, phone.height}}) {
            s.App().SetScreenSize(w, h);
            s.Step(3);
            const std::string where = std::string(phone.name) + (w > h ? " sideways" : " upright");
            SCOPED_TRACE(where);
            ASSERT_TRUE(g.View().InFaceView());
            EXPECT_FLOAT_EQ(g.View().ZoomFactor(), g.View().FaceViewZoomFactor());
            EXPECT_LT(DegreesFromCamera(s, 2), 0.5f);
            const float cell = SmallestCellSide(s, 2) / phone.ratio;
            std::printf("face view on %s: cell side %.1f CSS px, marks", where.c_str(), cell);
            for (size_t k = 0; k < counts.size(); ++k) {
                const float mark = SmallestMarkHeight(s, *open[k]) / phone.ratio;
                std::printf(" %.1f (%d in a cell)", mark, counts[k]);
                EXPECT_GE(mark, phone.leastMark) << counts[k] << " marks in a cell";
            }
            std::printf(" CSS px\n");
            EXPECT_GE(cell, phone.leastCell);
            // The neighbours' strips: on the screen, beside the face, their digits no smaller than the
            // smallest marks the face may have.
            const FaceEdgeStrips* strips = g.View().EdgeStrips();
            ASSERT_NE(strips, nullptr);
            ASSERT_EQ(strips->ShownFace(), 2);
            ASSERT_EQ(strips->Cells().size(), 36u);
            const StripFigures f = MeasureStrips(s, *strips, 2);
            std::printf("face view on %s: strip cells %.1f by %.1f CSS px, strip digits %.1f CSS px (%d shown), "
                        "face and strips %.0f by %.0f of %.0f by %.0f CSS px\n",
                        where.c_str(), f.length / phone.ratio, f.depth / phone.ratio, f.digit / phone.ratio, f.digits,
                        (f.high.x - f.low.x) / phone.ratio, (f.high.y - f.low.y) / phone.ratio, w / phone.ratio,
                        h / phone.ratio);
            EXPECT_GT(f.digits, 0);
            EXPECT_GE(f.digit / phone.ratio, phone.leastMark + 1.0f);
            EXPECT_GE(f.depth / phone.ratio, 14.0f);
            EXPECT_GE(f.length / phone.ratio, phone.leastCell - 2.0f);
            EXPECT_TRUE(f.clearOfFace);
            EXPECT_EQ(CanvasElementOver(s, f.low, f.high), "") << "the face and strips reach under it";
            EXPECT_GE(f.low.x, 0.0f);
            EXPECT_GE(f.low.y, 0.0f);
            EXPECT_LE(f.high.x, float(w));
            EXPECT_LE(f.high.y, float(h));
            for (int x : {0, 8})
                for (int y : {0, 8}) {
                    const host::Vec2 p = s.ScreenPointOf(s.Cell(2, x, y));
                    EXPECT_TRUE(p.x > 0 && p.x < w && p.y > 0 && p.y < h) << "corner cell off the screen";
                }
        }

        ASSERT_TRUE(s.Press("FaceViewButton"));
        s.Step(2);
        EXPECT_FALSE(g.View().InFaceView());
        EXPECT_EQ(g.View().EdgeStrips()->ShownFace(), -1);
        for (const FaceEdgeStrips::Cell& c : g.View().EdgeStrips()->Cells()) EXPECT_FALSE(c.tile->ActiveInHierarchy());
        EXPECT_NEAR(g.View().ZoomFactor(), zoomBefore, 1e-3f);
        // Back at the whole cube the marks take their size from afar again, which face view had changed.
        EXPECT_FLOAT_EQ(nineScale(), nineScaleFromAfar);
    }
}

// On phones with a notch and a home-indicator bar the face and its strips stay inside the safe area and fill
// its narrow side but for the margin: upright, turned sideways with the notch on the left, turned straight
// round to the notch on the right (on the second phone only the safe area changes), and upright again;
// leaving the face view and entering it again keeps it so.
TEST(PlayFaceView, TheFaceAndStripsStayInsideTheSafeArea)
{
    struct Screen {
        const char* name;
        int w, h;
        host::Rect safe;  // device pixels, origin at the bottom left
    };
    struct InsetPhone {
        const char* name;
        float ratio;         // device pixels per CSS pixel
        float leastCell;     // CSS pixels
        std::vector<Screen> turns;  // the first is the screen the game starts on
    };
    // 390x844 with a 47 CSS px notch and a 34 (upright) or 21 (sideways) CSS px home indicator, the sideways
    // notch inset on both sides as such phones report it; 360x640 with a 24 CSS px notch and, sideways, a 16
    // CSS px gesture bar, the notch inset on its own side only.
    const std::vector<InsetPhone> phones = {
        {"390x844", 3.0f, 34.0f,
         {{"upright", 1170, 2532, {0, 102, 1170, 2289}},
          {"sideways, notch left", 2532, 1170, {141, 63, 2250, 1107}},
          {"sideways, notch right", 2532, 1170, {141, 63, 2250, 1107}},
          {"upright again", 1170, 2532, {0, 102, 1170, 2289}}}},
        {"360x640", 2.0f, 30.0f,
         {{"upright", 720, 1280, {0, 0, 720, 1232}},
          {"sideways, notch left", 1280, 720, {48, 32, 1232, 688}},
          {"sideways, notch right", 1280, 720, {0, 32, 1232, 688}},
          {"upright again", 720, 1280, {0, 0, 720, 1232}}}},
    };
    for (const InsetPhone& phone : phones) {
        SCOPED_TRACE(phone.name);
        const Screen& first = phone.turns.front();
        Playing g(first.w, first.h, [&](host::HeadlessHost& app) { app.GetScene().device.safeArea = first.safe; });
        PlaySession& s = g.s;
        s.BringFaceToFront(3);
        s.cube->selectElement(s.Cell(3, 4, 4));
        ASSERT_TRUE(s.App().PressKey("F"));
        s.SettleRotation();
        s.Step(3);
        auto expectInside = [&](const Screen& screen) {
            ASSERT_TRUE(g.View().InFaceView());
            ASSERT_NE(g.View().EdgeStrips(), nullptr);
            ASSERT_EQ(g.View().EdgeStrips()->ShownFace(), 3);
            const StripFigures f = MeasureStrips(s, *g.View().EdgeStrips(), 3);
            const host::Rect& safe = screen.safe;
            EXPECT_GE(f.low.x, safe.x);
            EXPECT_GE(f.low.y, safe.y);
            EXPECT_LE(f.high.x, safe.x + safe.width);
            EXPECT_LE(f.high.y, safe.y + safe.height);
            EXPECT_EQ(CanvasElementOver(s, f.low, f.high), "") << "the face and strips reach under it";
            // Still as large as the room about the centre inside the safe area lets them be, or up to a canvas
            // element beside them.
            const float cx = float(screen.w) * 0.5f, cy = float(screen.h) * 0.5f;
            const float room = std::min({cx - safe.x, safe.x + safe.width - cx, cy - safe.y, safe.y + safe.height - cy});
            const host::Vec2 grow(0.03f * room);
            const bool fillsTheSafeArea = std::max(f.high.x - f.low.x, f.high.y - f.low.y) > 0.97f * 2.0f * room;
            EXPECT_TRUE(fillsTheSafeArea || CanvasElementOver(s, f.low - grow, f.high + grow) != "")
                << "the face and strips stop short of the safe area's edges";
            const float cell = SmallestCellSide(s, 3) / phone.ratio;
            std::printf("face view on %s %s with insets: cell side %.1f CSS px, face and strips %.0f by %.0f of a "
                        "safe area of %.0f by %.0f CSS px\n",
                        phone.name, screen.name, cell, (f.high.x - f.low.x) / phone.ratio,
                        (f.high.y - f.low.y) / phone.ratio, safe.width / phone.ratio, safe.height / phone.ratio);
            EXPECT_GE(cell, phone.leastCell);
        };
        // Out to the whole cube and in again.
        const auto outAndIn = [&] {
            ASSERT_TRUE(s.App().PressKey("F"));
            s.Step(3);
            ASSERT_FALSE(g.View().InFaceView());
            ASSERT_TRUE(s.App().PressKey("F"));
            s.SettleRotation();
            s.Step(3);
        };
        {
            SCOPED_TRACE(first.name);
            expectInside(first);
            ASSERT_NO_FATAL_FAILURE(outAndIn());
            expectInside(first);
        }
        for (size_t k = 1; k < phone.turns.size(); ++k) {
            const Screen& screen = phone.turns[k];
            SCOPED_TRACE(screen.name);
            s.App().SetScreenSize(screen.w, screen.h);
            s.Scene().device.safeArea = screen.safe;
            s.Step(3);
            expectInside(screen);
        }
        // Out and in again on the last screen.
        ASSERT_NO_FATAL_FAILURE(outAndIn());
        SCOPED_TRACE("in again");
        expectInside(phone.turns.back());
    }
}

// A drag, the arrow keys or a double tap on another face leave the face view for the whole cube at the zoom
// before; a double tap on its own face and the zoom keys' absence keep it; the F key works as the button.
TEST(PlayFaceView, TurningTheCubeLeavesIt)
{
    enum class Turn { Drag, ArrowKey, DoubleTapOnSameFace };
    for (Turn turn : {Turn::Drag, Turn::ArrowKey, Turn::DoubleTapOnSameFace}) {
        SCOPED_TRACE(int(turn));
        Playing g(1170, 2532);
        PlaySession& s = g.s;
        s.BringFaceToFront(0);
        ASSERT_TRUE(s.App().PressKey("F"));
        s.SettleRotation();
        s.Step(3);
        ASSERT_TRUE(g.View().InFaceView());
        ASSERT_GT(g.View().ZoomFactor(), 1.0f);
        switch (turn) {
        case Turn::Drag:
            s.Drag(host::Vec2(585, 1266), host::Vec2(150, 0));
            break;
        case Turn::ArrowKey:
            s.App().KeyDown("ArrowLeft");
            s.Step(5);
            s.App().KeyUp("ArrowLeft");
            break;
        case Turn::DoubleTapOnSameFace:
            s.DoubleTapCell(s.Cell(0, 4, 4));
            s.SettleRotation();
            break;
        }
        s.Step(3);
        const bool stays = turn == Turn::DoubleTapOnSameFace;
        EXPECT_EQ(g.View().InFaceView(), stays);
        EXPECT_EQ(g.View().EdgeStrips()->ShownFace(), stays ? 0 : -1);
        if (!stays) {
            EXPECT_FLOAT_EQ(g.View().ZoomFactor(), 1.0f);
        }
    }
}

// On screens wider than a phone the face and its strips stop short of the title and the buttons beside them,
// and still fill most of the screen's height.
TEST(PlayFaceView, TheFaceAndStripsStayClearOfTheCanvasOnWideScreens)
{
    for (auto [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{800, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Playing g(w, h);
        PlaySession& s = g.s;
        s.BringFaceToFront(0);
        s.cube->selectElement(s.Cell(0, 4, 4));
        ASSERT_TRUE(s.App().PressKey("F"));
        s.SettleRotation();
        s.Step(3);
        ASSERT_TRUE(g.View().InFaceView());
        const StripFigures f = MeasureStrips(s, *g.View().EdgeStrips(), 0);
        EXPECT_EQ(CanvasElementOver(s, f.low, f.high), "") << "the face and strips reach under it";
        EXPECT_GT(f.high.y - f.low.y, 0.75f * float(std::min(w, h)));
        EXPECT_GE(f.low.x, 0.0f);
        EXPECT_GE(f.low.y, 0.0f);
        EXPECT_LE(f.high.x, float(w));
        EXPECT_LE(f.high.y, float(h));
    }
}

// The cell of `face` one step in from the cells it shares with face `from`'s edge cell (x, y) of an edge along
// the face's x direction or its y direction, found through
// the cube's table of shared cells (apart from the strips' own search by the cells' places).
const PuzzleElement* NextInOnNeighbour(PlaySession& s, int from, int x, int y, bool alongX, int face)
{
    // The copy of the edge cell on the neighbour, and the line of the neighbour it shares, told by the copy of
    // the edge's middle cell (a corner cell lies on two of the neighbour's edges).
    auto copyOn = [&](const PuzzleElement* cell) -> const PuzzleElement* {
        for (const PuzzleElement* c = s.cube->MappedElement(cell); c != nullptr && c != cell; c = s.cube->MappedElement(c))
            if (c->side == face) return c;
        return nullptr;
    };
    const PuzzleElement* middle = copyOn(s.Cell(from, alongX ? 4 : x, alongX ? y : 4));
    const PuzzleElement* copy = copyOn(s.Cell(from, x, y));
    if (middle == nullptr || copy == nullptr) return nullptr;
    const bool onColumn = middle->x == 0 || middle->x == 8;  // the shared line is a column of the neighbour
    if (onColumn) return s.Cell(face, middle->x == 0 ? 1 : 7, copy->y);
    return s.Cell(face, copy->x, middle->y == 0 ? 1 : 7);
}

// On every face the strips show, beside each edge and in the edge's order, the cells of the neighbour one
// step in from the shared cells, each with that cell's tile material and its placed digit (none for marks or
// an empty cell).
TEST(PlayFaceView, TheStripsShowTheNeighboursNextLinesOnEveryFace)
{
    Playing g(1170, 2532);
    PlaySession& s = g.s;
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        s.BringFaceToFront(face);
        s.cube->selectElement(s.Cell(face, 4, 4));
        ASSERT_TRUE(s.App().PressKey("F"));
        s.SettleRotation();
        s.Step(3);
        ASSERT_TRUE(g.View().InFaceView());
        const FaceEdgeStrips& strips = *g.View().EdgeStrips();
        ASSERT_EQ(strips.ShownFace(), face);
        ASSERT_EQ(strips.Cells().size(), 36u);
        // Top, bottom, left and right as the face is seen; nine cells along each.
        for (int edge = 0; edge < 4; ++edge)
            for (int k = 0; k < 9; ++k) {
                const int x = edge < 2 ? k : edge == 2 ? 0 : 8, y = edge < 2 ? (edge == 0 ? 0 : 8) : k;
                const FaceEdgeStrips::Cell& c = strips.Cells()[edge * 9 + k];
                ASSERT_NE(c.source, nullptr);
                EXPECT_EQ(c.source, NextInOnNeighbour(s, face, x, y, edge < 2, c.source->side)) << "edge " << edge << " cell " << k;
                EXPECT_NE(c.source->side, face);
                EXPECT_EQ(c.tile->Get<host::MeshRenderer>()->material, c.source->elementBackground->Get<host::MeshRenderer>()->material);
                const bool placed = (c.source->flag & PuzzleGrid::FLAGS::PENCIL) == 0 && c.source->valueNodes.size() == 1;
                EXPECT_EQ(c.digit->ActiveSelf(), placed);
                if (placed) {
                    EXPECT_EQ(c.digit->Get<host::TextMesh>()->text, std::to_string(c.source->valueNodes[0].value));
                }
            }
        // The strips stand beside the edges the player sees: the top strip above the face's top row.
        const host::Vec2 topStrip = Project(s, strips.Cells()[4].tile->WorldPosition());
        const host::Vec2 topRow = s.ScreenPointOf(s.Cell(face, 4, 0));
        EXPECT_GT(topStrip.y, topRow.y);  // screen y grows upward
        ASSERT_TRUE(s.App().PressKey("F"));
        s.Step(3);
        EXPECT_EQ(strips.ShownFace(), -1);
    }
}

// While the face view lasts the strips follow the neighbours' cells: an undone and redone digit on the
// neighbour, and the highlighted houses of a selected edge cell, which run on to the neighbour.
TEST(PlayFaceView, TheStripsFollowTheNeighboursCells)
{
    Playing g(1170, 2532);
    PlaySession& s = g.s;
    s.cube->aids.highlights = true;
    // An open cell of the top neighbour's line next to face 0, with its digit entered on that face.
    s.BringFaceToFront(0);
    s.cube->selectElement(s.Cell(0, 4, 4));
    ASSERT_TRUE(s.App().PressKey("F"));
    s.SettleRotation();
    s.Step(3);
    const FaceEdgeStrips& strips = *g.View().EdgeStrips();
    int open = -1;
    for (int k = 0; k < 9 && open < 0; ++k)
        if (strips.Cells()[k].source->isEmpty()) open = k;
    ASSERT_GE(open, 0) << "no open cell next to the top edge";
    const PuzzleElement* source = strips.Cells()[open].source;
    ASSERT_TRUE(s.App().PressKey("F"));
    s.Step(2);
    s.BringFaceToFront(source->side);
    s.Enter(source, source->solvedValue);
    s.BringFaceToFront(0);
    s.cube->selectElement(s.Cell(0, 4, 4));
    ASSERT_TRUE(s.App().PressKey("F"));
    s.SettleRotation();
    s.Step(3);
    const host::Node& digit = *strips.Cells()[open].digit;
    ASSERT_TRUE(digit.ActiveSelf());
    EXPECT_EQ(digit.Get<host::TextMesh>()->text, std::to_string(source->solvedValue));
    ASSERT_TRUE(s.Press("UndoButton"));
    s.Step(2);
    ASSERT_TRUE(g.View().InFaceView());
    EXPECT_FALSE(digit.ActiveSelf());
    ASSERT_TRUE(s.Press("RedoButton"));
    s.Step(2);
    EXPECT_TRUE(digit.ActiveSelf());

    // The top edge cell above the open one's column: its column runs on through the neighbour, so the strip
    // cell takes the house tint, and the strip cells off its houses do not.
    s.TapCell(s.Cell(0, open, 0));
    s.Step(2);
    ASSERT_TRUE(g.View().InFaceView());
    const CubeAidsView& aids = s.cube->AidsView();
    const FaceEdgeStrips::Cell& same = strips.Cells()[open];
    const host::MaterialRef& tint = same.tile->Get<host::MeshRenderer>()->material;
    EXPECT_TRUE(tint == aids.HouseMaterial(same.source->side, false) || tint == aids.SameDigitMaterial(same.source->side, false));
    const FaceEdgeStrips::Cell& far = strips.Cells()[9 + 4];  // the bottom strip's middle
    EXPECT_EQ(far.tile->Get<host::MeshRenderer>()->material, far.source->elementBackground->Get<host::MeshRenderer>()->material);
    EXPECT_NE(far.tile->Get<host::MeshRenderer>()->material, aids.HouseMaterial(far.source->side, far.source->isHint()));
}

}  // namespace
