// play_screen_test.cpp: the camera fit, the landscape panels and buttons, and what lies where on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "host/render_components.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

float HorizontalFov(const host::Camera& c)
{
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(c.fieldOfView) * 0.5f) * c.aspect));
}

const host::Camera& CameraOf(PlaySession& s) { return *s.Scene().mainCamera->Get<host::Camera>(); }

// A view narrower than 36 degrees across is widened to exactly 36; a wider one keeps the scene's 30 degrees
// vertically.
TEST(PlayScreen, CameraShowsAtLeast36DegreesAcross)
{
    struct Case {
        int w, h;
        bool widened;
    };
    for (const Case& c : {Case{1080, 1920, true}, Case{1080, 1080, true}, Case{1536, 2048, true},
                          Case{1920, 1080, false}, Case{2560, 1080, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameFolders folders;
        PlaySession s(c.w, c.h);
        const host::Camera& camera = CameraOf(s);
        if (c.widened) {
            EXPECT_NEAR(HorizontalFov(camera), 36.0f, 1e-3f);
            EXPECT_GT(camera.fieldOfView, 30.0f);
        } else {
            EXPECT_FLOAT_EQ(camera.fieldOfView, 30.0f);
            EXPECT_GT(HorizontalFov(camera), 36.0f);
        }
    }
}

TEST(PlayScreen, SquareScreenPlaysWithTheLandscapePanelsAndButtons)
{
    GameFolders folders;
    PlaySession s(1080, 1080);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel_LS"});
    EXPECT_FALSE(s.Active("PuzzleCanvas/PuzzleCanvasButtons"));
    EXPECT_TRUE(s.Active("PuzzleCanvas/PuzzleCanvasButtons_LS"));
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel_LS/ContinuePuzzle"));

    ASSERT_TRUE(s.Press("NewGameButton"));
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel_LS", "GameDifficultySelectionPanelv2_LS"}));
    const std::string sub = "MenuCanvas/GameDifficultySelectionPanelv2_LS/GameDifficultyMenuBackgroundPanel/";
    ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,PUZZLELEFT"));
    EXPECT_EQ(s.Text(sub + "PuzzleNumberSelectedText"), "9999");
    ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,DIFFICULTYLEFT"));
    EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Expert");
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"GameInstructionsPanel_LS"});
    EXPECT_EQ(s.Title().substr(0, 16), "Hexalume- #9999\n");
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));

    // The buttons on screen are the ones that show the pencil mode and the selected cell's digits.
    const std::string pencil = "PuzzleCanvas/PuzzleCanvasButtons_LS/RightButtonColumn/PencilButton/EmbeddedImage";
    EXPECT_EQ(s.Node(pencil)->Get<host::UIImage>()->sprite, "pencil_off");
    ASSERT_TRUE(s.Press("PencilButton"));
    EXPECT_EQ(s.Node(pencil)->Get<host::UIImage>()->sprite, "pencil_on");
    ASSERT_TRUE(s.Press("PencilButton"));
    PuzzleElement* open = nullptr;
    for (int i = 0; i < 486 && open == nullptr; ++i) {
        if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) open = s.CellAt(i);
    }
    ASSERT_NE(open, nullptr);
    s.Enter(open, 6);
    const host::Color amber{1.0f, 0.769f, 0.272f, 1.0f};
    EXPECT_EQ(s.Node("PuzzleCanvas/PuzzleCanvasButtons_LS/RightButtonColumn/NumberButton6")->Get<host::UIImage>()->color,
              amber);

    ASSERT_TRUE(s.Press("MenuButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"InGameMenuPanel_LS"});
    ASSERT_TRUE(s.Press("ResetPuzzleButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"OkCancelDialogPanel_LS"});
    ASSERT_TRUE(s.Press("OkCancelCancelButton"));
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("ShowMistakesButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"ErrorCountPanel"});
}

bool Inside(const host::Rect& inner, const host::Rect& outer)
{
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Every element of the in-game canvas lies on the screen and outside the circle that the cube covers in any
// orientation, so a press on a button never also lands on a tile; every panel's box fits the screen.
TEST(PlayScreen, ButtonsAndTitleStayClearOfTheCubeAndPanelsFitTheScreen)
{
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {1170, 2532}, {1536, 2048}, {1080, 1080},
                                                       {1200, 1080}, {1920, 1080}, {1280, 720}, {2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameFolders folders;
        PlaySession s(w, h);
        const host::Camera& camera = CameraOf(s);
        const float distance = glm::length(s.Scene().mainCamera->WorldPosition());
        const float radius = 4.5f * std::sqrt(3.0f);
        const float tanRadius = std::tan(std::asin(radius / distance));
        const float pixels = tanRadius / std::tan(glm::radians(camera.fieldOfView) * 0.5f) * float(h) * 0.5f;
        const host::Vec2 centre(float(w) * 0.5f, float(h) * 0.5f);
        const host::Rect screen{0, 0, float(w), float(h)};
        int checked = 0;
        host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& rect) {
            if (host::CanvasOf(node) != s.Node("PuzzleCanvas")->Get<host::Canvas>()) return;
            if (node.Get<host::UIButton>() == nullptr && node.Name() != "TitleText") return;
            ++checked;
            EXPECT_TRUE(Inside(rect, screen)) << node.Name();
            const host::Vec2 nearest = glm::clamp(centre, host::Vec2(rect.x, rect.y),
                                                  host::Vec2(rect.x + rect.width, rect.y + rect.height));
            EXPECT_GT(glm::length(nearest - centre), pixels) << node.Name() << " reaches over the cube";
        });
        EXPECT_EQ(checked, 15);  // nine digits, clear, pencil, menu, undo, redo and the title
        for (const char* p : {"MainMenuPanel", "GameDifficultySelectionPanelv2", "InGameMenuPanel", "GameInstructionsPanel",
                              "OkCancelDialogPanel", "MessageBoxPanel", "SettingsPanel"}) {
            const std::string name = std::string(p) + (w >= h ? "_LS" : "");
            EXPECT_TRUE(Inside(host::ScreenRectOf(*s.Node("MenuCanvas/" + name + "/Box")), screen)) << name;
        }
        EXPECT_TRUE(Inside(host::ScreenRectOf(*s.Node("MenuCanvas/ErrorCountPanel/Box")), screen));
    }
}

}  // namespace

namespace {

// On a screen with insets and a notch the title and the button sets move into the safe area.
TEST(PlayScreen, EdgeElementsMoveIntoTheSafeArea)
{
    struct Case {
        int w, h;
        host::Rect safe;
        host::Rect cutout;
    };
    for (const Case& c : {Case{1080, 2340, {0, 90, 1080, 2160}, {470, 2250, 140, 90}},
                          Case{2340, 1080, {90, 0, 2160, 1080}, {0, 470, 90, 140}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameFolders folders;
        PlaySession s(c.w, c.h, [&](host::HeadlessHost& app) {
            app.GetScene().device.safeArea = c.safe;
            app.GetScene().device.cutouts = {c.cutout};
        });
        int checked = 0;
        host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& rect) {
            if (host::CanvasOf(node) != s.Node("PuzzleCanvas")->Get<host::Canvas>()) return;
            if (node.Get<host::UIButton>() == nullptr && node.Name() != "TitleText") return;
            ++checked;
            EXPECT_TRUE(Inside(rect, c.safe)) << node.Name();
        });
        EXPECT_EQ(checked, 15);  // nine digits, clear, pencil, menu, undo, redo and the title
    }
}

// A phone without a mouse: touches select cells and press the canvas buttons.
TEST(PlayScreen, TouchAloneSelectsCellsAndEntersDigits)
{
    GameFolders folders;
    PlaySession s(1080, 1920, [](host::HeadlessHost& app) { app.SetMousePresent(false); });
    const auto touch = [&](host::Vec2 p) {
        s.App().AdvanceRealtime(1.0);
        s.App().SetTouch(host::TouchPhase::Began, p);
        s.Step();
        s.App().SetTouch(host::TouchPhase::Ended, p);
        s.Step();
    };
    const auto centre = [&](const std::string& path) { return host::ScreenRectOf(*s.Node(path)).Centre(); };
    touch(centre("MenuCanvas/MainMenuPanel/NewGameButton"));
    touch(centre("MenuCanvas/GameDifficultySelectionPanelv2/StartPuzzleButton"));
    touch(centre("MenuCanvas/GameInstructionsPanel/InstructionsCloseButton"));
    ASSERT_TRUE(s.ShownPanels().empty());
    PuzzleElement* open = nullptr;
    for (int i = 0; i < 486 && open == nullptr; ++i) {
        if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) open = s.CellAt(i);
    }
    ASSERT_NE(open, nullptr);
    touch(s.ScreenPointOf(open));
    EXPECT_EQ(s.cube->selectedElement, open);
    touch(centre("PuzzleCanvas/PuzzleCanvasButtons/NumberButton4"));
    ASSERT_EQ(open->valueNodes.size(), 1u);
    EXPECT_EQ(open->valueNodes[0].value, 4);
}

}  // namespace
