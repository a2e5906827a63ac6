// play_zoom_test.cpp: zooming in on the cube with two fingers, the wheel and the + and - keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/raycast.h"
#include "solver/house_names.h"
#include "host/render_components.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

struct Playing {
    GameFolders folders;
    PlaySession s;
    explicit Playing(int w, int h, bool touchOnly = false)
        : s(w, h, [touchOnly](host::HeadlessHost& app) {
              if (touchOnly) app.SetMousePresent(false);
          })
    {
        const auto press = [&](const std::string& path) {
            if (!touchOnly) return s.Press(path.substr(path.rfind('/') + 1));
            const host::Vec2 p = host::ScreenRectOf(*s.Node(path)).Centre();
            s.App().AdvanceRealtime(1.0);
            s.App().SetTouch(host::TouchPhase::Began, p);
            s.Step();
            s.App().SetTouch(host::TouchPhase::Ended, p);
            s.Step();
            return true;
        };
        const std::string ls = w >= h ? "_LS" : "";
        EXPECT_TRUE(press("MenuCanvas/MainMenuPanel" + ls + "/NewGameButton"));
        EXPECT_TRUE(press("MenuCanvas/GameDifficultySelectionPanelv2" + ls + "/StartPuzzleButton"));
        EXPECT_TRUE(press("MenuCanvas/GameInstructionsPanel" + ls + "/InstructionsCloseButton"));
        EXPECT_TRUE(s.ShownPanels().empty());
    }
    float Zoom() const { return s.Find<ViewLayout>().ZoomFactor(); }
    float FieldOfView() { return s.Scene().mainCamera->Get<host::Camera>()->fieldOfView; }
};

PuzzleElement* SomeVisibleCell(PlaySession& s, const PuzzleElement* other = nullptr)
{
    for (int i = 0; i < 486; ++i) {
        PuzzleElement* c = s.CellAt(i);
        if (c != other && s.Visible(c) && (other == nullptr || glm::length(s.ScreenPointOf(c) - s.ScreenPointOf(other)) > 200))
            return c;
    }
    return nullptr;
}

// Two fingers come down on cells of the cube and move apart, then together: the zoom follows their
// distance, no cell is selected, the cube does not turn, no double tap is read and no button is pressed;
// with the fingers landing in one frame or one after the other, and lifted in either order.
TEST(PlayZoom, APinchZoomsAndNeverSelectsOrTurns)
{
    struct Case {
        const char* name;
        bool sameFrame;
        bool firstLiftedFirst;
    };
    for (const Case& c : {Case{"fingers one after the other", false, true}, Case{"fingers together", true, false}}) {
        SCOPED_TRACE(c.name);
        Playing g(1170, 2532, true);
        PlaySession& s = g.s;
        PuzzleElement* chosen = SomeVisibleCell(s);
        ASSERT_NE(chosen, nullptr);
        const host::Vec2 tap = s.ScreenPointOf(chosen);
        s.App().AdvanceRealtime(1.0);
        s.App().SetTouch(host::TouchPhase::Began, tap);
        s.Step();
        s.App().SetTouch(host::TouchPhase::Ended, tap);
        s.Step();
        ASSERT_EQ(s.cube->selectedElement, chosen);
        const host::Quat orientation = s.cube->GetNode().localRotation;
        const float fitted = g.FieldOfView();
        ASSERT_FLOAT_EQ(g.Zoom(), 1.0f);

        // Right after the tap (a second tap would make a double tap), on another cell.
        PuzzleElement* other = SomeVisibleCell(s, chosen);
        ASSERT_NE(other, nullptr);
        const host::Vec2 centre = s.ScreenPointOf(other);
        host::Vec2 a = centre - host::Vec2(60, 0), b = centre + host::Vec2(60, 0);
        s.App().SetTouch(host::TouchPhase::Began, a, 1);
        if (!c.sameFrame) s.Step();
        s.App().SetTouch(host::TouchPhase::Began, b, 2);
        s.Step();
        for (int i = 0; i < 10; ++i) {
            a.x -= 20;
            b.x += 20;
            s.App().SetTouch(host::TouchPhase::Moved, a, 1);
            s.App().SetTouch(host::TouchPhase::Moved, b, 2);
            s.Step();
        }
        const float apart = g.Zoom();
        EXPECT_GT(apart, 1.5f);
        EXPECT_LT(g.FieldOfView(), fitted);
        for (int i = 0; i < 4; ++i) {
            a.x += 20;
            b.x -= 20;
            s.App().SetTouch(host::TouchPhase::Moved, a, 1);
            s.App().SetTouch(host::TouchPhase::Moved, b, 2);
            s.Step();
        }
        EXPECT_LT(g.Zoom(), apart);
        EXPECT_GT(g.Zoom(), 1.0f);
        s.App().SetTouch(host::TouchPhase::Ended, c.firstLiftedFirst ? a : b, c.firstLiftedFirst ? 1 : 2);
        s.Step();
        s.App().SetTouch(host::TouchPhase::Ended, c.firstLiftedFirst ? b : a, c.firstLiftedFirst ? 2 : 1);
        s.Step(3);
        EXPECT_EQ(s.cube->selectedElement, chosen);
        EXPECT_EQ(s.cube->GetNode().localRotation, orientation);
        EXPECT_FALSE(s.game->IsAutoRotating());
        EXPECT_TRUE(s.ShownPanels().empty());
        EXPECT_FALSE(s.panels->IsMultiTouch());

        // The next tap is a tap again, and selects.
        s.App().AdvanceRealtime(1.0);
        const host::Vec2 next = s.ScreenPointOf(other);
        s.App().SetTouch(host::TouchPhase::Began, next, 3);
        s.Step();
        s.App().SetTouch(host::TouchPhase::Ended, next, 3);
        s.Step();
        EXPECT_EQ(s.cube->selectedElement, other);
    }
}

