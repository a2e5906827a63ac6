// play_side_files_test.cpp: the files beside the saved game (origin, undo history, timer) always describe
// the saved record on disk, whichever write fails; the undo history must lead back from the saved cube; the
// game saves itself shortly after each change.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "game/aids/undo_feature.h"
#include "game/origin_store.h"
#include "game/sources/puzzle_sources.h"
#include "records/puzzle_origin.h"
#include "game/sources/puzzle_sharing.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

constexpr float kFrame = 1.0f / 30.0f;
constexpr std::int64_t kChristmasEve = 20811;  // 2026-12-24

void Play(PlaySession& s, double seconds)
{
    const long frames = std::lround(seconds / double(kFrame));
    for (long i = 0; i < frames; ++i) s.App().Step(kFrame);
}

std::string FirstTitleLine(const PlaySession& s) { return s.Title().substr(0, s.Title().find('\n')); }
// The time on the line under the title, after its grade and hint level.
std::string TimerText(const PlaySession& s)
{
    const std::string line = s.Text("PuzzleCanvas/TimerText");
    const size_t dot = line.rfind("\xC2\xB7 ");
    return dot == std::string::npos ? line : line.substr(dot + 3);
}

PuzzleElement* FirstOpenCell(PlaySession& s)
{
    for (int i = 0; i < PuzzleCubeController::TOTAL_ELEMENTS; ++i) {
        PuzzleElement* c = s.CellAt(i);
        if (c->isEmpty() && s.Visible(c)) return c;
    }
    return nullptr;
}

void StartLibraryPuzzle(PlaySession& s)
{
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    s.Press("InstructionsCloseButton");
}

void StartDaily(PlaySession& s)
{
    ASSERT_TRUE(s.Press("DailyPuzzleButton"));
    for (int i = 0; i < 6000 && s.Find<PuzzleSources>().MakingPuzzle(); ++i) s.Step();
    ASSERT_FALSE(s.Find<PuzzleSources>().MakingPuzzle()) << "the puzzle was never made";
    s.Press("InstructionsCloseButton");
}

void SaveAndExit(PlaySession& s)
{
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
}

class SideFilesWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        origin::SetTodaySource([this] { return today; });
        sharing::SetStartAddress("");
    }
    void TearDown() override { origin::SetTodaySource(nullptr); }
    std::int64_t today = kChristmasEve;
};

// The origin file is written before the record; when it cannot be, the record is not written either and
// the player is told, so the record never names a puzzle whose origin is not on disk.
TEST_F(SideFilesWorld, AFailedOriginWriteKeepsTheSavedGameAndItsOriginAndIsTold)
{
    GameFolders folders;
    std::string library;
    {
        PlaySession s;
        StartLibraryPuzzle(s);
        s.Enter(FirstOpenCell(s), 3);
        SaveAndExit(s);
        library = s.cube->CreatePuzzleSaveGameString();
        StartDaily(s);
        s.Enter(FirstOpenCell(s), 4);
        std::filesystem::create_directory(folders.DataPath() + "/" + FILENAME_PUZZLEORIGIN + ".tmp");
        s.App().App().SetPaused(true);
        EXPECT_TRUE(s.Shown("MessageBoxPanel")) << "the failed save is told";
        std::filesystem::remove(folders.DataPath() + "/" + FILENAME_PUZZLEORIGIN + ".tmp");
    }
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), library);
    EXPECT_EQ(FirstTitleLine(s), "Hexalume- #1");
}

// A timer file left from another game (its write failed, or a crash came before it) is not believed: a
// made puzzle never inherits the time of the made puzzle saved before it.
TEST_F(SideFilesWorld, ATimerFileOfAnotherSaveIsNotBelieved)
{
    GameFolders folders;
    {
        PlaySession s;
        StartDaily(s);
        s.Enter(FirstOpenCell(s), 4);
        Play(s, 26);
        SaveAndExit(s);
    }
    today = kChristmasEve + 1;
    {
        PlaySession s;
        StartDaily(s);
        std::filesystem::create_directory(folders.DataPath() + "/puzzletimer.json.tmp");
        s.Enter(FirstOpenCell(s), 5);
        Play(s, 4);
        s.App().App().SetPaused(true);
        std::filesystem::remove(folders.DataPath() + "/puzzletimer.json.tmp");
    }
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(FirstTitleLine(s), "Daily 2026-12-25");
    EXPECT_EQ(TimerText(s), "0:00");
}

