// play_timer_test.cpp: the play timer on the stepped clock: it counts while the puzzle is on screen and in
// play, stands still while paused or under any menu or dialog, survives a save and a new run, and stops at
// the solve, whose time and best time its line tells while the message keeps its own words. The line also
// names the puzzle's grade and hint level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "records/play_calendar.h"
#include "records/statistics.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

constexpr float kFrame = 1.0f / 30.0f;

// The date source is the player's calendar; these tests fix it.
class FixedDate {
public:
    explicit FixedDate(play_calendar::LocalDateTime t) { play_calendar::SetDateSource([t] { return t; }); }
    ~FixedDate() { play_calendar::SetDateSource(nullptr); }
};

// From the main menu to a puzzle in play, as on a first start (the instructions follow the launch).
void LaunchFirstPuzzle(PlaySession& s)
{
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
}

std::string TimerLine(const PlaySession& s) { return s.Text("PuzzleCanvas/TimerText"); }

// The time on the line under the title: its last part, after the grade and hint level.
std::string TimerText(const PlaySession& s)
{
    const std::string line = TimerLine(s);
    const std::string separator = " \u00b7 ";
    const size_t at = line.rfind(separator);
    return at == std::string::npos ? line : line.substr(at + separator.size());
}

// Frames of the loop for `seconds` of clock, counted so that no rounding drops one.
void Play(PlaySession& s, double seconds)
{
    const long frames = std::lround(seconds / double(kFrame));
    for (long i = 0; i < frames; ++i) s.App().Step(kFrame);
}

// The timer's gain over `seconds` of frames.
double GainOver(PlaySession& s, double seconds)
{
    const double before = s.Find<PlayStatistics>().PlayTimerSeconds();
    Play(s, seconds);
    return s.Find<PlayStatistics>().PlayTimerSeconds() - before;
}

TEST(PlayTimer, CountsWhilePlayingAndShowsUnderTheTitle)
{
    GameFolders folders;
    FixedDate date({2026, 3, 1, 9, 0, 0});
    PlaySession s;
    EXPECT_EQ(TimerText(s), "") << "no puzzle on the cube yet";
    Play(s, 5);
    EXPECT_EQ(s.Find<PlayStatistics>().PlayTimerSeconds(), 0) << "the main menu is no play";
    LaunchFirstPuzzle(s);
    EXPECT_EQ(s.Find<PlayStatistics>().PlayTimerSeconds(), 0) << "the instructions were over the puzzle until now";
    EXPECT_NEAR(GainOver(s, 75), 75, 0.05);
    EXPECT_EQ(TimerText(s), "1:15");
    // Digits and turns are play: the timer goes on through them.
    s.Enter(s.Cell(0, 4, 4), 5);
    EXPECT_GT(s.Find<PlayStatistics>().PlayTimerSeconds(), 75);
}

// Every menu and dialog that can come over the puzzle stops the timer until it closes.
TEST(PlayTimer, StandsStillUnderEveryMenuAndDialog)
{
    struct Case {
        const char* what;
        std::function<void(PlaySession&)> open, close;
    };
    const auto menu = [](const char* button) {
        return [button](PlaySession& s) {
            ASSERT_TRUE(s.Press("MenuButton"));
            ASSERT_TRUE(s.Press(button));
        };
    };
    const std::vector<Case> cases = {
        {"the in-game menu", [](PlaySession& s) { ASSERT_TRUE(s.Press("MenuButton")); },
         [](PlaySession& s) { ASSERT_TRUE(s.Press("InGameMenuCloseButton")); }},
        {"the instructions", menu("HowToPlayButton"),
         [](PlaySession& s) { ASSERT_TRUE(s.Press("InstructionsCloseButton")); }},
        {"the mistakes panel", menu("ShowMistakesButton"),
         [](PlaySession& s) { ASSERT_TRUE(s.Press("ErrorCountOkButton")); }},
        {"the restart confirmation", menu("ResetPuzzleButton"),
         [](PlaySession& s) { ASSERT_TRUE(s.Press("OkCancelCancelButton")); }},
        {"a message", [](PlaySession& s) { s.panels->ShowMessageBox("A message over the puzzle."); },
         [](PlaySession& s) { ASSERT_TRUE(s.Press("MessageBoxOkButton")); }},
    };
    GameFolders folders;
    PlaySession s;
    LaunchFirstPuzzle(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open(s);
        ASSERT_FALSE(s.ShownPanels().empty());
        EXPECT_EQ(GainOver(s, 20), 0);
        const std::string shown = TimerText(s);
        c.close(s);
        ASSERT_TRUE(s.ShownPanels().empty());
        EXPECT_NEAR(GainOver(s, 2), 2, 0.05) << "counting again once it is closed";
        EXPECT_NE(TimerText(s), shown);
    }
}

