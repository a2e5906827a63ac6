// play_save_test.cpp: saving on pause and on leaving, continuing in a new run, and damaged or unwritable saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/resources.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Open cells of `face` that a tap reaches in the cube's present orientation.
std::vector<PuzzleElement*> OpenVisibleCells(PlaySession& s, int face)
{
    std::vector<PuzzleElement*> cells;
    // A face owns 81 consecutive indices, so face 2 covers cells 162 to 242. Visibility depends on
    // how the cube is turned at this moment, so the list goes stale once the cube rotates, and its
    // pointers must not be used after the session ends.
    for (int i = face * 81; i < face * 81 + 81; ++i) {
        PuzzleElement* c = s.CellAt(i);
        if (c->isEmpty() && s.Visible(c)) cells.push_back(c);
    }
    return cells;
}

// Counts hint cells over the whole cube, 6 faces of 81 cells, so two counts can be compared across
// sessions without knowing where the hints lie.
int HintCells(const PlaySession& s)
{
    int n = 0;
    for (int i = 0; i < 486; ++i) n += s.CellAt(i)->isHint() ? 1 : 0;
    return n;
}

// With the main menu up, a drag across the screen must not reach the cube behind it.
void ExpectMenuHoldsThePointer(PlaySession& s)
{
    // The rotation is copied before the drag and compared exactly afterwards, so even a slight
    // turn of the cube fails the check.
    const host::Quat before = s.cube->GetNode().localRotation;
    s.Drag({100, 1700}, {0, -300});
    EXPECT_EQ(s.cube->GetNode().localRotation, before) << "the main menu is not modal";
}

// Builds the record of a game under way without writing it; the caller passes it to WriteRecord
// before starting a PlaySession. The puzzle number is a zero-based index into the library, so
// index 2 appears in titles as #3, and it must lie within the library's list.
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

TEST(PlaySave, PauseSavesAndANewRunContinuesTheSameCubeWithoutAddingHintsAgain)
{
    GameFolders folders;
    std::string cubeAtPause, titleAtPause;
    int hintsAtPause = 0;
    {
        PlaySession s;
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,PUZZLERIGHT"));
        ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,DIFFICULTYRIGHT"));
        EXPECT_EQ(s.Text("MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/DifficultySelectedText"),
                  "Easy");
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        const std::vector<int> solution = folders.Solution(1);
        auto open = OpenVisibleCells(s, 0);
        ASSERT_GE(open.size(), 4u);
        const auto index = [](const PuzzleElement* c) { return c->side * 81 + c->y * 9 + c->x; };
        s.Enter(open[0], solution[size_t(index(open[0]))]);
        s.Enter(open[1], solution[size_t(index(open[1]))] % 9 + 1);  // a mistake travels too
        ASSERT_TRUE(s.Press("PencilButton"));
        s.Enter(open[2], 3);
        s.Enter(open[2], 7);
        ASSERT_TRUE(s.Press("PencilButton"));
        ASSERT_EQ(open[2]->flag & PuzzleGrid::FLAGS::PENCIL, PuzzleGrid::FLAGS::PENCIL);
        // The hint's cell is drawn at random and may be one of those above; the cube is compared as it
        // stands at the pause.
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("GetAHintButton"));
        s.SettleRotation();

        s.App().Pause(true);
        cubeAtPause = s.cube->CreatePuzzleSaveGameString();
        titleAtPause = s.Title();
        hintsAtPause = HintCells(s);
        s.App().Pause(false);
        EXPECT_EQ(s.Scene().device.sleepTimeout, host::SleepTimeout::NeverSleep);
    }
    SerializablePuzzleGameData saved;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
    EXPECT_EQ(saved.currentPuzzle, 1);
    EXPECT_EQ(saved.currentPuzzleDifficulty, 1);
    EXPECT_FALSE(saved.isPuzzleComplete);
    EXPECT_EQ(saved.puzzleString, cubeAtPause);
    EXPECT_EQ(saved.numberOfPlays, 1);

    PlaySession again;
    EXPECT_TRUE(again.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    ASSERT_TRUE(again.Press("ContinuePuzzle"));
    EXPECT_TRUE(again.ShownPanels().empty()) << "continuing shows no instructions";
    EXPECT_EQ(again.cube->CreatePuzzleSaveGameString(), cubeAtPause);
    EXPECT_EQ(HintCells(again), hintsAtPause);
    EXPECT_EQ(again.Title(), titleAtPause);
    // The difficulty of the saved game is where the next selection starts.
    ASSERT_TRUE(again.Press("MenuButton"));
    ASSERT_TRUE(again.Press("SaveAndExitButton"));
    ASSERT_TRUE(again.Press("NewGameButton"));
    const std::string sub = "MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/";
    EXPECT_EQ(again.Text(sub + "DifficultySelectedText"), "Easy");
    EXPECT_EQ(again.Text(sub + "PuzzleNumberSelectedText"), "3");
}

