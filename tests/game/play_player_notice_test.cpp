// play_player_notice_test.cpp: a notice from the back end (host/player_notices.h) reaches the player in the
// message box, once, after any message already up, and the game goes on under it.
#include <gtest/gtest.h>

#include "host/player_notices.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

const char* const kBox = "MenuCanvas/MessageBoxPanel/MessageBoxText";
const char* const kNotice = "This browser is not letting the page store your game.";

// Notices are posted before any PlaySession exists, so they wait outside the session, and one left
// over from an earlier test in the same process would appear in the next. Each test therefore
// calls this before it posts its own.
void ForgetWaitingNotices()
{
    while (host::TakePlayerNotice()) {
    }
}

// Searches only the first 81 cells, which is face 0, and returns null when none of them is both
// empty and in view, so the caller has to check the result.
PuzzleElement* OpenVisibleCell(PlaySession& s)
{
    for (int i = 0; i < 81; ++i) {
        PuzzleElement* c = s.CellAt(i);
        if (c->isEmpty() && s.Visible(c)) return c;
    }
    return nullptr;
}

TEST(PlayPlayerNotice, NoticeFromBeforeTheStartShowsOnceOverTheMainMenu)
{
    ForgetWaitingNotices();
    GameFolders folders;
    // Posted before the session is built, so the notice has to be held until there is a message
    // box to show it in.
    host::PostPlayerNotice(kNotice);
    host::PostPlayerNotice(kNotice);  // the same words again while they wait: one notice
    PlaySession s;
    s.Step(2);
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
    EXPECT_EQ(s.Text(kBox), kNotice);
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    s.Step(2);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"}) << "told once";
    // Closing the message box must give the hold back to the panel beneath, not release it
    // altogether. The rotations are compared exactly, so even a slight turn from the drag fails.
    const host::Quat before = s.cube->GetNode().localRotation;
    s.Drag({100, 1700}, {0, -300});
    EXPECT_EQ(s.cube->GetNode().localRotation, before) << "the main menu lost its hold on the pointer";
    for (const char* button : {"MenuButton", "NumberButton5", "PencilButton"})
        EXPECT_FALSE(s.Press(button)) << button << " reached through the main menu";
    // Shows that the presses above failed because of the menu, and not because presses had stopped
    // working.
    EXPECT_TRUE(s.Press("NewGameButton"));
}

TEST(PlayPlayerNotice, PanelUnderTheNoticeKeepsItsKeysOnceTheNoticeIsRead)
{
    ForgetWaitingNotices();
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    const std::string number =
        "MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/PuzzleNumberSelectedText";
    ASSERT_EQ(s.Text(number), "1");
    host::PostPlayerNotice(kNotice);
    s.Step(2);
    EXPECT_EQ(s.Text(kBox), kNotice);
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    s.Step(2);
    ASSERT_TRUE(s.App().PressKey("ArrowRight"));
    s.Step();
    EXPECT_EQ(s.Text(number), "2") << "the chooser lost its keys to the notice";
}

TEST(PlayPlayerNotice, NoticeWaitsForTheMessageAlreadyShown)
{
    ForgetWaitingNotices();
    GameFolders folders;
    // The JSON breaks off inside a key, so it cannot be parsed. It must be on disk before the
    // session starts, so that the message about the save is up first.
    folders.WriteRaw("puzzledata.json", "{\"currentPuzzle\":3,\"isPuzzleComp");
    host::PostPlayerNotice(kNotice);
    PlaySession s;
    s.Step(2);
    EXPECT_NE(s.Text(kBox), kNotice) << "the damaged save's message was replaced before it was read";
    // The check above would also pass with no message up; this press needs a box that is really
    // open.
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    s.Step(2);
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
    EXPECT_EQ(s.Text(kBox), kNotice);
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    s.Step(2);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
}

TEST(PlayPlayerNotice, NoticeDuringPlayHoldsTheCubeUntilReadThenPlayGoesOn)
{
    ForgetWaitingNotices();
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    ASSERT_TRUE(s.ShownPanels().empty());
    host::PostPlayerNotice(kNotice);
    s.Step(2);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
    EXPECT_EQ(s.Text(kBox), kNotice);
    // Chosen while the message is still up; it remains in view for the entry below because the
    // drag must not turn the cube.
    PuzzleElement* cell = OpenVisibleCell(s);
    ASSERT_NE(cell, nullptr);
    const host::Quat before = s.cube->GetNode().localRotation;
    s.Drag({540, 1000}, {300, 0});
    EXPECT_EQ(s.cube->GetNode().localRotation, before) << "the cube turned under the message";
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    s.Step(2);
    EXPECT_TRUE(s.ShownPanels().empty());
    // The digit need not be the correct one, since the check is only that the cell takes an entry.
    s.Enter(cell, 5);
    EXPECT_FALSE(cell->isEmpty()) << "play goes on after the message";
}

}  // namespace
