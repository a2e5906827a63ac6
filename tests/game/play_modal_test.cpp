// play_modal_test.cpp: while a menu or dialog is shown, the in-game buttons take no press at any window
// shape, so no path through the menus can save a cleared cube over the saved game.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Bare names without a canvas path let the same list serve upright and sideways windows.
const std::vector<std::string> kCanvasButtons = {
    "MenuButton",    "PencilButton",  "ClearButton",   "NumberButton1", "NumberButton2", "NumberButton3",
    "NumberButton4", "NumberButton5", "NumberButton6", "NumberButton7", "NumberButton8", "NumberButton9",
};

// `puzzle` counts from 0 and is used for both the number and the puzzle string, so the two agree.
// At most the four listed cells stay open, which leaves a cube whose loss would show in the saved
// file.
SerializablePuzzleGameData InProgress(const GameFolders& folders, int puzzle)
{
    SerializablePuzzleGameData record;
    record.currentPuzzle = puzzle;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.numberOfPlays = 4;
    record.alreadyPlayedList = {puzzle};
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[size_t(puzzle)], {10, 20, 30, 100});
    return record;
}

TEST(PlayModal, MenuButtonOverTheMainMenuAtAnExtremeShapeCannotSaveAClearedCube)
{
    GameFolders folders;
    folders.WriteRecord(InProgress(folders, 2));
    // The snapshot is taken before the session starts, so a write during start-up would fail the
    // comparison too.
    const auto before = folders.DataFiles();
    PlaySession s(1080, 1920);
    s.App().SetScreenSize(100, 3000);
    s.Step();
    EXPECT_FALSE(s.Press("MenuButton")) << "the in-game menu button reached through the main menu";
    // The result is ignored on purpose: whether or not this press lands, the files must be the
    // same after it and after the pause that follows.
    s.Press("SaveAndExitButton");
    s.App().Pause(true);
    EXPECT_EQ(folders.DataFiles(), before);
    s.App().Pause(false);

    // A second session on the same folders shows that the record can still be continued, not only
    // that its files are unchanged. Index 2 appears as #3 in the title.
    PlaySession again;
    ASSERT_TRUE(again.Press("ContinuePuzzle"));
    EXPECT_TRUE(again.ShownPanels().empty()) << again.Text("MenuCanvas/MessageBoxPanel/MessageBoxText");
    EXPECT_EQ(again.Title().substr(0, 13), "Hexalume- #3\n");
}