// A pause while the cube holds no puzzle leaves every file of the data folder as it was.
TEST(PlaySave, PauseWithoutAPuzzleOnTheCubeKeepsTheSavedGame)
{
    struct Case {
        const char* when;
        std::vector<const char*> presses;
    };
    // The presses run in order from the main menu, and the empty list stays there. Each case gets
    // its own folders, so one case cannot affect the next.
    for (const Case& c : {Case{"at the main menu", {}}, Case{"after a new game cleared the cube", {"NewGameButton"}},
                          Case{"after going back from the selection", {"NewGameButton", "SelectionBackButton"}}}) {
        SCOPED_TRACE(c.when);
        GameFolders folders;
        folders.WriteRecord(InProgress(folders, 2));
        // Taken before the session starts, so a write made during start-up, the presses, the pause
        // or the resume would show up as a difference.
        const auto before = folders.DataFiles();
        PlaySession s;
        for (const char* b : c.presses) ASSERT_TRUE(s.Press(b)) << b;
        s.App().Pause(true);
        s.App().Pause(false);
        EXPECT_EQ(folders.DataFiles(), before);
        EXPECT_TRUE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    }
}

TEST(PlaySave, DamagedSaveFileAtStartIsKeptAsideAndTheGameStartsFresh)
{
    GameFolders folders;
    // The text breaks off inside a key name, so it is not a complete JSON object.
    const std::string damaged = "{\"currentPuzzle\":3,\"isPuzzleComp";
    folders.WriteRaw("puzzledata.json", damaged);
    PlaySession s;
    // The player is told, over the main menu, and the menu keeps the pointer once the message is closed.
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"),
              "Your saved game is damaged and could not be read, so the game starts afresh. "
              "The damaged file was kept as puzzledata.json.unreadable.");
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    ExpectMenuHoldsThePointer(s);
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    bool kept = false;
    // The search goes by content rather than by file name, so it holds wherever the damaged bytes
    // were put.
    for (const auto& [name, bytes] : folders.DataFiles()) kept = kept || bytes == damaged;
    EXPECT_TRUE(kept) << "the damaged file's bytes must survive somewhere in the data folder";
    ASSERT_TRUE(s.Press("NewGameButton"));
    EXPECT_EQ(s.Text("MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/PuzzleNumberSelectedText"),
              "1");
}

TEST(PlaySave, DamagedSaveWithAGoodBackupContinuesFromTheBackup)
{
    GameFolders folders;
    folders.WriteRecord(InProgress(folders, 2));
    std::string good;
    for (const auto& [name, bytes] : folders.DataFiles()) {
        if (name == "puzzledata.json") good = bytes;
    }
    // Without this stop, a changed save file name would leave nothing to copy and the backup would
    // be written without a usable record.
    ASSERT_FALSE(good.empty());
    // The backup gets the exact bytes WriteRecord produced, and both files must be in place before
    // the session starts, because the message is expected as soon as it is up.
    folders.WriteRaw("puzzledata.json.bak", good);
    folders.WriteRaw("puzzledata.json", "");
    PlaySession s;
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"),
              "Your last save is damaged and could not be read, so the save before it was restored. "
              "The damaged file was kept as puzzledata.json.unreadable.");
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_TRUE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    // The 13 characters include the line break after the number, so #30 would not pass for #3.
    EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #3\n");
}

// A record whose cube does not read is no game to continue: told at the start, never offered.
TEST(PlaySave, CorruptPuzzleStringIsToldAtTheStartAndTheRecordKeptAside)
{
    GameFolders folders;
    SerializablePuzzleGameData record = InProgress(folders, 2);
    record.puzzleString = record.puzzleString.substr(0, 200) + ":" + record.puzzleString.substr(201);
    folders.WriteRecord(record);
    const auto before = folders.DataFiles();

    PlaySession s;
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"),
              "Your saved game is damaged and could not be read, so the game starts afresh. "
              "The damaged file was kept as puzzledata.json.unreadable.");
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    ExpectMenuHoldsThePointer(s);
    s.App().Pause(true);
    // The record is moved aside, byte for byte, and nothing is written in its place.
    const auto after = folders.DataFiles();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].second, before[i].second);
}

