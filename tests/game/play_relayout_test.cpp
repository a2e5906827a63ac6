// play_relayout_test.cpp: turning the phone and resizing the window in the middle of a game lays the
// screen out as start-up would for the new size and keeps everything the player was doing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/raycast.h"
#include "host/render_components.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

bool Inside(const host::Rect& inner, const host::Rect& outer)
{
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// What a layout made at start-up for the screen's present size guarantees: the button set of the
// screen's shape, every button and the title on the screen and clear of the ball the cube turns in, the
// cube's ball on the screen, the shown menu boxes on the screen.
void ExpectLaidOutForScreen(PlaySession& s)
{
    const host::Device& device = s.Scene().device;
    const int w = device.width, h = device.height;
    const bool landscape = w >= h;
    EXPECT_EQ(s.Active("PuzzleCanvas/PuzzleCanvasButtons_LS"), landscape);
    EXPECT_EQ(s.Active("PuzzleCanvas/PuzzleCanvasButtons"), !landscape);
    const host::Camera& camera = *s.Scene().mainCamera->Get<host::Camera>();
    EXPECT_FLOAT_EQ(camera.aspect, float(w) / float(h));
    const float distance = glm::length(s.Scene().mainCamera->WorldPosition());
    const float tanRadius = std::tan(std::asin(4.5f * std::sqrt(3.0f) / distance));
    const float ball = tanRadius / std::tan(glm::radians(camera.fieldOfView) * 0.5f) * float(h) * 0.5f;
    const host::Vec2 centre(float(w) * 0.5f, float(h) * 0.5f);
    const host::Rect screen{0, 0, float(w), float(h)};
    // The cube as it is turned now lies on the screen: every corner of every tile.
    for (int i = 0; i < 486; ++i) {
        const host::Node* tile = s.CellAt(i)->elementBackground.Get();
        const host::Mat4 world = tile->WorldMatrix();
        for (host::Vec2 corner : {host::Vec2(-0.5f, -0.5f), host::Vec2(0.5f, -0.5f), host::Vec2(0.5f, 0.5f), host::Vec2(-0.5f, 0.5f)}) {
            const host::Vec3 p = host::Vec3(world * host::Vec4(corner, 0.0f, 1.0f));
            const auto seen = host::WorldToScreenPoint(s.Scene(), *s.Scene().mainCamera, p);
            ASSERT_TRUE(seen.has_value());
            EXPECT_TRUE(seen->x >= 0 && seen->y >= 0 && seen->x <= float(w) && seen->y <= float(h)) << "tile " << i;
        }
    }
    int elements = 0;
    host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& rect) {
        if (host::CanvasOf(node) != s.Node("PuzzleCanvas")->Get<host::Canvas>()) return;
        if (node.Get<host::UIButton>() == nullptr && node.Name() != "TitleText") return;
        ++elements;
        EXPECT_TRUE(Inside(rect, screen)) << node.Name();
        const host::Vec2 nearest =
            glm::clamp(centre, host::Vec2(rect.x, rect.y), host::Vec2(rect.x + rect.width, rect.y + rect.height));
        EXPECT_GT(glm::length(nearest - centre), ball) << node.Name() << " reaches over the cube";
    });
    EXPECT_EQ(elements, 17);  // the title and sixteen buttons
    for (const std::string& name : s.ShownPanels()) {
        EXPECT_EQ(name.size() > 3 && name.substr(name.size() - 3) == "_LS", landscape && name != "ErrorCountPanel") << name;
        const host::Node* box = s.Node("MenuCanvas/" + name + "/Box");
        if (box != nullptr) {
            EXPECT_TRUE(Inside(host::ScreenRectOf(*box), screen)) << name;
        }
    }
}

struct Started {
    GameFolders folders;
    // The digit buttons' counts switched on, so that the test sees them follow the buttons on screen.
    bool digitsLeftOn = (folders.WriteRaw("settings.json", R"({"digitsLeft":true})"), true);
    PlaySession s;
    PuzzleElement* selected = nullptr;
    explicit Started(int w, int h) : s(w, h)
    {
        EXPECT_TRUE(s.Press("NewGameButton"));
        EXPECT_TRUE(s.Press("StartPuzzleButton"));
        EXPECT_TRUE(s.Press("InstructionsCloseButton"));
        for (int i = 0; i < 486 && selected == nullptr; ++i) {
            if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) selected = s.CellAt(i);
        }
        EXPECT_NE(selected, nullptr);
        s.TapCell(selected);
        EXPECT_EQ(s.cube->selectedElement, selected);
    }
    void Resize(int w, int h)
    {
        s.App().SetScreenSize(w, h);
        s.Step();
    }
};

