// statistics_test.cpp: counts, best and median times, streaks of days, the chart's recent solves, the
// 1,000-game cap with its totals, the record's file form and the calendar behind the streaks.
#include <gtest/gtest.h>

#include "records/game_record.h"
#include "records/play_calendar.h"
#include "records/puzzle_origin.h"
#include "records/statistics.h"

namespace {

using play_calendar::DayNumber;

// The statistics of a grade played without extra hints.
StatisticsKey Grade(int grade) { return {grade, StatisticsKey::kNoExtraHints}; }

// A game of the record at a grade, without extra hints; `solvedOn` "" leaves it unsolved.
PlayedGame Game(int grade, double seconds, const std::string& solvedOn, const std::string& started = "2026-01-01")
{
    // Solved state and solve time both come from `solvedOn`, so they cannot disagree. The start
    // date is independent of it and stays at the default unless a test needs it. The id is left
    // alone here, because GameRecord::Add hands it out.
    PlayedGame g;
    g.grade = grade;
    g.difficulty = StatisticsKey::kNoExtraHints;
    g.started = started;
    g.playSeconds = seconds;
    g.solved = !solvedOn.empty();
    // A fixed noon makes this a full date-time, the form the record file holds. Only the day
    // matters to the streaks.
    g.solvedAt = solvedOn.empty() ? "" : solvedOn + "T12:00:00";
    return g;
}

// One row of the table: the games to record, the day on which the statistics are asked for, and
// the figures expected for grade 0 without extra hints.
struct StatisticsCase {
    const char* what;
    std::vector<PlayedGame> games;
    const char* today;
    int started, solved;
    // Both are -1 when no game of the grade was solved, so zero is never mistaken for a time.
    double best, median;
    // Lengths in days, not in games. The current streak may end today or yesterday; with a last
    // solve on 2026-04-30 it is 2 on 2026-05-01 and 0 on 2026-05-02.
    int current, longest;
};

TEST(Statistics, TableOfCases)
{
    // Dates run across month ends, a year end and a leap day because streaks must count calendar
    // days. In the leap day case the solves form runs of 2 (12-31, 01-01) and 3 (02-28, 02-29,
    // 03-01), so current and longest are both 3.
    const std::vector<StatisticsCase> cases = {
        {"no games", {}, "2026-03-01", 0, 0, -1, -1, 0, 0},
        {"an unsolved game counts as started only", {Game(0, 50, "")}, "2026-03-01", 1, 0, -1, -1, 0, 0},
        {"best and median of an odd count",
         {Game(0, 300, "2026-02-01"), Game(0, 100, "2026-02-01"), Game(0, 200, "2026-02-01")}, "2026-02-01", 3, 3, 100,
         200, 1, 1},
        {"median of an even count is the mean of the middle two",
         {Game(0, 400, "2026-02-01"), Game(0, 100, "2026-02-01"), Game(0, 200, "2026-02-01"), Game(0, 300, "2026-02-01")},
         "2026-02-01", 4, 4, 100, 250, 1, 1},
        {"other grades are left out", {Game(1, 10, "2026-02-01"), Game(0, 70, "2026-02-01"), Game(3, 5, "")},
         "2026-02-01", 1, 1, 70, 70, 1, 1},
        {"the same grade at another hint level is left out",
         {Game(0, 70, "2026-02-01"), [] {
              // Ten seconds would beat the expected best of 70 if hint levels were mixed, so a
              // leak between the two keys shows up in the best, the median and the counts.
              PlayedGame hinted = Game(0, 10, "2026-02-01");
              hinted.difficulty = 0;
              return hinted;
          }()},
         "2026-02-01", 1, 1, 70, 70, 1, 1},
        {"a streak over a month boundary",
         {Game(0, 60, "2026-01-30"), Game(0, 60, "2026-01-31"), Game(0, 60, "2026-02-01"), Game(0, 60, "2026-02-02")},
         "2026-02-02", 4, 4, 60, 60, 4, 4},
        {"a streak over a leap day and a year boundary",
         {Game(0, 60, "2027-12-31"), Game(0, 60, "2028-01-01"), Game(0, 60, "2028-02-28"), Game(0, 60, "2028-02-29"),
          Game(0, 60, "2028-03-01")},
         "2028-03-01", 5, 5, 60, 60, 3, 3},
        {"the streak still stands today before today's solve", {Game(0, 60, "2026-04-29"), Game(0, 60, "2026-04-30")},
         "2026-05-01", 2, 2, 60, 60, 2, 2},
        {"a whole day without a solve ends the current streak", {Game(0, 60, "2026-04-29"), Game(0, 60, "2026-04-30")},
         "2026-05-02", 2, 2, 60, 60, 0, 2},
        {"a day with no solve splits two runs; the longest is kept",
         {Game(0, 60, "2026-06-01"), Game(0, 60, "2026-06-02"), Game(0, 60, "2026-06-03"), Game(0, 60, "2026-06-05"),
          Game(0, 60, "2026-06-06")},
         "2026-06-06", 5, 5, 60, 60, 2, 3},
        {"several solves on one day count one day",
         {Game(0, 60, "2026-06-01"), Game(0, 50, "2026-06-01"), Game(0, 40, "2026-06-02")}, "2026-06-02", 3, 3, 40, 50,
         2, 2},
        {"a started but unsolved game on a day does not keep the streak",
         {Game(0, 60, "2026-06-01"), Game(0, 60, "", "2026-06-02"), Game(0, 60, "2026-06-03")}, "2026-06-03", 3, 2, 60,
         60, 1, 1},
    };
    for (const StatisticsCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRecord record;
        for (const PlayedGame& g : c.games) record.Add(g);
        // Every row is asked about grade 0, so games at other grades are there only to be ignored.
        // The parsed day is dereferenced unchecked, so `today` must be a real date in each row.
        const DifficultyStatistics s = ComputeStatistics(record, Grade(0), *play_calendar::ParseDay(c.today));
        EXPECT_EQ(s.started, c.started);
        EXPECT_EQ(s.solved, c.solved);
        EXPECT_DOUBLE_EQ(s.bestSeconds, c.best);
        EXPECT_DOUBLE_EQ(s.medianSeconds, c.median);
        EXPECT_EQ(s.currentStreak, c.current);
        EXPECT_EQ(s.longestStreak, c.longest);
    }
}

TEST(Statistics, ChartHoldsTheLastThirtySolvesOldestFirstWithTheFastestMarked)
{
    GameRecord record;
    for (int i = 0; i < 45; ++i) {
        // Each game has its own time, 1000 + i, so a time in the chart tells which game it came
        // from. Nine of the 45 are unsolved, which leaves 36 solves.
        record.Add(Game(2, 1000 + i, i % 5 == 4 ? "" : "2026-02-01"));  // every fifth unsolved
    }
    record.Add(Game(2, 400, "2026-02-01"));
    record.Add(Game(2, 400, "2026-02-01"));  // a tie: the earlier one is marked
    record.Add(Game(2, 900, "2026-02-01"));
    const DifficultyStatistics s = ComputeStatistics(record, Grade(2), DayNumber(2026, 2, 1));
    ASSERT_EQ(s.recentSolveSeconds.size(), 30u);
    EXPECT_DOUBLE_EQ(s.recentSolveSeconds.back(), 900);
    // The three solves added last fill places 27, 28 and 29 of the 30, so the first of the two
    // tied 400s is at 27.
    EXPECT_DOUBLE_EQ(s.recentSolveSeconds[27], 400);
    EXPECT_EQ(s.recentBestIndex, 27);
    // 36 solves before the three last; the chart starts at the 10th of them (1000 + index).
    EXPECT_DOUBLE_EQ(s.recentSolveSeconds.front(), 1000 + 11);
    EXPECT_TRUE(ComputeStatistics(GameRecord(), Grade(2), 0).recentSolveSeconds.empty());
    // With no solves there is no bar to mark, and the index is -1 rather than 0.
    EXPECT_EQ(ComputeStatistics(GameRecord(), Grade(2), 0).recentBestIndex, -1);
}

TEST(Statistics, BestTimeComparesWithEarlierSolvesOfTheSameGradeAndHintLevelOnly)
{
    GameRecord record;
    record.Add(Game(1, 300, "2026-02-01"));
    record.Add(Game(2, 100, "2026-02-01"));
    PlayedGame hinted = Game(1, 50, "2026-02-01");
    hinted.difficulty = 0;  // the same grade made easier by extra hints
    record.Add(hinted);
    // The new solve is already in the record when it is judged, so its id is passed along to leave
    // it out of the comparison. Otherwise 250 would only tie with itself and never count as a
    // best.
    const int justSolved = record.Add(Game(1, 250, "2026-02-02")).id;
    EXPECT_TRUE(IsBestTime(record, Grade(1), 250, justSolved));
    EXPECT_FALSE(IsBestTime(record, Grade(1), 300, justSolved)) << "a tie is not a new best";
    // Ids start at 1, so 0 matches no game and nothing is left out.
    EXPECT_TRUE(IsBestTime(record, Grade(3), 9999, 0)) << "the first solve of a grade";
    EXPECT_FALSE(IsBestTime(record, {1, 0}, 60, 0)) << "the hinted solve is a best of its own";
    // Folded games are no longer in the list, so their best must be read from the totals: 250
    // beats the detailed 300 but not this 200.
    record.earlier[Grade(1)].bestSeconds = 200;
    EXPECT_FALSE(IsBestTime(record, Grade(1), 250, justSolved)) << "the folded games' best counts";
}

TEST(Statistics, PagesAreTheGradesWithoutHintsThenWhatWasPlayed)
{
    GameRecord record;
    // The five grades have a page even before anything is played; further pages appear only for
    // keys found in the record.
    EXPECT_EQ(StatisticsPages(record), (std::vector<StatisticsKey>{Grade(0), Grade(1), Grade(2), Grade(3), Grade(4)}));
    PlayedGame hinted = Game(2, 50, "");
    hinted.difficulty = 0;
    record.Add(hinted);
    hinted.difficulty = 1;
    record.Add(hinted);
    record.Add(Game(StatisticsKey::kUngraded, 50, ""));
    // This key has totals but no game in detail, and must still get its page.
    record.earlier[{4, 2}] = EarlierGames{1, 0, -1, 0, -1, -1};
    EXPECT_EQ(StatisticsPages(record),
              (std::vector<StatisticsKey>{Grade(0), Grade(1), Grade(2), {2, 1}, {2, 0}, Grade(3), Grade(4), {4, 2},
                                          Grade(StatisticsKey::kUngraded)}));
}

// 1,200 games: the oldest 200 fold into the totals, and the statistics are the same as if all were kept.
// The day without a solve lies among the folded games (the current streak crosses into them) or among the
// detailed ones (the longest streak does).
TEST(Statistics, RecordKeepsTheLastThousandGamesInDetailAndTotalsForTheRest)
{
    // Games fold up to day index 39 and stay detailed from 40 on. A gap at 30 gives runs of 30 and
    // 210 days, a gap at 200 gives runs of 200 and 40. Either way one run crosses the fold and has
    // to be joined from the totals and the detailed games.
    for (const int gapAfter : {30, 200}) {
        SCOPED_TRACE(gapAfter);
        GameRecord capped;
        std::vector<PlayedGame> all;
        const int first = DayNumber(2025, 12, 20);
        for (int i = 0; i < 1200; ++i) {
            // Five games a day, the first four solved, at two difficulties.
            const int day = first + i / 5 + (i / 5 >= gapAfter ? 1 : 0);
            const std::string date = play_calendar::FormatDate(play_calendar::DateOfDay(day));
            // Grades alternate by game, so the four solves of each day give both grades two, and
            // each grade has a solve on every played day. Game i = 3 takes 500 - 200 + 3 = 303
            // seconds, the fastest of all, and is among the first 200 to fold.
            PlayedGame g = Game(i % 2, 500 - (i == 3 ? 200 : 0) + i % 7, i % 5 == 4 ? "" : date, date);
            all.push_back(g);
            capped.Add(g);
        }
        ASSERT_EQ(capped.games.size(), GameRecord::kDetailedGames);
        // Ids run from 1 to 1200 and folding does not renumber them, so the oldest detailed game
        // has id 201.
        EXPECT_EQ(capped.games.front().id, 201);
        EXPECT_EQ(capped.nextId, 1201);
        EXPECT_EQ(capped.earlier[Grade(0)].started + capped.earlier[Grade(1)].started, 200);

        // The last game has day index 239 and lies past the gap, hence the extra day. Today is
        // therefore the day of the last solve, and the last run is the current streak.
        const int today = first + 1199 / 5 + 1;
        for (int d = 0; d < 2; ++d) {
            SCOPED_TRACE(d);
            // The expected figures are counted here directly from the full list, independently of
            // the folding. The list is in date order, which the run count relies on. Starting
            // `lastDay` at -10 keeps the first solve from continuing a run.
            int started = 0, solved = 0, longest = 0, run = 0, lastDay = -10;
            double best = -1;
            for (const PlayedGame& g : all) {
                if (g.grade != d) continue;
                ++started;
                if (!g.solved) continue;
                ++solved;
                if (best < 0 || g.playSeconds < best) best = g.playSeconds;
                const int day = *play_calendar::ParseDay(g.solvedAt);
                // A second solve on the same day must not reach the next line, where it would
                // reset the run to 1.
                if (day == lastDay) continue;
                run = day == lastDay + 1 ? run + 1 : 1;
                lastDay = day;
                longest = std::max(longest, run);
            }
            const DifficultyStatistics s = ComputeStatistics(capped, Grade(d), today);
            EXPECT_EQ(s.started, started);
            EXPECT_EQ(s.solved, solved);
            EXPECT_DOUBLE_EQ(s.bestSeconds, best);
            EXPECT_EQ(s.longestStreak, longest);
            EXPECT_EQ(s.currentStreak, run);
            // Checks the direct count as well, against the lengths known from the layout: 210 or
            // 200 days.
            EXPECT_EQ(s.longestStreak, gapAfter == 30 ? 240 - 30 : 200);
        }
        EXPECT_DOUBLE_EQ(ComputeStatistics(capped, Grade(1), today).bestSeconds, 300 + 3 % 7) << "the best game was folded";

        // The totals survive the file.
        GameRecord read;
        ASSERT_TRUE(ReadGameDataText(WriteGameDataText(capped), read));
        // Whole records can be compared because all times here are whole seconds, so rounding to
        // the millisecond in the file changes nothing.
        EXPECT_EQ(read, capped);
    }
}

TEST(GameRecordFile, RoundTripAndRefusals)
{
    GameRecord record;
    PlayedGame g = Game(3, 123.4567, "2026-02-28");
    g.puzzle = 41;
    g.hints = 2;
    g.mistakeChecks = 1;
    record.Add(g);
    record.Add(Game(0, 5, ""));
    // Totals with no games in them are written and read back too. The refusal cases below need
    // this entry in the text to alter it.
    record.earlier[Grade(3)] = EarlierGames();
    GameRecord read;
    ASSERT_TRUE(ReadGameDataText(WriteGameDataText(record), read));
    // Fields are compared one by one, since the time of 123.4567 comes back rounded and the whole
    // records would differ.
    EXPECT_EQ(read.earlier, record.earlier);
    ASSERT_EQ(read.games.size(), 2u);
    EXPECT_EQ(read.games[0].puzzle, 41);
    EXPECT_EQ(read.games[0].hints, 2);
    EXPECT_EQ(read.games[0].mistakeChecks, 1);
    EXPECT_DOUBLE_EQ(read.games[0].playSeconds, 123.457) << "kept to the millisecond";
    EXPECT_EQ(read.games[0].solvedAt, "2026-02-28T12:00:00");
    EXPECT_EQ(read.nextId, 3);

    const std::string good = WriteGameDataText(record);
    // Replaces the first match only, so a pattern must be specific enough to hit the intended
    // member. It also relies on the compact form and member order of the writer. A pattern that is
    // not found fails the test, as an unchanged text would be accepted and prove nothing.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Most rows change one thing in a text that reads well, so that the change is the reason for
    // the refusal. In the last row the added brace closes the new object, which keeps the text
    // whole JSON with `games` of the wrong type.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"not JSON", "{\"version\":2,"},
        {"not an object", "[1,2]"},
        {"a later version", with("\"version\":2", "\"version\":3")},
        {"a grade outside the grades", with("\"grade\":3", "\"grade\":5")},
        {"a game without its grade", with("\"puzzle\":41,\"grade\":3,", "\"puzzle\":41,")},
        {"totals without their grade", with("{\"grade\":3,\"difficulty\":3,\"started\":0", "{\"difficulty\":3,\"started\":0")},
        {"a date that does not exist", with("2026-02-28T", "2026-02-30T")},
        {"a start date that is no date", with("\"started\":\"2026-01-01\"", "\"started\":\"yesterday\"")},
        {"a difficulty outside the levels", with("\"difficulty\":3", "\"difficulty\":7")},
        {"a negative time", with("\"playSeconds\":5", "\"playSeconds\":-5")},
        {"an id past a billion games", with("\"id\":1,", "\"id\":2147483647,")},
        {"a counter past a billion games", with("\"nextId\":3", "\"nextId\":2147483647")},
        {"a time beyond a century of play", with("\"playSeconds\":5", "\"playSeconds\":1e308")},
        {"more earlier solves than starts", with("\"started\":0,\"solved\":0", "\"started\":0,\"solved\":1")},
        {"two totals for one grade and hint level",
         with("}]}", "},{\"grade\":3,\"difficulty\":3,\"started\":0,\"solved\":0,\"bestSeconds\":-1,"
                     "\"longestStreak\":0,\"lastStreakFrom\":\"\",\"lastStreakTo\":\"\"}]}")},
        {"a number as text", with("\"hints\":2", "\"hints\":\"2\"")},
        {"solved without a time", with("\"solvedAt\":\"2026-02-28T12:00:00\"", "\"solvedAt\":\"\"")},
        {"games not a list", with("\"games\":[", "\"games\":{\"a\":[") + "}"},
    };
    for (const auto& [what, text] : refused) {
        SCOPED_TRACE(what);
        GameRecord r;
        EXPECT_FALSE(ReadGameDataText(text, r));
    }
    // Ids stay unique when the counter was lost.
    GameRecord repaired;
    ASSERT_TRUE(ReadGameDataText(with("\"nextId\":3", "\"nextId\":1"), repaired));
    // The highest id in the file is 2, so the next must be 3; going on from the stored 1 would
    // give two games the same id.
    EXPECT_EQ(repaired.Add(Game(0, 1, "")).id, 3);
}