// A minimised window and a hidden browser tab pause the game; the timer stands still until it resumes.
TEST(PlayTimer, StandsStillWhilePausedOrHidden)
{
    GameFolders folders;
    PlaySession s;
    LaunchFirstPuzzle(s);
    Play(s, 4);
    s.App().Pause(true);
    EXPECT_EQ(GainOver(s, 120), 0);
    s.App().Pause(false);
    EXPECT_NEAR(GainOver(s, 3), 3, 0.05);
}

TEST(PlayTimer, SurvivesSaveAndContinueInANewRun)
{
    GameFolders folders;
    double saved = 0;
    {
        PlaySession s;
        LaunchFirstPuzzle(s);
        Play(s, 47);
        ASSERT_TRUE(s.Press("MenuButton"));
        saved = s.Find<PlayStatistics>().PlayTimerSeconds();
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
        EXPECT_EQ(GainOver(s, 30), 0) << "the main menu is no play";
    }
    EXPECT_EQ(folders.ReadRaw("puzzledata.json").find("seconds"), std::string::npos)
        << "the saved record keeps its members";
    {
        PlaySession s;
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        EXPECT_NEAR(s.Find<PlayStatistics>().PlayTimerSeconds(), saved, 0.002);
        EXPECT_EQ(TimerText(s), "0:47");
        EXPECT_NEAR(GainOver(s, 13), 13, 0.05);
        EXPECT_EQ(TimerText(s), "1:00");
        // Saved by the pause of a closing window, then continued once more.
        s.App().Pause(true);
        saved = s.Find<PlayStatistics>().PlayTimerSeconds();
    }
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_NEAR(s.Find<PlayStatistics>().PlayTimerSeconds(), saved, 0.002);
    // One game in the record, not one per run.
    ASSERT_EQ(s.Find<PlayStatistics>().Records().Record().games.size(), 1u);
    EXPECT_NEAR(s.Find<PlayStatistics>().Records().Record().games[0].playSeconds, saved, 0.002);
}

// The timer of a new puzzle starts at zero; continuing the saved one brings its time back.
TEST(PlayTimer, EachGameHasItsOwnTime)
{
    GameFolders folders;
    PlaySession s;
    LaunchFirstPuzzle(s);
    Play(s, 20);
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    ASSERT_TRUE(s.Press("NewGameButton"));
    EXPECT_EQ(TimerText(s), "") << "the cube is cleared for the choice";
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    EXPECT_EQ(TimerText(s), "0:00");
    Play(s, 5);
    EXPECT_EQ(TimerText(s), "0:05");
    ASSERT_EQ(s.Find<PlayStatistics>().Records().Record().games.size(), 2u);
}

TEST(PlayTimer, ASwitchHidesTheDisplayWhileTheTimerGoesOn)
{
    GameFolders folders;
    PlaySession s;
    LaunchFirstPuzzle(s);
    s.Find<PlayStatistics>().SetPlayTimerShown(false);
    EXPECT_NEAR(GainOver(s, 10), 10, 0.05);
    EXPECT_EQ(TimerLine(s), "Hard \u00b7 Fast Play! hints") << "the grade and hint level stay, the time goes";
    s.Find<PlayStatistics>().SetPlayTimerShown(true);
    EXPECT_EQ(TimerText(s), "0:10");
}

