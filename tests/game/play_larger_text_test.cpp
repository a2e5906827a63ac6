// play_larger_text_test.cpp: the larger-text setting on the small phone both ways up, a tall phone both ways
// up and a desktop page: every text of every panel and of play is drawn at least as large as usual, most of
// them clearly larger, each inside its box, its button and the screen; the title line's taller box and the
// time under it follow the setting and the safe area, and go back to the scene's places without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/aids/text_size.h"
#include "host/render/text_fit.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/game_fonts.h"
#include "tests/game/play_session.h"

namespace {

using host::Rect;
using play_test::GameFolders;
using play_test::PlaySession;

bool Inside(const Rect& inner, const Rect& outer)
{
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

std::string PathOf(const host::Node& node)
{
    std::string path = node.Name();
    for (const host::Node* p = node.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

const host::Node* ButtonAround(const host::Node& node)
{
    for (const host::Node* n = &node; n != nullptr; n = n->Parent())
        if (n->Get<host::UIButton>() != nullptr) return n;
    return nullptr;
}

// One text on screen as the renderer draws it.
struct DrawnText {
    float units;      // its size in canvas units
    bool fits;
    Rect box, rect;   // the lines' box, the text's rectangle
    Rect button;      // the button it labels; empty for none
    bool onPuzzleCanvas;
};

std::map<std::string, DrawnText> TextsOnScreen(PlaySession& s)
{
    std::map<std::string, DrawnText> texts;
    host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const Rect& rect) {
        const auto* text = node.Get<host::UIText>();
        if (text == nullptr || text->text.empty() || text->color.a <= 0.0f) return;
        const host::render::FittedText f = host::render::FitNodeText(play_test::GameFonts(), node);
        const host::Node* button = ButtonAround(node);
        texts[PathOf(node)] = {f.size / host::CanvasOf(node)->scaleFactor, f.fits, f.box, rect,
                               button != nullptr ? host::ScreenRectOf(*button) : Rect{},
                               host::CanvasOf(node) == s.Node("PuzzleCanvas")->Get<host::Canvas>()};
    });
    return texts;
}

struct Screen {
    const char* name;
    int w, h;
    Rect safe;  // empty: the whole screen
};
const Screen kScreens[] = {
    {"360x640 phone at 2", 720, 1280, {}},
    {"640x360 phone at 2", 1280, 720, {}},
    {"390x844 phone at 3 with a notch", 1170, 2532, {0, 102, 1170, 2328}},
    {"844x390 phone at 3 with a notch", 2532, 1170, {141, 63, 2250, 1107}},
    {"1280x800 page", 1280, 800, {}},
};

// What the player goes through, from the main menu with a game to continue to an explained step.
struct Stage {
    const char* name;
    std::function<void(PlaySession&)> reach;  // from the stage before
};
const std::vector<Stage>& Stages()
{
    static const std::vector<Stage> stages = {
        {"main menu", [](PlaySession&) {}},
        {"settings", [](PlaySession& s) { EXPECT_TRUE(s.Press("SettingsButton")); }},
        {"statistics",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("SettingsCloseButton"));
             EXPECT_TRUE(s.Press("StatisticsButton"));
         }},
        {"calendar",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("StatisticsCloseButton"));
             EXPECT_TRUE(s.Press("CalendarButton"));
         }},
        {"puzzle chooser",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("CalendarCloseButton"));
             EXPECT_TRUE(s.Press("NewGameButton"));
         }},
        {"play", [](PlaySession& s) { EXPECT_TRUE(s.Press("StartPuzzleButton")); }},
        {"how to play",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("MenuButton"));
             EXPECT_TRUE(s.Press("HowToPlayButton"));
         }},
        {"game menu",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("InstructionsCloseButton"));
             EXPECT_TRUE(s.Press("MenuButton"));
         }},
        {"settings in play", [](PlaySession& s) { EXPECT_TRUE(s.Press("SettingsMenuButton")); }},
        {"explained step",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("SettingsCloseButton"));
             EXPECT_TRUE(s.Press("InGameMenuCloseButton"));
             EXPECT_TRUE(s.Press("ExplainStepButton"));
             s.SettleRotation();
         }},
    };
    return stages;
}

// Every stage's texts, at one text size.
std::vector<std::map<std::string, DrawnText>> PlayThrough(const Screen& screen, bool larger)
{
    GameFolders folders;
    SerializablePuzzleGameData record;
    record.currentPuzzle = 0;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.puzzleString = folders.Puzzles()[0];
    folders.WriteRecord(record);
    if (larger) play_test::UseLargerText(folders);
    PlaySession s(screen.w, screen.h, [&](host::HeadlessHost& app) {
        if (screen.safe.width > 0) app.GetScene().device.safeArea = screen.safe;
    });
    std::vector<std::map<std::string, DrawnText>> stages;
    for (const Stage& stage : Stages()) {
        stage.reach(s);
        s.Step(2);
        stages.push_back(TextsOnScreen(s));
    }
    return stages;
}