// A record of the first version kept games and totals by hint level alone: a daily or seed game takes the
// grade its link names, a library game waits for the library's grade, the totals stay ungraded, and what
// is written back is the new form, which reads the same.
TEST(GameRecordFile, FirstVersionIsReadAndGradedWhereTheLinkOrTheLibraryTells)
{
    // Neither games nor totals have a grade member here. In a version 2 text a game without one is
    // refused, so the reader has to go by the version number.
    const std::string old =
        "{\"version\":1,\"nextId\":5,\"games\":["
        "{\"id\":1,\"origin\":\"library\",\"puzzle\":7,\"difficulty\":0,\"started\":\"2026-01-02\","
        "\"playSeconds\":300.5,\"hints\":1,\"mistakeChecks\":0,\"solved\":true,\"solvedAt\":\"2026-01-02T10:00:00\"},"
        "{\"id\":2,\"origin\":\"daily=2026-01-03\",\"puzzle\":-1,\"difficulty\":3,\"started\":\"2026-01-03\","
        "\"playSeconds\":900,\"hints\":0,\"mistakeChecks\":0,\"solved\":true,\"solvedAt\":\"2026-01-03T10:00:00\"},"
        "{\"id\":3,\"origin\":\"seed=48213307-diabolical\",\"puzzle\":-1,\"difficulty\":0,\"started\":\"2026-01-04\","
        "\"playSeconds\":60,\"hints\":0,\"mistakeChecks\":0,\"solved\":false,\"solvedAt\":\"\"},"
        "{\"id\":4,\"origin\":\"library\",\"puzzle\":8,\"difficulty\":2,\"started\":\"2026-01-04\","
        "\"playSeconds\":60,\"hints\":0,\"mistakeChecks\":0,\"solved\":false,\"solvedAt\":\"\"}],"
        "\"earlier\":["
        "{\"difficulty\":0,\"started\":0,\"solved\":0,\"bestSeconds\":-1,\"longestStreak\":0,\"lastStreakFrom\":\"\",\"lastStreakTo\":\"\"},"
        "{\"difficulty\":1,\"started\":0,\"solved\":0,\"bestSeconds\":-1,\"longestStreak\":0,\"lastStreakFrom\":\"\",\"lastStreakTo\":\"\"},"
        "{\"difficulty\":2,\"started\":0,\"solved\":0,\"bestSeconds\":-1,\"longestStreak\":0,\"lastStreakFrom\":\"\",\"lastStreakTo\":\"\"},"
        "{\"difficulty\":3,\"started\":4,\"solved\":3,\"bestSeconds\":250,\"longestStreak\":2,"
        "\"lastStreakFrom\":\"2025-06-01\",\"lastStreakTo\":\"2025-06-02\"}]}";
    GameRecord record;
    ASSERT_TRUE(ReadGameDataText(old, record));
    ASSERT_EQ(record.games.size(), 4u);
    EXPECT_EQ(record.games[0].Key(), (StatisticsKey{StatisticsKey::kUngraded, 0})) << "the library knows its grade";
    const int dailyGrade = origin::DailyGrade(origin::DayNumber({2026, 1, 3}));
    // 2026-01-03 is a Saturday, which makes the grade 4. The old difficulty of 3 stays as the hint
    // level and is not taken for a grade.
    EXPECT_EQ(record.games[1].Key(), (StatisticsKey{dailyGrade, 3}));
    EXPECT_EQ(record.games[2].Key(), (StatisticsKey{4, 0}));
    EXPECT_EQ(record.games[0].playSeconds, 300.5);
    EXPECT_EQ(record.games[0].hints, 1);
    // Only the totals with games in them are kept, ungraded under their hint level.
    ASSERT_EQ(record.earlier.size(), 1u);
    const EarlierGames& folded = record.earlier.at({StatisticsKey::kUngraded, 3});
    EXPECT_EQ(folded.started, 4);
    EXPECT_EQ(folded.solved, 3);
    EXPECT_EQ(folded.bestSeconds, 250);

    // The library's grades: puzzle 7 is known, puzzle 8 not (yet).
    EXPECT_TRUE(GradeLibraryGames(record, [](int puzzle) { return puzzle == 7 ? 2 : -1; }));
    EXPECT_EQ(record.games[0].grade, 2);
    EXPECT_EQ(record.games[3].grade, StatisticsKey::kUngraded);
    EXPECT_FALSE(GradeLibraryGames(record, [](int) { return -1; }));
    // The grade given above moves the game to the page {2, 0}, and the second call, which knew no
    // grades, has not taken it away.
    EXPECT_EQ(ComputeStatistics(record, {2, 0}, DayNumber(2026, 1, 5)).bestSeconds, 300.5);

    const std::string written = WriteGameDataText(record);
    EXPECT_NE(written.find("\"version\":2"), std::string::npos) << written;
    GameRecord again;
    ASSERT_TRUE(ReadGameDataText(written, again));
    // Game 4 and the folded totals are still ungraded here, so the new form must be able to carry
    // that mark as well.
    EXPECT_EQ(again, record);
}