// A pinch that starts on a canvas button presses nothing.
TEST(PlayZoom, APinchOverAButtonPressesNothing)
{
    Playing g(1170, 2532, true);
    PlaySession& s = g.s;
    const host::Vec2 menu = host::ScreenRectOf(*s.Node("PuzzleCanvas/PuzzleCanvasButtons/MenuButton")).Centre();
    host::Vec2 a = menu, b = menu + host::Vec2(0, 300);
    s.App().SetTouch(host::TouchPhase::Began, a, 1);
    s.Step();
    s.App().SetTouch(host::TouchPhase::Began, b, 2);
    s.Step();
    b.y += 200;
    s.App().SetTouch(host::TouchPhase::Moved, b, 2);
    s.Step();
    s.App().SetTouch(host::TouchPhase::Ended, b, 2);
    s.App().SetTouch(host::TouchPhase::Ended, a, 1);
    s.Step(3);
    EXPECT_TRUE(s.ShownPanels().empty());
    EXPECT_GT(g.Zoom(), 1.0f);
}

// The wheel and the + and - keys zoom during play, between the fitted view and the largest zoom; over a
// menu they do nothing.
TEST(PlayZoom, TheWheelAndThePlusAndMinusKeysZoom)
{
    Playing g(1280, 800);
    PlaySession& s = g.s;
    const float fitted = g.FieldOfView();
    s.App().App().Input().MouseWheel(1);
    s.Step();
    EXPECT_NEAR(g.Zoom(), 1.15f, 1e-3f);
    EXPECT_LT(g.FieldOfView(), fitted);
    s.App().App().Input().MouseWheel(-1);
    s.Step();
    EXPECT_NEAR(g.Zoom(), 1.0f, 1e-4f);
    EXPECT_NEAR(g.FieldOfView(), fitted, 1e-3f);
    // Out beyond the fitted view, and in beyond the largest zoom, stops there.
    s.App().App().Input().MouseWheel(-5);
    s.Step();
    EXPECT_FLOAT_EQ(g.Zoom(), 1.0f);
    s.App().App().Input().MouseWheel(100);
    s.Step();
    EXPECT_FLOAT_EQ(g.Zoom(), s.Find<ViewLayout>().LargestZoomFactor());
    EXPECT_GT(s.Find<ViewLayout>().LargestZoomFactor(), 1.3f);
    ASSERT_TRUE(s.App().PressKey("Minus"));
    s.Step();
    EXPECT_NEAR(g.Zoom(), s.Find<ViewLayout>().LargestZoomFactor() / 1.25f, 1e-3f);
    ASSERT_TRUE(s.App().PressKey("Plus"));
    s.Step();
    EXPECT_NEAR(g.Zoom(), s.Find<ViewLayout>().LargestZoomFactor(), 1e-3f);
    // Shift and = (the + of most keyboards) zoom as well.
    ASSERT_TRUE(s.App().PressKey("Minus"));
    ASSERT_TRUE(s.App().PressKey("Shift+Plus"));
    s.Step();
    EXPECT_NEAR(g.Zoom(), s.Find<ViewLayout>().LargestZoomFactor(), 1e-3f);

    ASSERT_TRUE(s.Press("MenuButton"));
    const float before = g.Zoom();
    s.App().App().Input().MouseWheel(-3);
    ASSERT_TRUE(s.App().PressKey("Minus"));
    s.Step();
    EXPECT_FLOAT_EQ(g.Zoom(), before);
}