TEST(PlayLargerText, EveryTextIsDrawnLargerWhereItsBoxAllowsAndStaysInsideIt)
{
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        const auto usual = PlayThrough(screen, false);
        const auto larger = PlayThrough(screen, true);
        ASSERT_EQ(usual.size(), larger.size());
        const Rect whole{0, 0, float(screen.w), float(screen.h)};
        const Rect safe = screen.safe.width > 0 ? screen.safe : whole;
        double logGrowth = 0;
        int counted = 0;
        for (size_t k = 0; k < usual.size(); ++k) {
            SCOPED_TRACE(Stages()[k].name);
            int grown = 0;
            float least = 1e9f, most = 0;
            for (const auto& [path, big] : larger[k]) {
                SCOPED_TRACE(path);
                const auto found = usual[k].find(path);
                ASSERT_NE(found, usual[k].end()) << "the same texts at either size";
                const DrawnText& small = found->second;
                const float growth = big.units / small.units;
                EXPECT_GE(growth, 0.995f) << "never smaller than usual";
                if (small.fits) {
                    EXPECT_TRUE(big.fits) << big.units << " units";
                    EXPECT_TRUE(Inside(big.box, big.rect)) << "inside its box";
                    if (big.button.width > 0) {
                        EXPECT_TRUE(Inside(big.box, big.button)) << "inside its button";
                    }
                    // (A rectangle the layout puts over the screen's edge is the layout's own matter.)
                    const Rect& area = big.onPuzzleCanvas ? safe : whole;
                    if (Inside(small.box, area)) {
                        EXPECT_TRUE(Inside(big.box, area)) << "on the screen, clear of the notch";
                    }
                }
                grown += growth >= 1.1f ? 1 : 0;
                least = std::min(least, growth);
                most = std::max(most, growth);
                logGrowth += std::log(growth);
                ++counted;
            }
            EXPECT_GT(grown, 0) << "some text of every stage grows by a tenth or more";
            std::printf("%-32s %-17s %3zu texts, %3d grown by 10%% or more, each %.2f to %.2f times\n", screen.name,
                        Stages()[k].name, larger[k].size(), grown, least, most);
        }
        // A few texts by name, for the figures: the size in canvas units, usual and larger.
        const std::pair<size_t, const char*> named[] = {
            {0, "MainMenuPanel/DailyPuzzleButton/Label"}, {1, "SettingsPanel/HighlightsButton/Label"},
            {1, "SettingsPanel/DigitReplacesMarksButton/Label"}, {6, "PuzzleCanvas/TitleText"},
            {6, "PuzzleCanvas/TimerText"}, {6, "ExplainStepButton/Label"}, {7, "InGameMenuPanel/InGameMenuCloseButton/Label"}};
        for (const auto& [stage, name] : named) {
            for (const auto& [path, big] : larger[stage]) {
                const std::string variant = std::string(name).insert(std::string(name).find('/'), "_LS");
                const bool match = path.find(name) != std::string::npos || path.find(variant) != std::string::npos;
                if (!match || !Inside(big.rect, whole)) continue;
                std::printf("%-32s %-46s %5.1f -> %5.1f units\n", screen.name, name, usual[stage].at(path).units, big.units);
            }
        }
        const double mean = std::exp(logGrowth / std::max(1, counted));
        std::printf("%-32s all stages: %d texts, %.2f times as large on average\n", screen.name, counted, mean);
        EXPECT_GE(mean, 1.12) << "larger text is clearly larger";
    }
}

}  // namespace

namespace {

// The setting switched on and off in play: the title's box takes its room and gives it back, the time
// keeps under the title, both stay in the safe area when the phone is turned, and off again every element
// stands where the scene put it.
TEST(PlayLargerText, TheTitlesRoomFollowsTheSettingAndTheSafeArea)
{
    GameFolders folders;
    const Rect notch{0, 102, 1170, 2328};
    PlaySession s(1170, 2532, [&](host::HeadlessHost& app) { app.GetScene().device.safeArea = notch; });
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    host::Node& title = *s.Node("PuzzleCanvas/TitleText");
    host::Node& timer = *s.Node("PuzzleCanvas/TimerText");
    const float scale = host::CanvasOf(title)->scaleFactor;
    const Rect titleBefore = host::ScreenRectOf(title), timerBefore = host::ScreenRectOf(timer);
    const host::Vec3 titleAt = title.localPosition, timerAt = timer.localPosition;
    const auto toggle = [&] {
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("SettingsMenuButton"));
        ASSERT_TRUE(s.Press("LargerTextButton"));
        ASSERT_TRUE(s.Press("SettingsCloseButton"));
        ASSERT_TRUE(s.Press("InGameMenuCloseButton"));
        s.Step(2);
    };
    toggle();
    const Rect titleLarger = host::ScreenRectOf(title), timerLarger = host::ScreenRectOf(timer);
    EXPECT_NEAR(titleLarger.height - titleBefore.height, TextSize::kTitleRoom * scale, 0.5f);
    EXPECT_NEAR(titleLarger.y + titleLarger.height, titleBefore.y + titleBefore.height, 0.5f) << "the top stays";
    EXPECT_NEAR(timerBefore.y - timerLarger.y, TextSize::kTitleRoom * scale, 0.5f) << "the time moves down as much";
    EXPECT_TRUE(Inside(titleLarger, notch));
    // Turned sideways and back, where the safe area moves the elements from their scene places again.
    for (auto [w, h, safe] : {std::tuple{2532, 1170, Rect{141, 63, 2250, 1107}}, std::tuple{1170, 2532, notch}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        s.App().SetScreenSize(w, h);
        s.Scene().device.safeArea = safe;
        s.Step(3);
        const Rect t = host::ScreenRectOf(title), m = host::ScreenRectOf(timer);
        EXPECT_TRUE(Inside(t, safe));
        EXPECT_TRUE(Inside(m, safe));
        EXPECT_LE(m.y + m.height, t.y + 0.5f) << "the time under the title";
        EXPECT_NEAR(t.y - (m.y + m.height), titleBefore.y - (timerBefore.y + timerBefore.height), 0.5f)
            << "as far under it as in the scene";
    }
    toggle();
    EXPECT_EQ(title.localPosition, titleAt);
    EXPECT_EQ(timer.localPosition, timerAt);
    EXPECT_EQ(host::ScreenRectOf(title).height, titleBefore.height);
}

}  // namespace