// A phone turned both ways (390x844 CSS pixels at 3 device pixels each) and a desktop window resized,
// during play with a cell selected, in pencil mode, with a digit in the cell and with each kind of
// panel open.
TEST(PlayRelayout, TurningOrResizingKeepsTheGameAndLaysOutForTheNewScreen)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;  // the first is the start-up size
    };
    const Case cases[] = {
        {"phone", {{1170, 2532}, {2532, 1170}, {1170, 2532}}},
        {"phone started sideways", {{2532, 1170}, {1170, 2532}, {2532, 1170}}},
        {"desktop window", {{1280, 800}, {700, 900}, {1900, 600}, {1280, 800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started g(c.sizes[0].first, c.sizes[0].second);
        PlaySession& s = g.s;
        s.Enter(g.selected, 5);
        ASSERT_TRUE(s.Press("PencilButton"));
        const host::Quat orientation = s.cube->GetNode().localRotation;
        for (size_t i = 1; i < c.sizes.size(); ++i) {
            const auto [w, h] = c.sizes[i];
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            g.Resize(w, h);
            ExpectLaidOutForScreen(s);
            EXPECT_EQ(s.cube->selectedElement, g.selected);
            EXPECT_TRUE(s.game->IsPencilMode());
            EXPECT_EQ(s.cube->GetNode().localRotation, orientation);
            EXPECT_TRUE(s.ShownPanels().empty());
            // The buttons on screen show the pencil mode and the selected cell's digit.
            const std::string set = w >= h ? "PuzzleCanvas/PuzzleCanvasButtons_LS/RightButtonColumn/"
                                            : "PuzzleCanvas/PuzzleCanvasButtons/";
            EXPECT_EQ(s.Node(set + "PencilButton/EmbeddedImage")->Get<host::UIImage>()->sprite, "pencil_on");
            const std::string five = w >= h ? "PuzzleCanvas/PuzzleCanvasButtons_LS/LeftButtonColumn/NumberButton5"
                                            : "PuzzleCanvas/PuzzleCanvasButtons/NumberButton5";
            const host::Color amber{1.0f, 0.769f, 0.272f, 1.0f};
            EXPECT_EQ(s.Node(five)->Get<host::UIImage>()->color, amber);
            // The digit buttons on screen show how many of each digit are left, whichever set it is.
            for (int d = 1; d <= 9; ++d) {
                std::string button = "PuzzleCanvas/PuzzleCanvasButtons/";
                if (w >= h) button = d <= 5 ? "PuzzleCanvas/PuzzleCanvasButtons_LS/LeftButtonColumn/"
                                            : "PuzzleCanvas/PuzzleCanvasButtons_LS/RightButtonColumn/";
                button += "NumberButton" + std::to_string(d);
                    const host::Node* left = s.Node(button + "/DigitsLeftText");
                ASSERT_NE(left, nullptr) << button;
                EXPECT_FALSE(left->Get<host::UIText>()->text.empty()) << button;
            }
            // The buttons on screen work: the pencil button turns pencil mode off and on again.
            ASSERT_TRUE(s.Press("PencilButton"));
            EXPECT_FALSE(s.game->IsPencilMode());
            EXPECT_EQ(s.Node(set + "PencilButton/EmbeddedImage")->Get<host::UIImage>()->sprite, "pencil_off");
            ASSERT_TRUE(s.Press("PencilButton"));
        }
    }
}

// Each panel stays open across a turn, in the variant of the new shape, still modal, with what the game
// had written into it, and its buttons go on working.
TEST(PlayRelayout, AnOpenPanelStaysOpenWithItsContents)
{
    for (bool startUpright : {true, false}) {
        SCOPED_TRACE(startUpright ? "upright to sideways and back" : "sideways to upright and back");
        const int w = startUpright ? 1170 : 2532, h = startUpright ? 2532 : 1170;
        {
            SCOPED_TRACE("in-game menu");
            Started g(w, h);
            ASSERT_TRUE(g.s.Press("MenuButton"));
            g.Resize(h, w);
            ExpectLaidOutForScreen(g.s);
            EXPECT_EQ(g.s.ShownPanels(), std::vector<std::string>{startUpright ? "InGameMenuPanel_LS" : "InGameMenuPanel"});
            EXPECT_TRUE(g.s.panels->IsPanelModal());
            EXPECT_EQ(g.s.cube->selectedElement, g.selected);
            g.Resize(w, h);
            ExpectLaidOutForScreen(g.s);
            EXPECT_EQ(g.s.ShownPanels(), std::vector<std::string>{startUpright ? "InGameMenuPanel" : "InGameMenuPanel_LS"});
            // Its buttons reach the game: the reset question opens, and its cancel closes it.
            ASSERT_TRUE(g.s.Press("ResetPuzzleButton"));
            g.Resize(h, w);
            ASSERT_EQ(g.s.ShownPanels().size(), 1u);
            EXPECT_EQ(g.s.ShownPanels()[0].substr(0, 19), "OkCancelDialogPanel");
            EXPECT_EQ(g.s.Text("MenuCanvas/" + g.s.ShownPanels()[0] + "/OkCancelDialogMessageText").substr(0, 36),
                      "You will lose all of your progress i");
            ASSERT_TRUE(g.s.Press("OkCancelCancelButton"));
            EXPECT_TRUE(g.s.ShownPanels().empty());
            EXPECT_EQ(g.s.cube->selectedElement, g.selected);
            // Settings opened from the game's menu, closed after a turn: back to that menu, of the new shape.
            ASSERT_TRUE(g.s.Press("MenuButton"));
            ASSERT_TRUE(g.s.Press("SettingsMenuButton"));
            g.Resize(w, h);
            ASSERT_TRUE(g.s.Press("SettingsCloseButton"));
            EXPECT_EQ(g.s.ShownPanels(), std::vector<std::string>{startUpright ? "InGameMenuPanel" : "InGameMenuPanel_LS"});
        }
        {
            SCOPED_TRACE("statistics and settings");
            GameFolders folders;
            PlaySession s(w, h);
            const std::string from = startUpright ? "" : "_LS", to = startUpright ? "_LS" : "";
            ASSERT_TRUE(s.Press("StatisticsButton"));
            ASSERT_TRUE(s.PressClick("StatisticsPanel,DIFFICULTYRIGHT"));
            const std::string level = s.Text("MenuCanvas/StatisticsPanel" + from + "/StatisticsDifficultyText");
            s.App().SetScreenSize(h, w);
            s.Step();
            ExpectLaidOutForScreen(s);
            EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel" + to, "StatisticsPanel" + to}));
            EXPECT_EQ(s.Text("MenuCanvas/StatisticsPanel" + to + "/StatisticsDifficultyText"), level);
            ASSERT_TRUE(s.Press("StatisticsCloseButton"));
            EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel" + to});
            // Settings opened from the main menu before a turn and closed after it go back to the menu
            // of the new shape, with the changed setting written on the new variant's button.
            s.App().SetScreenSize(w, h);
            s.Step();
            ASSERT_TRUE(s.Press("SettingsButton"));
            ASSERT_TRUE(s.PressClick("SettingsPanel,HIGHLIGHTS"));
            const std::string label = s.Text("MenuCanvas/SettingsPanel" + from + "/HighlightsButton/Label");
            s.App().SetScreenSize(h, w);
            s.Step();
            ExpectLaidOutForScreen(s);
            EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel" + to, "SettingsPanel" + to}));
            EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel" + to + "/HighlightsButton/Label"), label);
            ASSERT_TRUE(s.Press("SettingsCloseButton"));
            EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel" + to});
        }
        {
            SCOPED_TRACE("puzzle chooser");
            GameFolders folders;
            PlaySession s(w, h);
            ASSERT_TRUE(s.Press("NewGameButton"));
            ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,PUZZLELEFT"));
            ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,DIFFICULTYRIGHT"));
            s.App().SetScreenSize(h, w);
            s.Step();
            ExpectLaidOutForScreen(s);
            const std::string chooser = startUpright ? "GameDifficultySelectionPanelv2_LS" : "GameDifficultySelectionPanelv2";
            const std::string menu = startUpright ? "MainMenuPanel_LS" : "MainMenuPanel";
            EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{menu, chooser}));
            const std::string sub = "MenuCanvas/" + chooser + "/GameDifficultyMenuBackgroundPanel/";
            EXPECT_EQ(s.Text(sub + "PuzzleNumberSelectedText"), "9999");
            EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Easy");
            ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,PUZZLERIGHT"));
            EXPECT_EQ(s.Text(sub + "PuzzleNumberSelectedText"), "1");
            ASSERT_TRUE(s.Press("StartPuzzleButton"));
            EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #1\n");
        }
        {
            SCOPED_TRACE("main menu");
            GameFolders folders;
            SerializablePuzzleGameData record;
            record.currentPuzzle = 0;
            record.isPuzzleComplete = false;
            record.puzzleString = folders.Puzzles()[0];
            folders.WriteRecord(record);
            PlaySession s(w, h);
            s.App().SetScreenSize(h, w);
            s.Step();
            ExpectLaidOutForScreen(s);
            const std::string menu = std::string("MenuCanvas/") + (startUpright ? "MainMenuPanel_LS" : "MainMenuPanel");
            EXPECT_TRUE(s.Active(menu + "/ContinuePuzzle"));
            // The menu's buttons lie in its box, one above the other, none on another.
            const host::Rect box = host::ScreenRectOf(*s.Node(menu + "/Box"));
            const host::Rect quit = host::ScreenRectOf(*s.Node(menu + "/QuitGameButton"));
            const host::Rect cont = host::ScreenRectOf(*s.Node(menu + "/ContinuePuzzle"));
            const host::Rect fresh = host::ScreenRectOf(*s.Node(menu + "/NewGameButton"));
            const host::Rect stats = host::ScreenRectOf(*s.Node(menu + "/StatisticsButton"));
            const host::Rect settings = host::ScreenRectOf(*s.Node(menu + "/QuitGameButton/SettingsButton"));
            for (const host::Rect& r : {quit, cont, fresh, stats, settings}) EXPECT_TRUE(Inside(r, box));
            EXPECT_GE(quit.y, stats.y + stats.height);
            EXPECT_GE(cont.y, quit.y + quit.height);
            EXPECT_GE(fresh.y, cont.y + cont.height);
            ASSERT_TRUE(s.Press("ContinuePuzzle"));
            EXPECT_TRUE(s.ShownPanels().empty());
        }
    }
}

