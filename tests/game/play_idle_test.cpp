// play_idle_test.cpp: the screen stays on while the player is active and is handed back after a long rest.
#include <gtest/gtest.h>

#include "display/on_demand_rendering_controller.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;
using host::SleepTimeout;

// Seconds of rest, a second per loop iteration (the game clock moves less; the idle check reads real time).
void Rest(PlaySession& s, int seconds)
{
    for (int i = 0; i < seconds; ++i) s.App().Step(1.0f);
}

class PlayIdle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::SystemSetting) << "start-up leaves the setting alone";
        ASSERT_TRUE(s.Press("NewGameButton"));
        EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::NeverSleep);
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    }

    GameFolders folders;
    PlaySession s;
};

TEST_F(PlayIdle, ALongRestHandsTheScreenBackAndTheNextTouchKeepsItOnAgain)
{
    Rest(s, 295);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::NeverSleep) << "not yet: 300 s of rest are allowed";
    EXPECT_TRUE(s.game->NeverSleep());
    Rest(s, 20);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_FALSE(s.game->NeverSleep());

    s.Drag({540, 960}, {120, 0});
    Rest(s, 10);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::NeverSleep);
    EXPECT_TRUE(s.game->NeverSleep());
}

TEST_F(PlayIdle, EveryCanvasButtonPressIsActivityAndDrawsAtFullRate)
{
    const auto& rendering = Quorvane::Utility::OnDemandRenderingController::Instance();
    Rest(s, 290);
    ASSERT_FALSE(rendering.IsRenderingFast());
    // Pencil, digits, clear, undo and the game menu alike: each press opens a window of full-rate frames.
    for (const char* button : {"PencilButton", "PencilButton", "NumberButton5", "ClearButton", "UndoButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(s.Press(button));
        EXPECT_TRUE(rendering.IsRenderingFast());
        Rest(s, 10);
    }
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::NeverSleep) << "the presses were not taken as activity";
    ASSERT_TRUE(s.Press("MenuButton"));
    EXPECT_TRUE(rendering.IsRenderingFast());
}

TEST_F(PlayIdle, ChecksChangeNothingWhilePausedAndResumeKeepsTheScreenOnAtOnce)
{
    s.App().Pause(true);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_FALSE(s.game->NeverSleep());
    // The loop keeps running while paused here; activity that an unpaused check would answer changes nothing.
    s.Drag({540, 960}, {120, 0});
    Rest(s, 30);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::SystemSetting) << "a check while paused acted on the drag";
    s.App().Pause(false);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::NeverSleep);
    EXPECT_TRUE(s.game->NeverSleep());
    Rest(s, 10);
    EXPECT_EQ(s.Scene().device.sleepTimeout, SleepTimeout::NeverSleep) << "the resume opened a full-rate window";
}

}  // namespace
