// play_statistics_test.cpp: the statistics panel from the main menu: its numbers and chart from the record,
// the difficulty steps, closing, the reset with its confirmation, a damaged record file, and the main
// menu's statistics button in both layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "records/play_calendar.h"
#include "records/puzzle_origin.h"
#include "game/stats/statistics_panel.h"
#include "host/ui.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Plays the statistics panel against prepared record files and compares its texts, chart bars and
// the files left on disk with what the record should give. A test usually makes the folders, fixes
// today's date, writes the files and then starts a session, because the game reads its files at
// the start and streaks depend on the date. SampleRecord gives the same games on each call, so
// expected values can be computed apart from the panel. Further tests cover reset, damaged files,
// a difficulty out of range and the place of the menu button.
class FixedDate {
public:
    // The lambda holds its own copy of the date, so it does not refer back to this object.
    explicit FixedDate(play_calendar::LocalDateTime t) { play_calendar::SetDateSource([t] { return t; }); }
    // Takes the fixed date away again, so that a later test in the same process does not inherit
    // it.
    ~FixedDate() { play_calendar::SetDateSource(nullptr); }
};

// A solve of a puzzle at a grade, played at a hint level.
PlayedGame Solved(int grade, int level, double seconds, const std::string& day)
{
    PlayedGame g;
    g.puzzle = 5;
    g.grade = grade;
    g.difficulty = level;
    g.started = day;
    g.playSeconds = seconds;
    g.solved = true;
    g.solvedAt = day + "T10:00:00";
    return g;
}

constexpr int kNoHints = StatisticsKey::kNoExtraHints;
constexpr int kMedium = 1, kHard = 2;

// Medium without extra hints: 34 solves over the last days of January and the first of February, one game
// unsolved; Hard with the Fast Play hints: one solve long ago, the last game played.
GameRecord SampleRecord()
{
    GameRecord record;
    for (int i = 0; i < 34; ++i) {
        const int day = play_calendar::DayNumber(2026, 1, 28) + i / 6;
        record.Add(Solved(kMedium, kNoHints, 600 + 37 * ((i * 7) % 11) - (i == 31 ? 300 : 0),
                          play_calendar::FormatDate(play_calendar::DateOfDay(day))));
    }
    PlayedGame open = Solved(kMedium, kNoHints, 100, "2026-02-02");
    open.solved = false;
    open.solvedAt.clear();
    record.Add(open);
    record.Add(Solved(kHard, 0, 1500, "2025-11-03"));
    return record;
}

const std::string kPanel = "MenuCanvas/StatisticsPanel/";

std::string Value(const PlaySession& s, const std::string& row, const std::string& panel = kPanel)
{
    // The row "Best" reads the node "BestValue" of the table.
    return s.Text(panel + "StatisticsTable/" + row + "Value");
}

std::vector<host::Node*> ShownBars(const PlaySession& s, const std::string& panel = kPanel)
{
    std::vector<host::Node*> bars;
    host::Node* area = s.Node(panel + "StatisticsChart/ChartBars");
    for (const auto& child : area->Children()) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with "Bar". Inactive bars are left out, and the result keeps child
        // order, which the chart test expects to run from left to right.
        if (child->ActiveSelf() && child->Name().rfind("Bar", 0) == 0) bars.push_back(child.get());
    }
    return bars;
}