// Every situation with a panel shown, at the shape the game started in and resized to 1:10 and 10:1.
TEST(PlayModal, NoCanvasButtonTakesAPressWhileAPanelIsShownAtAnyShape)
{
    // `shown` holds the upright panel names; the loop below derives the sideways ones from them.
    struct Situation {
        const char* name;
        std::function<void(PlaySession&)> reach;
        std::vector<std::string> shown;
    };
    // A failed ASSERT returns only from the lambda it stands in, so a `reach` step that calls this
    // one would carry on. The loop therefore checks HasFatalFailure after `reach`.
    const auto continuing = [](PlaySession& s) { ASSERT_TRUE(s.Press("ContinuePuzzle")); };
    const Situation situations[] = {
        {"main menu", [](PlaySession&) {}, {"MainMenuPanel"}},
        {"selection", [](PlaySession& s) { ASSERT_TRUE(s.Press("NewGameButton")); },
         {"MainMenuPanel", "GameDifficultySelectionPanelv2"}},
        {"in-game menu",
         [&](PlaySession& s) {
             continuing(s);
             ASSERT_TRUE(s.Press("MenuButton"));
         },
         {"InGameMenuPanel"}},
        {"instructions",
         [&](PlaySession& s) {
             continuing(s);
             ASSERT_TRUE(s.Press("MenuButton"));
             ASSERT_TRUE(s.Press("HowToPlayButton"));
         },
         {"GameInstructionsPanel"}},
        {"mistakes",
         [&](PlaySession& s) {
             continuing(s);
             ASSERT_TRUE(s.Press("MenuButton"));
             ASSERT_TRUE(s.Press("ShowMistakesButton"));
         },
         {"ErrorCountPanel"}},
        {"reset question",
         [&](PlaySession& s) {
             continuing(s);
             ASSERT_TRUE(s.Press("MenuButton"));
             ASSERT_TRUE(s.Press("ResetPuzzleButton"));
         },
         {"OkCancelDialogPanel"}},
    };
    struct Shape {
        int startW, startH, w, h;
    };
    // The first two numbers are the start size and the last two the size resized to. Two entries
    // keep their size, and the others cover narrowing, widening and crossing from one orientation
    // to the other.
    const Shape shapes[] = {{1080, 1920, 1080, 1920}, {1080, 1920, 300, 3000}, {1080, 1920, 100, 3000},
                            {1080, 1920, 3000, 300},  {1920, 1080, 1920, 1080}, {1920, 1080, 3000, 300},
                            {1920, 1080, 300, 3000}};
    for (const Shape& shape : shapes) {
        for (const Situation& situation : situations) {
            SCOPED_TRACE(std::string(situation.name) + " at " + std::to_string(shape.w) + "x" +
                         std::to_string(shape.h) + " from " + std::to_string(shape.startW) + "x" +
                         std::to_string(shape.startH));
            GameFolders folders;
            folders.WriteRecord(InProgress(folders, 2));
            PlaySession s(shape.startW, shape.startH);
            situation.reach(s);
            if (HasFatalFailure()) return;
            std::vector<std::string> shown = situation.shown;
            // In a sideways window the panels carry the suffix "_LS", except ErrorCountPanel,
            // which has one name for both. No start size is square, so width and height never tie
            // here.
            if (shape.startW > shape.startH) {
                for (std::string& name : shown) {
                    if (name != "ErrorCountPanel") name += "_LS";
                }
            }
            ASSERT_EQ(s.ShownPanels(), shown);
            // The save string stands for the cube's contents: a digit or a clear that got through
            // a panel and changed a cell would make it differ after the presses.
            const std::string cubeBefore = s.cube->CreatePuzzleSaveGameString();
            s.App().SetScreenSize(shape.w, shape.h);
            s.Step();
            // EXPECT rather than ASSERT lets all twelve buttons be tried, so one that gets through
            // does not hide another.
            for (const std::string& button : kCanvasButtons) EXPECT_FALSE(s.Press(button)) << button;
            // The same panels stay up, in the variant of the new shape.
            shown = situation.shown;
            // The suffix goes onto a fresh copy of the upright names. Reusing the earlier list
            // would give "MainMenuPanel_LS_LS" for 1920x1080 resized to 3000x300.
            if (shape.w >= shape.h) {
                for (std::string& name : shown) {
                    if (name != "ErrorCountPanel") name += "_LS";
                }
            }
            EXPECT_EQ(s.ShownPanels(), shown);
            EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), cubeBefore);
        }
    }
}

// Without a panel the same buttons work: the refusals above come from the panels, not from the shapes.
TEST(PlayModal, CanvasButtonsWorkInPlay)
{
    GameFolders folders;
    folders.WriteRecord(InProgress(folders, 2));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    ASSERT_TRUE(s.ShownPanels().empty());
    for (const std::string& button : kCanvasButtons) {
        // The menu button is left until last because the panel it opens would block the buttons
        // after it.
        if (button == "MenuButton") continue;
        EXPECT_TRUE(s.Press(button)) << button;
    }
    EXPECT_TRUE(s.Press("MenuButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"InGameMenuPanel"});
}

// The save itself refuses a cube that holds no puzzle, whatever called it.
TEST(PlayModal, SavingWithoutAPuzzleOnTheCubeKeepsTheSavedGame)
{
    GameFolders folders;
    folders.WriteRecord(InProgress(folders, 2));
    const auto before = folders.DataFiles();
    PlaySession s;
    // Calling the save directly goes round the buttons, so the refusal has to come from SaveGame
    // and not from a panel in the way.
    s.game->SaveGame();
    EXPECT_EQ(folders.DataFiles(), before) << "saved at the main menu";
    ASSERT_TRUE(s.Press("NewGameButton"));
    s.game->SaveGame();
    EXPECT_EQ(folders.DataFiles(), before) << "saved after a new game cleared the cube";
    // The refused save also leaves the screen as it was: the chooser is still open over the main
    // menu and no message box has joined them.
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "GameDifficultySelectionPanelv2"}));
}

}  // namespace