// After a crash between the files beside the record and the record itself, the saved game is the one
// before, with the origin, undo history and time it had.
TEST_F(SideFilesWorld, ACrashBeforeTheRecordLeavesTheGameBeforeWithItsOwnFiles)
{
    GameFolders folders;
    std::string daily;
    {
        PlaySession s;
        StartDaily(s);
        s.Enter(FirstOpenCell(s), 4);
        Play(s, 12);
        SaveAndExit(s);
        daily = s.cube->CreatePuzzleSaveGameString();
        StartLibraryPuzzle(s);
        s.Enter(FirstOpenCell(s), 6);
        // The record's write fails after the files beside it were written: what a crash there leaves.
        std::filesystem::create_directory(folders.SaveFile() + ".tmp");
        s.App().App().SetPaused(true);
        std::filesystem::remove(folders.SaveFile() + ".tmp");
    }
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), daily);
    EXPECT_EQ(FirstTitleLine(s), "Daily 2026-12-24");
    EXPECT_EQ(TimerText(s), "0:12");
    EXPECT_TRUE(s.Find<UndoFeature>().History().CanUndo());
}

// The history is believed only when it leads back from the saved cube to its start and forward again.
TEST_F(SideFilesWorld, AnUndoHistoryThatDoesNotLeadBackFromTheSavedCubeIsSetAsideAndTold)
{
    GameFolders folders;
    {
        PlaySession s;
        StartLibraryPuzzle(s);
        s.Enter(FirstOpenCell(s), 3);
        s.Enter(FirstOpenCell(s), 7);
        SaveAndExit(s);
    }
    const auto history = nlohmann::json::parse(folders.ReadRaw("undohistory.json"));
    ASSERT_EQ(history["steps"].size(), 2u);
    auto changedBefore = history;
    changedBefore["steps"][1]["changes"][0][1] = 0x1101;  // a 1 that was never there
    auto changedAfter = history;
    changedAfter["steps"][0]["changes"][0][2] = 0x901;
    for (const auto& bad : {changedBefore, changedAfter}) {
        SCOPED_TRACE(bad.dump());
        folders.WriteRaw("undohistory.json", bad.dump());
        PlaySession s;
        ASSERT_TRUE(s.Shown("MessageBoxPanel"));
        EXPECT_NE(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText").find("undo history"), std::string::npos);
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        EXPECT_FALSE(s.Find<UndoFeature>().History().CanUndo());
        EXPECT_TRUE(std::filesystem::exists(folders.DataPath() + "/undohistory.json.unreadable") ||
                    std::filesystem::exists(folders.DataPath() + "/undohistory.json.unreadable-1"));
    }
    // The history as written is believed.
    folders.WriteRaw("undohistory.json", history.dump());
    PlaySession s;
    EXPECT_FALSE(s.Shown("MessageBoxPanel"));
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_TRUE(s.Find<UndoFeature>().History().CanUndo());
}

// A damaged origin file is told at the start, once, and kept aside; a folder in its place costs the start
// nothing more.
TEST_F(SideFilesWorld, ADamagedOriginFileIsToldOnceAndKeptAside)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "damaged text");
        GameFolders folders;
        const std::string path = folders.DataPath() + "/" + FILENAME_PUZZLEORIGIN;
        if (folder) {
            std::filesystem::create_directory(path);
        } else {
            folders.WriteRaw(FILENAME_PUZZLEORIGIN, "{\"savedLink\":\"daily=2026-12-24\",\"played\":[");
        }
        {
            PlaySession s;
            ASSERT_TRUE(s.Shown("MessageBoxPanel"));
            EXPECT_NE(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText").find("daily and new puzzles"), std::string::npos);
        }
        EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
        EXPECT_FALSE(std::filesystem::exists(path));
        PlaySession s;
        EXPECT_FALSE(s.Shown("MessageBoxPanel")) << "told once";
    }
}

// A change is saved about two seconds of play after it, with no pause or menu needed.
TEST_F(SideFilesWorld, AChangeIsSavedShortlyAfterIt)
{
    GameFolders folders;
    PlaySession s;
    StartLibraryPuzzle(s);
    s.App().App().SetPaused(true);
    s.App().App().SetPaused(false);
    const std::string before = folders.ReadRaw("puzzledata.json");
    s.Enter(FirstOpenCell(s), 3);
    Play(s, 1);
    EXPECT_EQ(folders.ReadRaw("puzzledata.json"), before) << "not in the middle of the player's edits";
    Play(s, 1.5);
    SerializablePuzzleGameData saved;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
    EXPECT_EQ(saved.puzzleString, s.cube->CreatePuzzleSaveGameString());
    // Undo is a change too.
    ASSERT_TRUE(s.Press("UndoButton"));
    Play(s, 2.5);
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
    EXPECT_EQ(saved.puzzleString, s.cube->CreatePuzzleSaveGameString());
}

}  // namespace