TEST(PlayStatistics, PanelShowsTheNumbersAndTheChartOfEachGradeAndHintLevel)
{
    GameFolders folders;
    FixedDate date({2026, 2, 3, 12, 0, 0});
    folders.WriteRaw("gamerecord.json", WriteGameDataText(SampleRecord()));
    PlaySession s;
    ASSERT_TRUE(s.Press("StatisticsButton"));
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "StatisticsPanel"}));
    // The panel opens at the grade and hint level of the last game played, the hint level beside the grade.
    EXPECT_EQ(s.Text(kPanel + "StatisticsDifficultyText"), "Hard \u00b7 Fast Play! hints");
    EXPECT_EQ(Value(s, "Started"), "1");
    EXPECT_EQ(Value(s, "Best"), "25:00");
    EXPECT_EQ(Value(s, "CurrentStreak"), "0 days");
    EXPECT_EQ(Value(s, "LongestStreak"), "1 day");
    EXPECT_EQ(ShownBars(s).size(), 1u);

    // The same grade without extra hints is a page of its own, with nothing played there.
    ASSERT_TRUE(s.Press("StatisticsLeftButton"));
    EXPECT_EQ(s.Text(kPanel + "StatisticsDifficultyText"), "Hard");
    EXPECT_EQ(Value(s, "Started"), "0");
    EXPECT_EQ(Value(s, "Best"), "-");
    EXPECT_EQ(Value(s, "CurrentStreak"), "0 days");
    EXPECT_TRUE(ShownBars(s).empty());
    EXPECT_TRUE(s.Active(kPanel + "StatisticsChart/ChartEmptyText"));

    ASSERT_TRUE(s.Press("StatisticsLeftButton"));
    EXPECT_EQ(s.Text(kPanel + "StatisticsDifficultyText"), "Medium");
    const DifficultyStatistics expected =
        ComputeStatistics(SampleRecord(), {kMedium, kNoHints}, play_calendar::DayNumber(2026, 2, 3));
    EXPECT_EQ(Value(s, "Started"), "35");
    EXPECT_EQ(Value(s, "Solved"), "34");
    EXPECT_EQ(Value(s, "Best"), FormatPlayTime(expected.bestSeconds));
    EXPECT_EQ(Value(s, "Median"), FormatPlayTime(expected.medianSeconds));
    EXPECT_EQ(Value(s, "CurrentStreak"), "6 days") << "28 January to 2 February, seen on the 3rd";
    EXPECT_EQ(Value(s, "LongestStreak"), "6 days");
    EXPECT_FALSE(s.Active(kPanel + "StatisticsChart/ChartEmptyText"));

    // Thirty bars, oldest on the left, heights in proportion to the times, the fastest in the best colour.
    const std::vector<host::Node*> bars = ShownBars(s);
    ASSERT_EQ(bars.size(), 30u);
    const host::Color best = s.Node(kPanel + "StatisticsChart/ChartBestBar")->Get<host::UIImage>()->color;
    const host::Color normal = s.Node(kPanel + "StatisticsChart/ChartBar")->Get<host::UIImage>()->color;
    ASSERT_NE(best, normal);
    const float tallest = s.Node(kPanel + "StatisticsChart/ChartBars")->Get<host::RectTransform>()->sizeDelta.y;
    double slowest = 0;
    for (double t : expected.recentSolveSeconds) slowest = std::max(slowest, t);
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        const bool isBest = int(i) == expected.recentBestIndex;
        EXPECT_EQ(bars[i]->Get<host::UIImage>()->color, isBest ? best : normal);
        EXPECT_NEAR(bars[i]->Get<host::RectTransform>()->sizeDelta.y, tallest * expected.recentSolveSeconds[i] / slowest, 0.01);
        if (i > 0) {
            EXPECT_GT(bars[i]->localPosition.x, bars[i - 1]->localPosition.x);
        }
    }
    EXPECT_EQ(expected.recentBestIndex, 31 - 4) << "the fastest solve of the sample is the 32nd of 34";
    EXPECT_EQ(s.Text(kPanel + "StatisticsChart/ChartBestText"), "Best " + FormatPlayTime(expected.bestSeconds));
    const host::Node* marker = s.Node(kPanel + "StatisticsChart/ChartMarks/ChartBestMarker");
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->localPosition.x, bars[size_t(expected.recentBestIndex)]->localPosition.x) << "over the best bar";
    EXPECT_EQ(s.Text(kPanel + "StatisticsChart/ChartScaleText"), FormatPlayTime(slowest));

    // Close: back to the main menu, which holds the pointer again.
    ASSERT_TRUE(s.Press("StatisticsCloseButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    const host::Quat before = s.cube->GetNode().localRotation;
    s.Drag({100, 1700}, {0, -300});
    EXPECT_EQ(s.cube->GetNode().localRotation, before) << "the main menu is not modal";
}

TEST(PlayStatistics, ResetAsksFirstAndThenForgetsEveryGame)
{
    GameFolders folders;
    FixedDate date({2026, 2, 3, 12, 0, 0});
    folders.WriteRaw("gamerecord.json", WriteGameDataText(SampleRecord()));
    PlaySession s;
    ASSERT_TRUE(s.Press("StatisticsButton"));
    ASSERT_TRUE(s.Press("StatisticsLeftButton"));
    ASSERT_TRUE(s.Press("StatisticsLeftButton"));
    ASSERT_EQ(Value(s, "Solved"), "34");

    ASSERT_TRUE(s.Press("StatisticsResetButton"));
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "StatisticsPanel", "OkCancelDialogPanel"}));
    EXPECT_EQ(s.Text("MenuCanvas/OkCancelDialogPanel/OkCancelDialogMessageText"),
              "All of your statistics, at every difficulty, will be deleted. Do you wish to continue?");
    ASSERT_TRUE(s.Press("OkCancelCancelButton"));
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "StatisticsPanel"}));
    EXPECT_EQ(Value(s, "Solved"), "34");
    EXPECT_TRUE(s.Press("StatisticsRightButton")) << "the statistics panel answers again";
    ASSERT_TRUE(s.Press("StatisticsLeftButton"));

    ASSERT_TRUE(s.Press("StatisticsResetButton"));
    ASSERT_TRUE(s.Press("OkCancelOkButton"));
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "StatisticsPanel"}));
    EXPECT_EQ(Value(s, "Started"), "0");
    EXPECT_EQ(Value(s, "Solved"), "0");
    EXPECT_EQ(Value(s, "Best"), "-");
    EXPECT_EQ(Value(s, "LongestStreak"), "0 days");
    EXPECT_TRUE(ShownBars(s).empty());
    const host::Quat before = s.cube->GetNode().localRotation;
    s.Drag({100, 1700}, {0, -300});
    EXPECT_EQ(s.cube->GetNode().localRotation, before) << "the statistics panel is not modal after the dialog";

    GameRecord onDisk;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("gamerecord.json"), onDisk));
    EXPECT_TRUE(onDisk.games.empty());
    EXPECT_TRUE(onDisk.earlier.empty());
    EXPECT_EQ(onDisk.nextId, SampleRecord().nextId) << "ids are not reused";
    // A new run finds the empty record.
    ASSERT_TRUE(s.Press("StatisticsCloseButton"));
    PlaySession again;
    ASSERT_TRUE(again.Press("StatisticsButton"));
    ASSERT_TRUE(again.Press("StatisticsLeftButton"));
    EXPECT_EQ(Value(again, "Started"), "0");
}