// A save that the store cannot write is told in the message box, and the file already saved stays as it was.
TEST(PlaySave, FailedSaveIsToldToThePlayerAndTheEarlierSaveStays)
{
    struct Case {
        const char* how;
        bool complete;
    };
    for (const Case& c : {Case{"save and exit", false}, Case{"OK on the completion message", true}}) {
        SCOPED_TRACE(c.how);
        GameFolders folders;
        SerializablePuzzleGameData record = InProgress(folders, 1);
        // The listed cell is the one left to fill. In the completion case that is cell 40, so
        // entering its solution digit below finishes the puzzle; in the other case the game stays
        // unfinished.
        record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[1], {c.complete ? 40 : 10});
        folders.WriteRecord(record);
        // The saved game's own files; the statistics beside them are written on their own.
        const auto savedGame = [&folders] {
            auto files = folders.DataFiles();
            // Finding the prefix at position 0 means the name starts with it, so the save file and
            // its companions such as the .bak and .tmp names are kept and the rest is dropped.
            std::erase_if(files, [](const auto& f) { return f.first.rfind("puzzledata.json", 0) != 0; });
            return files;
        };
        const auto before = savedGame();
        PlaySession s;
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        // The store writes beside the file first; a folder in that place makes every write fail.
        std::filesystem::create_directory(folders.SaveFile() + ".tmp");
        if (c.complete) {
            PuzzleElement* cell = s.CellAt(40);
            ASSERT_TRUE(s.Visible(cell));
            // This last digit completes the puzzle and brings up the completion message; closing
            // that message leads to the save that fails.
            s.Enter(cell, folders.Solution(1)[40]);
            ASSERT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
            ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        } else {
            ASSERT_TRUE(s.Press("MenuButton"));
            ASSERT_TRUE(s.Press("SaveAndExitButton"));
        }
        EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
        // Only the opening sentence is fixed here, so the rest of the message may vary; the full
        // text is printed if the check fails.
        EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText").rfind("Your game could not be saved.", 0), 0u)
            << s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText");
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
        ExpectMenuHoldsThePointer(s);
        // The blocking folder shares the save file's prefix, so it is removed before the listing
        // is compared with the one taken earlier.
        std::filesystem::remove(folders.SaveFile() + ".tmp");
        EXPECT_EQ(savedGame(), before);
    }
}

TEST(PlaySave, MissingLibraryIsToldAndNothingIsLaunched)
{
    GameFolders folders;
    folders.WriteRecord(InProgress(folders, 2));
    const auto before = folders.DataFiles();
    // The library goes before the session starts, so the later continue has to restore the cube
    // without it.
    folders.RemoveLibrary();
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"),
              "The puzzle library is missing. Please reinstall the game.");
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    ExpectMenuHoldsThePointer(s);
    // The refused launch must not leave anything behind that a pause would save over the existing
    // game.
    s.App().Pause(true);
    EXPECT_EQ(folders.DataFiles(), before);
    // The saved game is still there to continue.
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #3\n");
}

// A library puzzle that does not read as a whole cube of givens and open cells is refused: nothing is
// launched, the saved game stays as it was and can still be continued.
TEST(PlaySave, LibraryPuzzleThatIsNotAWholeCubeIsRefused)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; a spoiler
        // that needs outside values would require another type.
        std::string (*spoil)(const std::string& good);
    };
    // The cases damage the string in different ways: cutting it to 300 characters, swapping
    // character 200 with the length unchanged, inserting one extra 0, and wrapping character 100
    // between 0 and 10, which adds three characters.
    const Case cases[] = {
        {"too short", [](const std::string& good) { return good.substr(0, 300); }},
        {"a bad character near cell 200",
         [](const std::string& good) { return good.substr(0, 200) + ":" + good.substr(201); }},
        {"a lower-case letter", [](const std::string& good) { return good.substr(0, 200) + "a" + good.substr(201); }},
        {"a stray 0", [](const std::string& good) { return good.substr(0, 100) + "0" + good.substr(100); }},
        {"a player's entry",
         [](const std::string& good) { return good.substr(0, 100) + "0" + good.substr(100, 1) + "10" + good.substr(101); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolders folders;
        // The saved index 2 makes the selection start at number 4. Counting from zero that is 3,
        // and 3 % 3 = 0 picks the spoiled first entry of the three-puzzle library.
        folders.WriteRecord(InProgress(folders, 2));
        // Puzzle number 4, the next after the saved one, is the library's first puzzle again.
        std::ofstream(host::ResourceFolder() + "/tarnwickpuzzles.xml", std::ios::trunc)
            << "<puzzles><puzzle>" << c.spoil(folders.Puzzles()[0]) << "</puzzle><puzzle>" << folders.Puzzles()[1]
            << "</puzzle><puzzle>" << folders.Puzzles()[2] << "</puzzle></puzzles>";
        const auto before = folders.DataFiles();
        PlaySession s;
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
        EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"),
                  "Puzzle 4 is damaged in the puzzle library and cannot be played. Please choose another puzzle.");
        EXPECT_EQ(s.Title(), "");
        // All 486 cells must be empty, so a puzzle that reads well up to its damaged place may not
        // leave its first cells on the cube.
        EXPECT_EQ(s.cube->GetEmptySpaces(), 486) << "a part of the refused puzzle is on show";
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        ExpectMenuHoldsThePointer(s);
        s.App().Pause(true);
        s.App().Pause(false);
        // This comparison has to come before the continue and Save and Exit steps below, which may
        // write the save again.
        EXPECT_EQ(folders.DataFiles(), before);
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #3\n");
        // Another puzzle of the same library starts.
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,PUZZLERIGHT"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        // The selection starts at 4 again and one step right gives 5. Counting from zero, 4 % 3 =
        // 1 picks the second entry, which was not spoiled.
        EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #5\n");
    }
}

}  // namespace