// On a 390x844 phone (3 device pixels per CSS pixel) the largest zoom shows a face turned to the front
// with cells of at least 38 CSS pixels, measured between the projected corners of its tiles, and the
// face stays within the screen's width.
TEST(PlayZoom, TheLargestZoomShowsCellsOfAtLeast38CssPixelsOnAPhone)
{
    Playing g(1170, 2532);
    PlaySession& s = g.s;
    s.BringFaceToFront(0);
    s.App().App().Input().MouseWheel(100);
    s.Step();
    ASSERT_FLOAT_EQ(g.Zoom(), s.Find<ViewLayout>().LargestZoomFactor());
    float smallest = 1e9f, left = 1e9f, right = -1e9f;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            const host::Node* tile = s.Cell(0, x, y)->elementBackground.Get();
            const host::Mat4 world = tile->WorldMatrix();
            host::Vec2 corners[4];
            int k = 0;
            for (host::Vec2 c : {host::Vec2(-0.5f, -0.5f), host::Vec2(0.5f, -0.5f), host::Vec2(0.5f, 0.5f), host::Vec2(-0.5f, 0.5f)}) {
                const auto p = host::WorldToScreenPoint(s.Scene(), *s.Scene().mainCamera,
                                                        host::Vec3(world * host::Vec4(c, 0.0f, 1.0f)));
                ASSERT_TRUE(p.has_value());
                corners[k++] = *p;
                left = std::min(left, p->x);
                right = std::max(right, p->x);
            }
            for (int e = 0; e < 4; ++e) smallest = std::min(smallest, glm::length(corners[e] - corners[(e + 1) % 4]));
        }
    }
    const float css = smallest / 3.0f;
    std::printf("largest zoom on 390x844: zoom %.2f, smallest cell side %.1f CSS px, face %.0f of 390 CSS px\n",
                g.Zoom(), css, (right - left) / 3.0f);
    EXPECT_GE(css, 38.0f);
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, 1170.0f);
}

// The zoom carries over a turn of the phone in proportion: the largest zoom stays the largest, none
// stays none, half way stays half way.
// Zoomed in, an explained step still shows the face it speaks of clear of its panel; the zoom comes back
// when the panel closes.
TEST(PlayZoom, AnExplainedStepShowsItsFaceClearOfThePanelWhateverTheZoom)
{
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1170, 2532}, {2532, 1170}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Playing g(w, h);
        PlaySession& s = g.s;
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(s.App().PressKey("Plus"));
        s.Step();
        ASSERT_GT(g.Zoom(), 1.3f);
        const float zoomedIn = g.FieldOfView();
        ASSERT_TRUE(s.Press("ExplainStepButton"));
        s.SettleRotation();
        s.Step(3);
        const std::string panelPath = std::string("PuzzleCanvas/StepPanel") + (w >= h ? "_LS" : "");
        ASSERT_TRUE(s.Active(panelPath));
        const host::Rect panel = host::ScreenRectOf(*s.Node(panelPath));
        const int face = puzzle::LabelOfHouse(s.Find<ExplainedSteps>().ExplainedStep()->houses.front()).face;
        for (int i = face * 81; i < face * 81 + 81; ++i) {
            const PuzzleElement* c = s.CellAt(i);
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f}) {
                    const host::Vec2 p = s.App().ScreenPointOf(c->elementBackground->WorldPosition() + host::Vec3(dx, dy, 0.0f));
                    EXPECT_FALSE(p.x > panel.x && p.x < panel.x + panel.width && p.y > panel.y && p.y < panel.y + panel.height)
                        << "cell " << i << " lies under the panel";
                }
        }
        ASSERT_TRUE(s.Press("StepCloseButton"));
        s.Step(3);
        EXPECT_NEAR(g.FieldOfView(), zoomedIn, 0.01f) << "the zoom is back";
    }
}

TEST(PlayZoom, TheZoomSurvivesATurnOfTheScreen)
{
    for (float notches : {0.0f, 3.0f, 100.0f}) {
        SCOPED_TRACE(notches);
        Playing g(1170, 2532);
        PlaySession& s = g.s;
        s.App().App().Input().MouseWheel(notches);
        s.Step();
        const float share = std::log(g.Zoom()) / std::log(s.Find<ViewLayout>().LargestZoomFactor());
        for (auto [w, h] : {std::pair{2532, 1170}, std::pair{1170, 2532}}) {
            s.App().SetScreenSize(w, h);
            s.Step();
            EXPECT_NEAR(std::log(g.Zoom()) / std::log(s.Find<ViewLayout>().LargestZoomFactor()), share, 1e-3f);
        }
    }
}

}  // namespace