// The record an older version wrote kept games by hint level alone. It still reads: the library's games
// take their grades from the library, a daily game from its date, the folded totals stay ungraded; the next
// save writes the new form.
TEST(PlayStatistics, RecordOfAnOlderVersionIsGradedAndWrittenAnew)
{
    GameFolders folders;
    FixedDate date({2026, 2, 3, 12, 0, 0});
    const std::string game =
        "\"hints\":0,\"mistakeChecks\":0,\"solved\":true,\"started\":\"2026-02-02\",\"solvedAt\":\"2026-02-02T10:00:00\"";
    folders.WriteRaw("gamerecord.json",
                     "{\"version\":1,\"nextId\":3,\"games\":["
                     "{\"id\":1,\"origin\":\"library\",\"puzzle\":0,\"difficulty\":0,\"playSeconds\":300," + game + "},"
                     "{\"id\":2,\"origin\":\"daily=2026-02-02\",\"puzzle\":-1,\"difficulty\":3,\"playSeconds\":700," +
                         game + "}],\"earlier\":[{\"difficulty\":1,\"started\":3,\"solved\":2,\"bestSeconds\":400,"
                         "\"longestStreak\":1,\"lastStreakFrom\":\"2025-01-01\",\"lastStreakTo\":\"2025-01-01\"}]}");
    const std::string dailyGrade = origin::GradeName(origin::DailyGrade(origin::DayNumber({2026, 2, 2})));
    PlaySession s;
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"}) << "the old record is no damage";
    ASSERT_TRUE(s.Press("StatisticsButton"));
    EXPECT_EQ(s.Text(kPanel + "StatisticsDifficultyText"), dailyGrade) << "the last game played: the daily";
    EXPECT_EQ(Value(s, "Best"), "11:40");
    // Library puzzle 1 is a Hard one, played with the Fast Play hints.
    std::map<std::string, std::string> bestOf;
    for (int page = 0; page < 12; ++page) {
        bestOf[s.Text(kPanel + "StatisticsDifficultyText")] = Value(s, "Best");
        ASSERT_TRUE(s.Press("StatisticsRightButton"));
    }
    EXPECT_EQ(bestOf["Hard \u00b7 Fast Play! hints"], "5:00");
    EXPECT_EQ(bestOf["Ungraded \u00b7 Easy hints"], "6:40") << "the folded totals keep their hint level";
    EXPECT_EQ(bestOf.size(), 5u + 2u);
    ASSERT_TRUE(s.Press("StatisticsCloseButton"));

    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    const std::string written = folders.ReadRaw("gamerecord.json");
    EXPECT_NE(written.find("\"version\":2"), std::string::npos) << written;
    GameRecord onDisk;
    ASSERT_TRUE(ReadGameDataText(written, onDisk));
    ASSERT_EQ(onDisk.games.size(), 3u);
    EXPECT_EQ(onDisk.games[0].Key(), (StatisticsKey{kHard, 0}));
    EXPECT_EQ(onDisk.games[1].Key(), (StatisticsKey{origin::DailyGrade(origin::DayNumber({2026, 2, 2})), kNoHints}));
    EXPECT_EQ(onDisk.earlier.at({StatisticsKey::kUngraded, 1}).bestSeconds, 400);
}