// The automatic turn and a drag go on across a turn of the screen.
TEST(PlayRelayout, TheAutomaticTurnGoesOnAcrossATurnOfTheScreen)
{
    Started g(1170, 2532);
    PlaySession& s = g.s;
    s.DoubleTapCell(g.selected);
    ASSERT_TRUE(s.game->IsAutoRotating());
    g.Resize(2532, 1170);
    EXPECT_TRUE(s.game->IsAutoRotating());
    EXPECT_GT(s.SettleRotation(), 0);
    EXPECT_GT(glm::dot(s.WorldNormal(g.selected->side), glm::normalize(s.Scene().mainCamera->WorldPosition())), 0.999f);
    ExpectLaidOutForScreen(s);
}

// A drag goes on across a turn of the screen from where the finger is then: the turn of the screen is no
// sudden swing of the cube.
TEST(PlayRelayout, ADragGoesOnSmoothlyAcrossATurnOfTheScreen)
{
    Started g(1170, 2532);
    PlaySession& s = g.s;
    s.App().AdvanceRealtime(1.0);
    host::Vec2 p(300, 1900);
    s.App().MouseMove(p);
    s.App().MouseDown(p);
    s.Step();
    for (int i = 0; i < 5; ++i) {
        p.x += 20;
        s.App().MouseMove(p);
        s.Step();
    }
    const host::Quat before = s.cube->GetNode().localRotation;
    g.Resize(2532, 1170);
    // The same finger, now in the sideways screen's pixels, moves on by 20 pixels.
    p = host::Vec2(1900, 300);
    s.App().MouseMove(p);
    s.Step();
    p.x += 20;
    s.App().MouseMove(p);
    s.Step();
    const float degrees = glm::degrees(glm::angle(s.cube->GetNode().localRotation * glm::inverse(before)));
    EXPECT_GT(degrees, 1.0f);
    EXPECT_LT(degrees, 10.0f) << "a swing across the screen change";
    s.App().MouseUp(p);
    s.Step();
    EXPECT_EQ(s.cube->selectedElement, g.selected);
}

// Edge elements follow a new safe area at any time, not only in the first seconds, and a screen without
// insets puts them back where the scene placed them.
TEST(PlayRelayout, EdgeElementsFollowTheSafeAreaOfTheNewScreen)
{
    GameFolders folders;
    PlaySession s(1080, 2340);
    const host::Node* title = s.Node("PuzzleCanvas/TitleText");
    const host::Vec3 placed = title->localPosition;
    s.Step(600);  // well past the safe-area watch of the first ten seconds
    s.App().SetScreenSize(2340, 1080);
    s.Scene().device.safeArea = {90, 0, 2160, 1080};
    s.Step();
    EXPECT_GT(title->localPosition.x, placed.x);
    const host::Rect safe = s.Scene().device.safeArea;
    EXPECT_TRUE(Inside(host::ScreenRectOf(*title), safe));
    s.App().SetScreenSize(1080, 2340);
    s.Step();
    EXPECT_EQ(title->localPosition, placed);
}

}  // namespace