// The line under the title names the grade of the puzzle and, beside it, the hint level that added hints.
TEST(PlayTimer, LineNamesTheGradeAndTheHintLevel)
{
    struct Case {
        const char* what;
        int levelSteps;  // presses on the selection panel's difficulty arrow to the left
        const char* line;
    };
    for (const Case& c : {Case{"the first library puzzle at the chooser's first level", 0, "Hard \u00b7 Fast Play! hints \u00b7 0:03"},
                          Case{"at Expert, which adds no hints", 1, "Hard \u00b7 0:03"},
                          Case{"at Medium", 2, "Hard \u00b7 Medium hints \u00b7 0:03"}}) {
        SCOPED_TRACE(c.what);
        GameFolders folders;
        PlaySession s;
        ASSERT_TRUE(s.Press("NewGameButton"));
        for (int i = 0; i < c.levelSteps; ++i) ASSERT_TRUE(s.Press("DifficultyLeftButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        Play(s, 3);
        EXPECT_EQ(TimerLine(s), c.line);
    }
}

// A saved game one digit from solved, with `seconds` already on its timer.
void SaveNearlySolved(const GameFolders& folders, int puzzle, int difficulty, double seconds, int open)
{
    SerializablePuzzleGameData record;
    record.currentPuzzle = puzzle;
    record.currentPuzzleDifficulty = difficulty;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.alreadyPlayedList = {puzzle};
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[size_t(puzzle)], {open});
    folders.WriteRecord(record);
    PlayTimerData timer{0, puzzle, seconds};
    folders.WriteRaw("puzzletimer.json", WriteGameDataText(timer));
}

// The record of earlier solves of Easy puzzles (library puzzle 1's grade) at one hint level.
void WriteEarlierSolves(const GameFolders& folders, int difficulty, const std::vector<double>& times)
{
    GameRecord record;
    for (double t : times) {
        PlayedGame g;
        g.grade = 0;
        g.difficulty = difficulty;
        g.started = "2026-02-27";
        g.playSeconds = t;
        g.solved = true;
        g.solvedAt = "2026-02-27T20:00:00";
        record.Add(g);
    }
    folders.WriteRaw("gamerecord.json", WriteGameDataText(record));
}

TEST(PlayTimer, StopsAtTheSolveAndItsLineTellsTheTimeAndABestTime)
{
    struct Case {
        const char* what;
        int difficulty;
        std::vector<double> earlier;  // earlier solves of the grade at that hint level
        std::vector<double> other;    // earlier solves of the grade at another hint level
        bool timerShown;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"the first solve of a grade at a hint level", 2, {}, {100}, true,
         "Solved in 8:20 \u2014 a new best for Easy \u00b7 Medium hints"},
        {"faster than every earlier solve", 3, {600, 501, 900}, {}, true, "Solved in 8:20 \u2014 a new best for Easy"},
        {"slower than the best", 0, {600, 499, 900}, {}, true, "Solved in 8:20"},
        {"as fast as the best", 1, {500}, {}, true, "Solved in 8:20"},
        {"a new best with the timer switched off", 3, {}, {}, false, "Easy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolders folders;
        FixedDate date({2026, 2, 28, 21, 30, 5});
        const int open = 40;
        SaveNearlySolved(folders, 1, c.difficulty, 499.9, open);
        WriteEarlierSolves(folders, c.difficulty, c.earlier);
        if (!c.other.empty()) WriteEarlierSolves(folders, (c.difficulty + 1) % 4, c.other);
        PlaySession s;
        s.Find<PlayStatistics>().SetPlayTimerShown(c.timerShown);
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        Play(s, 0.1f);
        PuzzleElement* cell = s.CellAt(open);
        ASSERT_TRUE(s.Visible(cell));
        s.Enter(cell, folders.Solution(1)[size_t(open)]);
        ASSERT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
        // The message box says what it always said, and nothing more.
        EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), "Congratulations, you have completed the puzzle!");
        EXPECT_EQ(TimerLine(s), c.line);
        const double solvedAt = s.Find<PlayStatistics>().PlayTimerSeconds();
        EXPECT_EQ(GainOver(s, 10), 0);
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        EXPECT_EQ(GainOver(s, 10), 0);

        // The solve is in the record at once, with the time and the date of the solve.
        GameRecord record;
        ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("gamerecord.json"), record));
        ASSERT_FALSE(record.games.empty());
        const PlayedGame& game = record.games.back();
        EXPECT_TRUE(game.solved);
        EXPECT_EQ(game.puzzle, 1);
        EXPECT_EQ(game.difficulty, c.difficulty);
        EXPECT_EQ(game.solvedAt, "2026-02-28T21:30:05");
        EXPECT_NEAR(game.playSeconds, solvedAt, 0.002);
    }
}

