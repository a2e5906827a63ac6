// play_screen_test.cpp: the camera fit, the landscape panels and buttons, and what lies where on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "host/raycast.h"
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

// A view narrower than 36 degrees across is widened to exactly 36, or further where the finger-sized
// buttons beside or under the cube need it (square screens, tablets); a wider one keeps the scene's 30
// degrees vertically.
TEST(PlayScreen, CameraShowsAtLeast36DegreesAcross)
{
    struct Case {
        int w, h;
        bool widened;
        bool exactly36;
    };
    for (const Case& c : {Case{1080, 1920, true, true}, Case{1080, 1080, true, false}, Case{1536, 2048, true, false},
                          Case{1920, 1080, false, false}, Case{2560, 1080, false, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameFolders folders;
        PlaySession s(c.w, c.h);
        const host::Camera& camera = CameraOf(s);
        if (c.widened) {
            if (c.exactly36) {
                EXPECT_NEAR(HorizontalFov(camera), 36.0f, 1e-3f);
            } else {
                EXPECT_GT(HorizontalFov(camera), 36.0f);
            }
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
// orientation, so a press on a button never also lands on a tile; every panel's box lies on the screen and
// off the title and the buttons. Shapes from 1:10 to 10:1 and the common phone, tablet and desktop sizes,
// at the usual text size and with larger text (whose title line takes a taller box).
TEST(PlayScreen, ButtonsAndTitleStayClearOfTheCubeAndOfEveryPanel)
{
    for (auto [w, h] : std::vector<std::pair<int, int>>{
             {300, 3000},  {400, 2000},  {720, 2160},  {900, 2100},  {1080, 2340}, {1170, 2532}, {1284, 2778},
             {1080, 1920}, {720, 1280},  {540, 960},   {390, 844},   {360, 800},   {1536, 2048}, {1668, 2388},
             {1800, 2000}, {1080, 1080}, {2000, 1800}, {1200, 1080}, {2048, 1536}, {1920, 1080}, {1280, 720},
             {960, 540},   {2532, 1170}, {2560, 1080}, {2160, 720},  {2000, 400},  {3000, 300}}) {
        for (bool larger : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (larger ? ", larger text" : ""));
            GameFolders folders;
            if (larger) play_test::UseLargerText(folders);
            PlaySession s(w, h);
            const host::Camera& camera = CameraOf(s);
            const float distance = glm::length(s.Scene().mainCamera->WorldPosition());
            const float radius = 4.5f * std::sqrt(3.0f);
            const float tanRadius = std::tan(std::asin(radius / distance));
            const float pixels = tanRadius / std::tan(glm::radians(camera.fieldOfView) * 0.5f) * float(h) * 0.5f;
            const host::Vec2 centre(float(w) * 0.5f, float(h) * 0.5f);
            const host::Rect screen{0, 0, float(w), float(h)};
            std::vector<std::pair<std::string, host::Rect>> canvasElements;
            host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& rect) {
                if (host::CanvasOf(node) != s.Node("PuzzleCanvas")->Get<host::Canvas>()) return;
                if (node.Get<host::UIButton>() == nullptr && node.Name() != "TitleText") return;
                canvasElements.emplace_back(node.Name(), rect);
                EXPECT_TRUE(Inside(rect, screen)) << node.Name();
                const host::Vec2 nearest = glm::clamp(centre, host::Vec2(rect.x, rect.y),
                                                      host::Vec2(rect.x + rect.width, rect.y + rect.height));
                EXPECT_GT(glm::length(nearest - centre), pixels) << node.Name() << " reaches over the cube";
            });
            EXPECT_EQ(canvasElements.size(), 17u);  // nine digits, clear, pencil, menu, undo, redo, explain, face view and the title
            // Each panel in turn, shown over the main menu as the game shows it.
            std::vector<std::string> panels = {"MenuCanvas/ErrorCountPanel"};
            for (const char* p : {"MainMenuPanel", "GameDifficultySelectionPanelv2", "InGameMenuPanel", "GameInstructionsPanel",
                                  "OkCancelDialogPanel", "MessageBoxPanel", "SettingsPanel"}) {
                panels.push_back("MenuCanvas/" + std::string(p) + (w >= h ? "_LS" : ""));
            }
            for (const std::string& path : panels) {
                const host::NodeRef panel = s.Node(path)->Ref();
                s.panels->ShowPanel(panel, std::nullopt);
                s.Step();
                const host::Rect box = host::ScreenRectOf(*s.Node(path + "/Box"));
                if (path.find("MainMenuPanel") == std::string::npos) s.panels->HidePanel(panel);
                EXPECT_TRUE(Inside(box, screen)) << path;
                for (const auto& [name, rect] : canvasElements) {
                    const bool apart = box.x >= rect.x + rect.width || rect.x >= box.x + box.width ||
                                       box.y >= rect.y + rect.height || rect.y >= box.y + box.height;
                    EXPECT_TRUE(apart) << path << " covers " << name;
                }
            }
        }
    }
}

// The main menu's box holds what the menu shows, with as much room above its title as below its last
// button, whether or not there is a game to continue.
TEST(PlayScreen, MainMenuBoxFitsWhatItShows)
{
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {1920, 1080}}) {
        for (bool withSave : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (withSave ? " with a saved game" : " first start"));
            GameFolders folders;
            if (withSave) {
                SerializablePuzzleGameData record;
                record.currentPuzzle = 0;
                record.isPuzzleComplete = false;
                record.puzzleString = folders.Puzzles()[0];
                folders.WriteRecord(record);
            }
            PlaySession s(w, h);
            const std::string panel = std::string("MenuCanvas/MainMenuPanel") + (w >= h ? "_LS" : "");
            EXPECT_EQ(s.Active(panel + "/ContinuePuzzle"), withSave);
            const host::Rect box = host::ScreenRectOf(*s.Node(panel + "/Box"));
            float top = 0, bottom = float(h);
            for (const auto& child : s.Node(panel)->Children()) {
                if (!child->ActiveSelf() || child->Name() == "Box") continue;
                const host::Rect r = host::ScreenRectOf(*child);
                EXPECT_TRUE(Inside(r, box)) << child->Name();
                top = std::max(top, r.y + r.height);
                bottom = std::min(bottom, r.y);
            }
            EXPECT_NEAR(box.y + box.height - top, bottom - box.y, 1.0f) << "room above the title and below the last button";
        }
    }
}

}  // namespace