TEST(PlayTimerFile, RoundTripAndFormat)
{
    // 61.25 is exact in milliseconds, so the timer can be compared as a whole after the round
    // trip.
    PlayTimerData t{7, 41, 61.25};
    PlayTimerData read;
    ASSERT_TRUE(ReadGameDataText(WriteGameDataText(t), read));
    EXPECT_EQ(read, t);
    EXPECT_FALSE(ReadGameDataText("{\"seconds\":-1}", read));
    EXPECT_FALSE(ReadGameDataText("{\"game\":\"7\"}", read));
    // Seconds are cut off, not rounded, so 59.99 still shows 0:59. Hours appear from 3600 on, and
    // minutes then take two digits: 36061 is 10 hours, 1 minute and 1 second. A negative time
    // shows as zero.
    const std::vector<std::pair<double, const char*>> formats = {
        {0, "0:00"}, {59.99, "0:59"}, {61, "1:01"}, {600, "10:00"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"},
        {-3, "0:00"}};
    for (const auto& [seconds, text] : formats) EXPECT_EQ(FormatPlayTime(seconds), text) << seconds;
}

TEST(PlayCalendar, DayNumbersFollowTheCalendar)
{
    EXPECT_EQ(DayNumber(1970, 1, 1), 0);
    EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2) << "2000 is a leap year";
    EXPECT_EQ(DayNumber(2100, 3, 1) - DayNumber(2100, 2, 28), 1) << "2100 is not";
    // Steps of 13 days sample about 845 dates over thirty years, falling on changing days of the
    // month.
    for (int day = DayNumber(1999, 12, 1); day < DayNumber(2030, 1, 1); day += 13) {
        const auto t = play_calendar::DateOfDay(day);
        ASSERT_EQ(DayNumber(t.year, t.month, t.day), day);
        // An unreadable date gives an empty optional, which is unequal to any day, so a failed
        // parse fails here without being dereferenced.
        ASSERT_EQ(play_calendar::ParseDay(play_calendar::FormatDate(t)), day);
    }
    EXPECT_FALSE(play_calendar::ParseDay("2026-02-29"));
    EXPECT_FALSE(play_calendar::ParseDay("2026-13-01"));
    // Month and day need both digits, even where the meaning would be clear.
    EXPECT_FALSE(play_calendar::ParseDay("2026-1-01"));
    EXPECT_TRUE(play_calendar::IsDateTime("2028-02-29T23:59:59"));
    // Hours end at 23; midnight belongs to the next day as 00:00:00.
    EXPECT_FALSE(play_calendar::IsDateTime("2028-02-29T24:00:00"));
}

}  // namespace