// Hints and the mistakes count the player asks for are counted in the game's entry; the mistakes panel that
// opens by itself on a full cube is not a check the player asked for.
TEST(PlayTimer, RecordCountsHintsAndMistakeChecks)
{
    GameFolders folders;
    FixedDate date({2026, 1, 31, 23, 59, 0});
    PlaySession s;
    LaunchFirstPuzzle(s);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("GetAHintButton"));
        s.SettleRotation();
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("ShowMistakesButton"));
        ASSERT_TRUE(s.Press("ErrorCountOkButton"));
        s.SettleRotation();
    }
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    GameRecord record;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("gamerecord.json"), record));
    ASSERT_EQ(record.games.size(), 1u);
    const PlayedGame& g = record.games[0];
    EXPECT_EQ(g.hints, 3);
    EXPECT_EQ(g.mistakeChecks, 2);
    EXPECT_EQ(g.puzzle, 0);
    EXPECT_EQ(g.origin, "library");
    EXPECT_EQ(g.started, "2026-01-31");
    EXPECT_FALSE(g.solved);
    PlayTimerData timer;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzletimer.json"), timer));
    EXPECT_EQ(timer.game, g.id);
    EXPECT_EQ(timer.puzzle, 0);
    EXPECT_DOUBLE_EQ(timer.seconds, g.playSeconds);
}

// A saved game that the record does not hold (its statistics were reset, or it was saved before the record
// existed) is entered afresh when continued and keeps the time its timer file knows; hours show past 59:59.
TEST(PlayTimer, ContinuedGameMissingFromTheRecordKeepsItsTime)
{
    GameFolders folders;
    FixedDate date({2026, 5, 1, 8, 0, 0});
    SaveNearlySolved(folders, 2, 3, 3590, 40);
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(TimerText(s), "59:50");
    Play(s, 15);
    EXPECT_EQ(TimerText(s), "1:00:05");
    ASSERT_EQ(s.Find<PlayStatistics>().Records().Record().games.size(), 1u);
    const PlayedGame& g = s.Find<PlayStatistics>().Records().Record().games[0];
    EXPECT_EQ(g.puzzle, 2);
    EXPECT_EQ(g.difficulty, 3);
    EXPECT_EQ(g.started, "2026-05-01");
}

// A save that fails leaves the timer of the saved game on disk: the next start continues at its time.
TEST(PlayTimer, AFailedSaveLeavesTheTimerOfTheSavedGame)
{
    GameFolders folders;
    {
        PlaySession s;
        LaunchFirstPuzzle(s);
        Play(s, 10);
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        std::filesystem::create_directory(folders.SaveFile() + ".tmp");
        // A change, so that the save that fails is of another record than the one on disk.
        for (int i = 0; i < PuzzleCubeController::TOTAL_ELEMENTS; ++i) {
            if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) {
                s.Enter(s.CellAt(i), 1);
                break;
            }
        }
        Play(s, 10);
        s.App().App().SetPaused(true);
        ASSERT_TRUE(s.Shown("MessageBoxPanel"));
        std::filesystem::remove(folders.SaveFile() + ".tmp");
    }
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(TimerText(s), "0:10");
}

}  // namespace