namespace {

// On a screen with insets and a notch the title and the button sets move into the safe area, at either
// text size.
TEST(PlayScreen, EdgeElementsMoveIntoTheSafeArea)
{
    struct Case {
        int w, h;
        host::Rect safe;
        host::Rect cutout;
    };
    for (const Case& c : {Case{1080, 2340, {0, 90, 1080, 2160}, {470, 2250, 140, 90}},
                          Case{2340, 1080, {90, 0, 2160, 1080}, {0, 470, 90, 140}}}) {
        for (bool larger : {false, true}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (larger ? ", larger text" : ""));
            GameFolders folders;
            if (larger) play_test::UseLargerText(folders);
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
            EXPECT_EQ(checked, 17);  // nine digits, clear, pencil, menu, undo, redo, explain, face view and the title
        }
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

namespace {

using Quad = std::array<host::Vec2, 4>;

// Both large faces of every tile's collider, as seen on the screen: a tap inside one reaches the tile.
std::vector<Quad> ProjectedTiles(PlaySession& s)
{
    std::vector<Quad> quads;
    for (int i = 0; i < 486; ++i) {
        const host::Node* tile = s.CellAt(i)->elementBackground.Get();
        const auto* box = tile->Get<host::BoxCollider>();
        const host::Mat4 world = tile->WorldMatrix();
        for (float z : {-0.5f, 0.5f}) {
            Quad q;
            const host::Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (int k = 0; k < 4; ++k) {
                const host::Vec3 local = box->centre + box->size * host::Vec3(corners[k], z);
                const host::Vec3 p = host::Vec3(world * host::Vec4(local, 1.0f));
                q[size_t(k)] = host::WorldToScreenPoint(s.Scene(), *s.Scene().mainCamera, p).value_or(host::Vec2(-1e6f));
            }
            quads.push_back(q);
        }
    }
    return quads;
}

bool OverATile(const std::vector<Quad>& quads, host::Vec2 p)
{
    for (const Quad& q : quads) {
        const auto [lo, hi] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
        const auto [bottom, top] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
        if (p.x < lo || p.x > hi || p.y < bottom || p.y > top) continue;
        int positive = 0, negative = 0;
        for (int k = 0; k < 4; ++k) {
            const host::Vec2 a = q[size_t(k)], b = q[size_t((k + 1) % 4)];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            positive += cross >= 0.0f;
            negative += cross <= 0.0f;
        }
        if (positive == 4 || negative == 4) return true;
    }
    return false;
}

// Uniformly spread orientations, from three uniform numbers.
host::Quat RandomOrientation(std::mt19937& random)
{
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const float a = u(random), b = u(random) * 6.2831853f, c = u(random) * 6.2831853f;
    return glm::normalize(host::Quat(std::sqrt(a) * std::cos(c), std::sqrt(1 - a) * std::sin(b), std::sqrt(1 - a) * std::cos(b),
                                     std::sqrt(a) * std::sin(c)));
}

// However the cube is turned, no point of a canvas button or of the title lies over a tile, on upright and
// sideways screens from 9:21 to 21:9 and on a phone with a notch, also with larger text's taller title,
// so a press on a button never also selects the cell behind it.
TEST(PlayScreen, NoPointOfAButtonOrTheTitleLiesOverATileInAnyOrientation)
{
    struct Case {
        int w, h;
        host::Rect safe;          // empty: the whole screen
        bool largerText = false;  // the title line's box is taller
    };
    const std::vector<Case> cases = {
        {900, 2100, {}},   {1080, 2340, {}},  {1080, 1920, {}},  {1200, 1800, {}},  {1536, 2048, {}},
        {1600, 2000, {}},  {1800, 2000, {}},  {1950, 2000, {}},  {2000, 2000, {}},  {2000, 1800, {}},
        {2048, 1536, {}},  {1920, 1200, {}},  {1920, 1080, {}},  {2340, 1080, {}},  {2520, 1080, {}},
        {1080, 2340, {0, 90, 1080, 2160}},     {2340, 1080, {90, 0, 2160, 1080}},
        {1620, 2160, {0, 60, 1620, 2040}},
        {720, 1280, {}, true},  {1280, 720, {}, true},  {1170, 2532, {}, true}, {2532, 1170, {}, true},
        {1280, 800, {}, true},  {2000, 2000, {}, true}, {1080, 2340, {0, 90, 1080, 2160}, true},
    };
    std::mt19937 random(20261224);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.safe.width > 0 ? " with insets" : "") +
                     (c.largerText ? ", larger text" : ""));
        GameFolders folders;
        if (c.largerText) play_test::UseLargerText(folders);
        PlaySession s(c.w, c.h, [&](host::HeadlessHost& app) {
            if (c.safe.width > 0) app.GetScene().device.safeArea = c.safe;
        });
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        std::vector<host::Vec2> points;
        host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& r) {
            if (host::CanvasOf(node) != s.Node("PuzzleCanvas")->Get<host::Canvas>()) return;
            if (node.Get<host::UIButton>() == nullptr && node.Name() != "TitleText") return;
            for (int i = 0; i <= 4; ++i) {
                for (int j = 0; j <= 4; ++j) points.push_back({r.x + r.width * float(i) / 4, r.y + r.height * float(j) / 4});
            }
        });
        ASSERT_EQ(points.size(), 17u * 25u);  // nine digits, clear, pencil, menu, undo, redo, explain, face view and the title
        const host::Vec2 centre(float(c.w) * 0.5f, float(c.h) * 0.5f);
        int over = 0, total = 0;
        for (int turn = 0; turn < 24; ++turn) {
            s.cube->GetNode().localRotation = RandomOrientation(random);
            const std::vector<Quad> tiles = ProjectedTiles(s);
            // The projected tiles are what a tap ray meets: the centre lies over the cube on both counts.
            ASSERT_TRUE(OverATile(tiles, centre));
            ASSERT_TRUE(host::Raycast(s.Scene(), host::ScreenPointToRay(s.Scene(), *s.Scene().mainCamera, centre)));
            for (host::Vec2 p : points) {
                ++total;
                over += OverATile(tiles, p) ? 1 : 0;
            }
        }
        EXPECT_EQ(over, 0) << over << " of " << total << " button and title points lie over a tile";
    }
}

}  // namespace
