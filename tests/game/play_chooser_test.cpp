// play_chooser_test.cpp: the quick ways through the puzzle chooser: held arrows, arrow keys, Page Up and
// Page Down, typed digits and Enter.
#include <gtest/gtest.h>

#include <string>

#include "game/chooser/step_repeater.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

struct Chooser {
    GameFolders folders;
    PlaySession s;
    explicit Chooser(bool touchOnly = false)
        : s(1080, 1920, [touchOnly](host::HeadlessHost& app) {
              if (touchOnly) app.SetMousePresent(false);
          })
    {
        if (touchOnly) {
            const host::Vec2 p = host::ScreenRectOf(*s.Node("MenuCanvas/MainMenuPanel/NewGameButton")).Centre();
            s.App().SetTouch(host::TouchPhase::Began, p);
            s.Step();
            s.App().SetTouch(host::TouchPhase::Ended, p);
            s.Step();
        } else {
            EXPECT_TRUE(s.Press("NewGameButton"));
        }
        EXPECT_EQ(Number(), 1);
    }
    int Number() const
    {
        return std::stoi(s.Text("MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/PuzzleNumberSelectedText"));
    }
    host::Vec2 Arrow(const std::string& name) const
    {
        return host::ScreenRectOf(*s.Node("MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/" + name)).Centre();
    }
    void Type(const std::string& keys)
    {
        for (char c : keys) EXPECT_TRUE(s.App().PressKey(std::string(1, c)));
        s.Step();
    }
};

// The rhythm: nothing before half a second, then about 8 steps a second, 20 after two seconds, and steps
// of ten after five.
TEST(PuzzleChooser, AHeldArrowRepeatsQuickerTheLongerItIsHeld)
{
    step_repeater::StepRepeater r;
    r.Start(10.0f);
    int moved = 0, steps = 0;
    const auto run = [&](float from, float to) {
        moved = steps = 0;
        for (float t = from; t < to; t += 1.0f / 60) {
            if (const int s = r.StepDue(10.0f + t)) {
                moved += s;
                ++steps;
            }
        }
    };
    run(0.0f, 0.49f);
    EXPECT_EQ(steps, 0);
    run(0.49f, 1.49f);
    EXPECT_NEAR(steps, 8, 1);
    run(2.0f, 3.0f);
    EXPECT_NEAR(steps, 20, 1);
    run(5.0f, 6.0f);
    EXPECT_NEAR(moved, 200, 10);
    r.Stop();
    run(6.0f, 7.0f);
    EXPECT_EQ(steps, 0);
}

// Held on the screen, by mouse or finger, an arrow steps again and again; letting go stops it where it is
// (the release adds no step of its own). A short press still steps once.
TEST(PuzzleChooser, HoldingAnArrowOnTheScreenStepsAgainAndAgain)
{
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        Chooser c(touch);
        PlaySession& s = c.s;
        const auto down = [&](host::Vec2 p) {
            if (touch) {
                s.App().SetTouch(host::TouchPhase::Began, p);
            } else {
                s.App().MouseMove(p);
                s.App().MouseDown(p);
            }
            s.Step();
        };
        const auto up = [&](host::Vec2 p) {
            if (touch) {
                s.App().SetTouch(host::TouchPhase::Ended, p);
            } else {
                s.App().MouseUp(p);
            }
            s.Step(2);
        };
        const host::Vec2 right = c.Arrow("PuzzleRightButton");
        down(right);
        s.Step(10);  // a third of a second: no repeat yet
        EXPECT_EQ(c.Number(), 1);
        s.Step(80);  // to three seconds in all
        const int afterThree = c.Number();
        EXPECT_GT(afterThree, 20);
        up(right);
        EXPECT_EQ(c.Number(), afterThree);
        // Held to the left past 1, it wraps round to the top.
        const host::Vec2 left = c.Arrow("PuzzleLeftButton");
        down(left);
        s.Step(150);
        up(left);
        EXPECT_GT(c.Number(), 9900);
        // A short press steps once.
        const int before = c.Number();
        down(right);
        up(right);
        EXPECT_EQ(c.Number(), before == 9999 ? 1 : before + 1);
        // Pressed and slid off the arrow: no more steps, no click.
        down(right);
        s.Step(30);
        const int slid = c.Number();
        if (touch) {
            s.App().SetTouch(host::TouchPhase::Moved, right + host::Vec2(0, -400));
        } else {
            s.App().MouseMove(right + host::Vec2(0, -400));
        }
        s.Step(30);
        up(right + host::Vec2(0, -400));
        EXPECT_EQ(c.Number(), slid);
    }
}

// The arrow keys step and repeat while held, Page Up and Page Down step by 100 and wrap round, digits
// typed set the number, Enter starts the puzzle.
TEST(PuzzleChooser, KeysStepTypeAndStart)
{
    Chooser c;
    PlaySession& s = c.s;
    ASSERT_TRUE(s.App().PressKey("ArrowRight"));
    s.Step();
    EXPECT_EQ(c.Number(), 2);
    ASSERT_TRUE(s.App().PressKey("ArrowDown"));
    ASSERT_TRUE(s.App().PressKey("ArrowLeft"));
    s.Step();
    EXPECT_EQ(c.Number(), 9999);
    ASSERT_TRUE(s.App().PressKey("ArrowUp"));
    s.Step();
    EXPECT_EQ(c.Number(), 1);
    ASSERT_TRUE(s.App().KeyDown("ArrowRight"));
    s.Step(60);
    ASSERT_TRUE(s.App().KeyUp("ArrowRight"));
    s.Step();
    const int held = c.Number();
    EXPECT_GT(held, 10);
    s.Step(30);
    EXPECT_EQ(c.Number(), held);

    ASSERT_TRUE(s.App().PressKey("PageDown"));
    s.Step();
    EXPECT_EQ(c.Number(), held - 100 + 9999);
    ASSERT_TRUE(s.App().PressKey("PageUp"));
    ASSERT_TRUE(s.App().PressKey("PageUp"));
    s.Step();
    EXPECT_EQ(c.Number(), held + 100);

    c.Type("1234");
    EXPECT_EQ(c.Number(), 1234);
    ASSERT_TRUE(s.App().PressKey("Backspace"));
    s.Step();
    EXPECT_EQ(c.Number(), 123);
    s.Step(60);  // a pause: the next digit starts a new number, and a leading 0 is no digit of it
    c.Type("0705");
    EXPECT_EQ(c.Number(), 705);
    s.Step(60);
    c.Type("12345");  // a fifth digit starts anew
    EXPECT_EQ(c.Number(), 5);
    s.Step(60);
    c.Type("9998");
    EXPECT_EQ(c.Number(), 9998);
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "GameDifficultySelectionPanelv2"}));

    ASSERT_TRUE(s.App().PressKey("Enter"));
    s.Step();
    EXPECT_EQ(s.Title().substr(0, 16), "Hexalume- #9998\n");
    // During play digits go to the cell again, not to a chooser.
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"GameInstructionsPanel"});
}

// Outside the chooser the same keys do what they did: Enter and Page Up change nothing on the main menu.
TEST(PuzzleChooser, TheKeysAreTheChoosersOnlyWhileItIsShown)
{
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.App().PressKey("Enter"));
    ASSERT_TRUE(s.App().PressKey("PageUp"));
    ASSERT_TRUE(s.App().PressKey("5"));
    s.Step();
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    ASSERT_TRUE(s.Press("NewGameButton"));
    EXPECT_EQ(s.Text("MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/PuzzleNumberSelectedText"), "1");
}

}  // namespace
