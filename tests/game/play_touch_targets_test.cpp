// play_touch_targets_test.cpp: every button a player can press on a phone is big enough for a finger and
// apart from its neighbours, upright and sideways, on the common phone sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/sources/puzzle_sharing.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Touch guidelines: at least 44 CSS pixels on the short side, at least 8 pixels between two targets.
constexpr float kMinimumTarget = 44.0f;
constexpr float kMinimumGap = 8.0f;

float Gap(const host::Rect& a, const host::Rect& b)
{
    const float dx = std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), 0.0f});
    const float dy = std::max({b.y - (a.y + a.height), a.y - (b.y + b.height), 0.0f});
    return std::max(dx, dy);
}

struct Target {
    std::string name;
    host::Rect rect;  // CSS pixels
};

// The buttons on screen that a press reaches (not covered by a panel), in CSS pixels.
std::vector<Target> PressableButtons(PlaySession& s, float pixelRatio)
{
    std::vector<Target> targets;
    host::ForEachUiElement(s.Scene(), [&](const host::Node& node, const host::Rect& r) {
        if (node.Get<host::UIButton>() == nullptr) return;
        if (host::ButtonAt(s.Scene(), r.Centre()) != &node) return;
        targets.push_back({node.Name(), {r.x / pixelRatio, r.y / pixelRatio, r.width / pixelRatio, r.height / pixelRatio}});
    });
    return targets;
}

void ExpectFingerSized(const std::vector<Target>& targets, const std::string& where)
{
    for (size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        EXPECT_GE(std::min(t.rect.width, t.rect.height), kMinimumTarget - 0.01f) << where << ": " << t.name;
        for (size_t j = i + 1; j < targets.size(); ++j) {
            EXPECT_GE(Gap(t.rect, targets[j].rect), kMinimumGap - 0.01f) << where << ": " << t.name << " and " << targets[j].name;
        }
    }
}

// Phones from 360x640 to 430x932 CSS pixels, upright and sideways, at the pixel ratios they come with:
// the canvas buttons during play, and the buttons of every menu and dialog as the game shows them.
TEST(PlayTouchTargets, EveryButtonIsFingerSizedAndApartOnPhones)
{
    struct Phone {
        int w, h;
        float ratio;
    };
    const Phone phones[] = {{360, 640, 2}, {360, 640, 3}, {360, 800, 3}, {375, 667, 2}, {390, 844, 3},
                            {393, 852, 3}, {412, 915, 2.625f}, {414, 896, 2}, {428, 926, 3}, {430, 932, 3}};
    for (const Phone& phone : phones) {
        for (bool sideways : {false, true}) {
            const int w = int(float(sideways ? phone.h : phone.w) * phone.ratio);
            const int h = int(float(sideways ? phone.w : phone.h) * phone.ratio);
            const std::string where = std::to_string(sideways ? phone.h : phone.w) + "x" +
                                      std::to_string(sideways ? phone.w : phone.h) + " at " + std::to_string(phone.ratio);
            SCOPED_TRACE(where);
            GameFolders folders;
            SerializablePuzzleGameData record;
            record.currentPuzzle = 0;
            record.isPuzzleComplete = false;
            record.isFirstPlay = false;
            record.puzzleString = folders.Puzzles()[0];
            folders.WriteRecord(record);
            {
                // A link's puzzle offered first makes the main menu's longest column.
                sharing::SetStartAddress("https://example.org/#seed=123-easy");
                PlaySession linked(w, h);
                sharing::SetStartAddress("");
                ASSERT_TRUE(linked.Active("MenuCanvas/MainMenuPanel" + std::string(sideways ? "_LS" : "") +
                                          "/SharedPuzzleButton"));
                ExpectFingerSized(PressableButtons(linked, phone.ratio), where + " main menu with a link");
                linked.App().SetScreenSize(h, w);
                linked.Step(2);
                ExpectFingerSized(PressableButtons(linked, phone.ratio), where + " main menu with a link, turned");
            }
            PlaySession s(w, h);
            const std::string ls = sideways ? "_LS" : "";
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " main menu");
            ASSERT_TRUE(s.Press("StatisticsButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " statistics");
            ASSERT_TRUE(s.Press("StatisticsCloseButton"));
            ASSERT_TRUE(s.Press("SettingsButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " settings from the main menu");
            ASSERT_TRUE(s.Press("SettingsCloseButton"));
            ASSERT_TRUE(s.Press("NewGameButton"));
            const std::vector<Target> chooser = PressableButtons(s, phone.ratio);
            EXPECT_GE(chooser.size(), 5u);
            ExpectFingerSized(chooser, where + " puzzle chooser");
            ASSERT_TRUE(s.Press("StartPuzzleButton"));
            const std::vector<Target> play = PressableButtons(s, phone.ratio);
            EXPECT_EQ(play.size(), 16u);  // digits, clear, pencil, menu, undo, redo, explain, face view
            ExpectFingerSized(play, where + " play");
            // The step panel's buttons beside the turned face, with the canvas buttons.
            ASSERT_TRUE(s.Press("ExplainStepButton"));
            s.SettleRotation();
            const std::vector<Target> explaining = PressableButtons(s, phone.ratio);
            EXPECT_EQ(explaining.size(), 18u);
            ExpectFingerSized(explaining, where + " step panel");
            ASSERT_TRUE(s.Press("StepCloseButton"));
            ASSERT_TRUE(s.Press("MenuButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " in-game menu");
            ASSERT_TRUE(s.Press("SettingsMenuButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " settings in play");
            ASSERT_TRUE(s.Press("SettingsCloseButton"));
            ASSERT_TRUE(s.Press("HowToPlayButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " instructions");
            ASSERT_TRUE(s.Press("InstructionsCloseButton"));
            ASSERT_TRUE(s.Press("MenuButton"));
            ASSERT_TRUE(s.Press("ResetPuzzleButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " reset question");
            ASSERT_TRUE(s.Press("OkCancelCancelButton"));
            ASSERT_TRUE(s.Press("MenuButton"));
            ASSERT_TRUE(s.Press("ShowMistakesButton"));
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " mistakes panel");
            s.panels->HidePanel(s.Node("MenuCanvas/ErrorCountPanel")->Ref());
            s.Step(2);
            s.panels->ShowMessageBox("A message.", "X");
            s.Step();
            ExpectFingerSized(PressableButtons(s, phone.ratio), where + " message box");
        }
    }
}

}  // namespace
