// play_face_view_test.cpp: the face view: one press turns the selected cell's face to the player and
// zooms in on it, the same press or a turn of the cube goes back, and a turn of the phone keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/raycast.h"
#include "host/render_components.h"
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
    Playing(int w, int h) : s(w, h)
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
            EXPECT_FLOAT_EQ(g.View().ZoomFactor(), g.View().LargestZoomFactor());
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
            for (int x : {0, 8})
                for (int y : {0, 8}) {
                    const host::Vec2 p = s.ScreenPointOf(s.Cell(2, x, y));
                    EXPECT_TRUE(p.x > 0 && p.x < w && p.y > 0 && p.y < h) << "corner cell off the screen";
                }
        }

        ASSERT_TRUE(s.Press("FaceViewButton"));
        s.Step(2);
        EXPECT_FALSE(g.View().InFaceView());
        EXPECT_NEAR(g.View().ZoomFactor(), zoomBefore, 1e-3f);
        // Back at the whole cube the marks take their size from afar again, which face view had changed.
        EXPECT_FLOAT_EQ(nineScale(), nineScaleFromAfar);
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
        if (!stays) {
            EXPECT_FLOAT_EQ(g.View().ZoomFactor(), 1.0f);
        }
    }
}

}  // namespace