// An unreadable record is set aside unchanged, the player is told over the main menu, and play goes on with
// an empty record (or the backup, when that reads).
TEST(PlayStatistics, DamagedRecordIsSetAsideToldAndPlayGoesOn)
{
    const std::string damaged = "{\"version\":1,\"nextId\":4,\"games\":[{\"id\":1,\"difficulty\":";
    struct Case {
        const char* what;
        bool goodBackup;
        const char* message;
    };
    for (const Case& c : {Case{"no backup", false,
                               "Your statistics could not be read and start afresh (the damaged file was kept as "
                               "gamerecord.json.unreadable)."},
                          Case{"a good backup", true,
                               "Your statistics could not be read, so the copy before the last save was restored "
                               "(the damaged file was kept as gamerecord.json.unreadable)."}}) {
        SCOPED_TRACE(c.what);
        GameFolders folders;
        FixedDate date({2026, 2, 3, 12, 0, 0});
        folders.WriteRaw("gamerecord.json", damaged);
        if (c.goodBackup) folders.WriteRaw("gamerecord.json.bak", WriteGameDataText(SampleRecord()));
        PlaySession s;
        EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
        EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), c.message);
        EXPECT_EQ(folders.ReadRaw("gamerecord.json.unreadable"), damaged) << "kept for inspection";
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        EXPECT_EQ(s.Find<PlayStatistics>().Records().Record().games.size(), c.goodBackup ? SampleRecord().games.size() : 0u);

        // Play goes on, and the new game is recorded in a good file.
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
        GameRecord onDisk;
        ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("gamerecord.json"), onDisk));
        EXPECT_EQ(onDisk.games.size(), c.goodBackup ? SampleRecord().games.size() + 1 : 1u);
        EXPECT_EQ(folders.ReadRaw("gamerecord.json.unreadable"), damaged);
    }
}

// Both the saved game and the record unreadable: one message tells both.
TEST(PlayStatistics, DamagedSaveAndRecordAreToldTogether)
{
    GameFolders folders;
    // The three files fail in different ways: text that breaks off, valid JSON of the wrong kind,
    // and a word where a number belongs.
    folders.WriteRaw("puzzledata.json", "{\"currentPuzzle\":");
    folders.WriteRaw("gamerecord.json", "[]");
    folders.WriteRaw("puzzletimer.json", "{\"seconds\":\"ten\"}");
    PlaySession s;
    const std::string message = s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText");
    // A result of 0 from rfind means that the message begins with this sentence, so the saved game
    // is reported first.
    EXPECT_EQ(message.rfind("Your saved game is damaged and could not be read", 0), 0u) << message;
    // The line break is part of the search, so the notice about the statistics has to start on a
    // line of its own.
    EXPECT_NE(message.find("\nYour statistics could not be read and start afresh"), std::string::npos) << message;
    EXPECT_NE(message.find("The time of your saved puzzle could not be read"), std::string::npos) << message;
    EXPECT_EQ(folders.ReadRaw("puzzletimer.json.unreadable"), "{\"seconds\":\"ten\"}");
}

