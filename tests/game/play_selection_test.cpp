// play_selection_test.cpp: stepping through puzzle numbers and difficulties, the already-played notice, quitting.
#include <gtest/gtest.h>

#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Ends with a slash so that a node name can be appended directly; PlaySession::Node takes the part
// before the first slash as the name of a scene root.
const std::string kSub = "MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/";

TEST(PlaySelection, NumbersAndDifficultiesWrapBothWaysAndTheNoticeFollowsPlayedPuzzles)
{
    GameFolders folders;
    SerializablePuzzleGameData record;
    // Stored numbers count from 0 and the panel shows them from 1: after the saved 9997 comes
    // 9998, shown as "9999". The played list {9998, 1} therefore raises the notice at "9999" and
    // "2" but not at "1".
    record.currentPuzzle = 9997;
    record.isPuzzleComplete = true;
    record.alreadyPlayedList = {9998, 1};
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[0], {});
    // Must be on disk before the session is built, because the PlaySession constructor already
    // loads the game and runs frames.
    folders.WriteRecord(record);
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));

    struct Step {
        const char* command;  // empty: the state right after "NEWGAME"
        const char* number;
        const char* difficulty;
        bool notice;
    };
    // One continuous walk: each row starts from the state the row above left, so rows can't be
    // reordered or removed on their own.
    const Step steps[] = {
        {"", "9999", "Fast Play!", true},           // the puzzle after the saved one
        {"PUZZLERIGHT", "1", "Fast Play!", false},  // past the last number back to the first
        {"PUZZLERIGHT", "2", "Fast Play!", true},
        {"PUZZLELEFT", "1", "Fast Play!", false},
        {"PUZZLELEFT", "9999", "Fast Play!", true},
        {"DIFFICULTYLEFT", "9999", "Expert", true},
        {"DIFFICULTYLEFT", "9999", "Medium", true},
        {"DIFFICULTYRIGHT", "9999", "Expert", true},
        {"DIFFICULTYRIGHT", "9999", "Fast Play!", true},
        {"DIFFICULTYRIGHT", "9999", "Easy", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        if (*step.command != '\0') {
            // PressClick compares the button's whole click string, panel name and comma included.
            ASSERT_TRUE(s.PressClick(std::string("GameDifficultySelectionPanelv2,") + step.command));
        }
        EXPECT_EQ(s.Text(kSub + "PuzzleNumberSelectedText"), step.number);
        EXPECT_EQ(s.Text(kSub + "DifficultySelectedText"), step.difficulty);
        EXPECT_EQ(s.Active(kSub + "PuzzleLockWarningText"), step.notice);
        EXPECT_EQ(s.Text("MenuCanvas/GameDifficultySelectionPanelv2/StartPuzzleButton/StartPuzzleButtonText"), "Start!");
    }
    // Stepping saves nothing; going back shows the main menu alone.
    ASSERT_TRUE(s.Press("SelectionBackButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    SerializablePuzzleGameData saved;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
    EXPECT_EQ(saved, record);

    // Puzzle 9999 of a three-puzzle library is its first puzzle (9998 mod 3 = 2 counts from 0).
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    // The 16 characters are exactly "Hexalume- #9999" and its line break; what follows in the
    // title is left unchecked.
    EXPECT_EQ(s.Title().substr(0, 16), "Hexalume- #9999\n");
    const std::vector<int> solution = folders.Solution(2);
    for (int i = 0; i < 486; ++i) ASSERT_EQ(s.CellAt(i)->solvedValue, solution[size_t(i)]) << i;
}

TEST(PlaySelection, QuitAsksTheHostToEndWithoutSaving)
{
    // Declared before the session, so it is destroyed after it and the temporary folders outlast
    // the running game.
    GameFolders folders;
    PlaySession s;
    EXPECT_FALSE(s.Scene().device.quitRequested);
    ASSERT_TRUE(s.Press("QuitGameButton"));
    EXPECT_TRUE(s.Scene().device.quitRequested);
    EXPECT_TRUE(folders.DataFiles().empty());
}

}  // namespace
