// play_first_start_test.cpp: the first start without a saved game, a new puzzle, and a whole puzzle solved by hand.
#include <gtest/gtest.h>

#include "game/user_game_data.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Walks from a start with no saved record to the open cube by button presses alone. Each press
// needs the panel the one before it opened, so a failed press ends the test through ASSERT_TRUE.
TEST(PlayFirstStart, MainMenuWithoutContinueThenPuzzleOneAtFastPlayWithInstructions)
{
    GameFolders folders;
    PlaySession s;
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));

    ASSERT_TRUE(s.Press("NewGameButton"));
    // The whole list is compared, order included: the chooser opens while the main menu stays
    // shown, and an extra panel would fail too.
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "GameDifficultySelectionPanelv2"}));
    const std::string sub = "MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/";
    EXPECT_EQ(s.Text(sub + "PuzzleNumberSelectedText"), "1");
    EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Fast Play!");
    EXPECT_FALSE(s.Active(sub + "PuzzleLockWarningText"));

    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"GameInstructionsPanel"});
    const std::string title = s.Title();
    // With no line break in the title, find gives npos and substr returns the whole text, so the
    // comparison still fails cleanly.
    EXPECT_EQ(title.substr(0, title.find('\n')), "Hexalume- #1");
    const int filled = 486 - s.cube->GetEmptySpaces();
    char expected[64];
    // The share is worked out in float and widened only for printing; 270 filled cells, for
    // example, give 55.555... and print as 55.6%.
    std::snprintf(expected, sizeof expected, "Hexalume- #1\n%.1f%% complete", double(float(filled) / 486.0f * 100.0f));
    EXPECT_EQ(title, expected);
    // The bound is on the cube's total: more than 269, so 270 or more.
    EXPECT_GT(filled, 6 * 45 - 1);  // fast play leaves at least 45 filled cells on every face

    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    EXPECT_TRUE(s.ShownPanels().empty());
}

// Without a game to continue the quit button moves up into the continue button's place; the new-game
// button stays where the scene put it.
TEST(PlayFirstStart, QuitButtonTakesThePlaceOfTheHiddenContinueButton)
{
    // Holds copies of the positions, because the session and its nodes are gone once the lambda
    // below returns.
    struct Layout {
        host::Vec3 quit, cont, fresh;
        bool continueShown;
    };
    const auto layout = [](bool withSave) {
        GameFolders folders;
        // The record has to be on disk before the session is constructed, as the menu's continue
        // button is decided by what that start finds.
        if (withSave) {
            SerializablePuzzleGameData record;
            record.currentPuzzle = 2;
            record.isPuzzleComplete = false;
            record.puzzleString = folders.Puzzles()[2];
            folders.WriteRecord(record);
        }
        PlaySession s;
        const std::string m = "MenuCanvas/MainMenuPanel/";
        return Layout{s.Node(m + "QuitGameButton")->localPosition, s.Node(m + "ContinuePuzzle")->localPosition,
                      s.Node(m + "NewGameButton")->localPosition, s.Active(m + "ContinuePuzzle")};
    };
    const Layout saved = layout(true), fresh = layout(false);
    ASSERT_TRUE(saved.continueShown);
    ASSERT_FALSE(fresh.continueShown);
    // Larger y is higher up, so with a save the order from the top is new game, continue, quit;
    // the equality below therefore means a real move upward.
    EXPECT_GT(saved.cont.y, saved.quit.y);
    EXPECT_GT(saved.fresh.y, saved.cont.y);
    EXPECT_EQ(fresh.quit, saved.cont);
    EXPECT_EQ(fresh.fresh, saved.fresh);
}

// Reads the saved file through the store's own reader.
SerializablePuzzleGameData ReadSave(const GameFolders& folders)
{
    // EXPECT rather than ASSERT, since gtest's fatal checks cannot be used in a function that
    // returns a value; after a failed read the record is still returned.
    SerializablePuzzleGameData record;
    EXPECT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), record));
    return record;
}

TEST(PlayFirstStart, WholePuzzleSolvedByTapsEndsInCongratulationAndASaveMarkedComplete)
{
    GameFolders folders;
    const std::vector<int> solution = folders.Solution(0);
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));

    // The last entry goes into an interior cell of the bottom face, so that it alone completes the cube.
    int last = -1;
    // Runs from 485 down to 405, the index range of face 5, and stops at the first match; -1 stays
    // if there is none.
    for (int i = 485; i >= 5 * 81 && last < 0; --i) {
        if (s.CellAt(i)->isEmpty() && s.cube->Successor(i) < 0) last = i;
    }
    ASSERT_GE(last, 0);
    int entries = 0;
    for (int face = 0; face < 6; ++face) {
        s.BringFaceToFront(face);
        for (int i = face * 81; i < face * 81 + 81; ++i) {
            PuzzleElement* cell = s.CellAt(i);
            // Emptiness is read at the moment of the visit, so givens and cells filled earlier in
            // this loop are both passed over.
            if (i == last || !cell->isEmpty()) continue;  // shared cells were filled from a neighbouring face
            ASSERT_TRUE(s.Visible(cell)) << "cell " << i;
            s.Enter(cell, solution[size_t(i)]);
            ++entries;
            ASSERT_TRUE(s.ShownPanels().empty()) << "a panel opened before the cube was full, at cell " << i;
        }
    }
    // Proves that only the held-back cell is open, so the panel checked below can only come from
    // the entry that follows.
    EXPECT_EQ(s.cube->GetEmptySpaces(), 1);
    EXPECT_GT(entries, 50);
    s.BringFaceToFront(5);
    s.Enter(s.CellAt(last), solution[size_t(last)]);

    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), "Congratulations, you have completed the puzzle!");
    EXPECT_EQ(s.Title(), "Hexalume- #1\n100.0% complete");
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));

    // Read while the session is still alive, so the save must already be written by now and not
    // just at shutdown.
    const SerializablePuzzleGameData saved = ReadSave(folders);
    EXPECT_TRUE(saved.isPuzzleComplete);
    EXPECT_FALSE(saved.isFirstPlay);
    // Saved puzzle numbers count from 0, so the title's #1 is stored as 0.
    EXPECT_EQ(saved.currentPuzzle, 0);
    EXPECT_EQ(saved.alreadyPlayedList, std::vector<int>{0});
    EXPECT_EQ(saved.numberOfPlays, 1);
}

}  // namespace