// A saved game whose difficulty lies outside the levels (a damaged or hand-made file) is played and saved
// without spoiling the record.
TEST(PlayStatistics, SavedGameWithAnUnknownDifficultyKeepsTheRecordReadable)
{
    for (const int difficulty : {7, -2}) {
        SCOPED_TRACE(difficulty);
        GameFolders folders;
        SerializablePuzzleGameData record;
        record.currentPuzzle = 1;
        record.currentPuzzleDifficulty = difficulty;
        record.isPuzzleComplete = false;
        record.isFirstPlay = false;
        record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[1], {10, 20});
        folders.WriteRecord(record);
        {
            PlaySession s;
            ASSERT_TRUE(s.Press("ContinuePuzzle"));
            ASSERT_TRUE(s.Press("MenuButton"));
            ASSERT_TRUE(s.Press("SaveAndExitButton"));
            ASSERT_TRUE(s.Press("StatisticsButton"));
            // The saved library puzzle (number 1) is an Easy one; the unknown level counts as the first.
            EXPECT_EQ(s.Text(kPanel + "StatisticsDifficultyText"), "Easy \u00b7 Fast Play! hints");
            EXPECT_EQ(Value(s, "Started"), "1");
        }
        GameRecord onDisk;
        ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("gamerecord.json"), onDisk));
        ASSERT_EQ(onDisk.games.size(), 1u);
        EXPECT_EQ(onDisk.games[0].difficulty, 0);
    }
}

// The statistics button hangs below the quit button inside the menu's box, and follows it when the
// continue button is hidden; in both orientations.
TEST(PlayStatistics, MainMenuButtonFollowsTheQuitButtonInsideTheBox)
{
    for (const bool wide : {false, true}) {
        for (const bool withSave : {false, true}) {
            SCOPED_TRACE(std::string(wide ? "landscape" : "portrait") + (withSave ? ", a saved game" : ", no save"));
            GameFolders folders;
            if (withSave) {
                SerializablePuzzleGameData record;
                record.currentPuzzle = 2;
                record.isPuzzleComplete = false;
                // The library string is used as it is, so the saved game has no entries yet; it is
                // there to give the menu something to continue.
                record.puzzleString = folders.Puzzles()[2];
                folders.WriteRecord(record);
            }
            PlaySession s(wide ? 1920 : 1080, wide ? 1080 : 1920);
            // Looked up by name among the active nodes, so the same lines serve both layouts.
            host::Node* stats = s.Scene().FindActive("StatisticsButton");
            host::Node* quit = s.Scene().FindActive("QuitGameButton");
            host::Node* box = stats != nullptr ? stats->Parent()->Find("Box") : nullptr;
            ASSERT_TRUE(stats && quit && box);
            // Local positions can be compared only under a common parent; the box is taken from
            // that parent as well.
            EXPECT_EQ(stats->Parent(), quit->Parent());
            EXPECT_EQ(stats->localPosition.x, quit->localPosition.x);
            // The y axis points up, so a positive gap means that the statistics button lies lower
            // than the quit button.
            const float gap = quit->localPosition.y - stats->localPosition.y;
            EXPECT_GT(gap, 100) << "below the quit button, a button's height apart";
            EXPECT_LT(gap, 200);
            // Positions are taken as centres, so half the height leads to the lower edge: a centre
            // at -300 with a height of 100 ends at -350.
            const float boxBottom = box->localPosition.y - box->Get<host::RectTransform>()->sizeDelta.y / 2;
            const float statsBottom = stats->localPosition.y - stats->Get<host::RectTransform>()->sizeDelta.y / 2;
            EXPECT_GT(statsBottom, boxBottom) << "inside the box";
            EXPECT_TRUE(s.Press("StatisticsButton"));
            // The landscape layout has its own panel, named with the ending "_LS", and the button
            // must open the one that fits the screen.
            EXPECT_TRUE(s.Shown(wide ? "StatisticsPanel_LS" : "StatisticsPanel"));
        }
    }
}

}  // namespace
