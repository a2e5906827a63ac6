// play_calendar_test.cpp: the calendar of daily puzzles after dailies were solved and started on different
// days (the clock stepped between sessions), and its paging; the day table worked out from a record.
#include <gtest/gtest.h>

#include <string>

#include "game/calendar/calendar_days.h"
#include "game/calendar/daily_calendar.h"
#include "records/play_calendar.h"
#include "records/puzzle_origin.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

constexpr std::int64_t kTuesday = 20809;    // 2026-12-22, a Tuesday: a Medium daily
constexpr std::int64_t kThursday = 20811;   // 2026-12-24: Hard
constexpr std::int64_t kFriday = 20812;     // 2026-12-25: Fiendish

// Today as the daily puzzle and the local calendar see it.
void SetToday(std::int64_t day)
{
    origin::SetTodaySource([day] { return day; });
    const play_calendar::LocalDateTime date = play_calendar::DateOfDay(int(day));
    play_calendar::SetDateSource([date] { return date; });
}

class CalendarWorld : public ::testing::Test {
protected:
    void TearDown() override
    {
        origin::SetTodaySource(nullptr);
        play_calendar::SetDateSource(nullptr);
    }
    static void StartDaily(PlaySession& s)
    {
        ASSERT_TRUE(s.Press("DailyPuzzleButton"));
        for (int i = 0; i < 6000 && s.Find<PuzzleSources>().MakingPuzzle(); ++i) s.Step();
        ASSERT_FALSE(s.Find<PuzzleSources>().MakingPuzzle()) << "the puzzle was never made";
        // The instructions come over the first puzzle of a fresh data folder only.
        if (s.Shown("GameInstructionsPanel")) {
            ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        }
    }
    static void AwaitMaking(PlaySession& s)
    {
        for (int i = 0; i < 6000 && s.Find<PuzzleSources>().MakingPuzzle(); ++i) s.Step();
        ASSERT_FALSE(s.Find<PuzzleSources>().MakingPuzzle()) << "the puzzle was never made";
        if (s.Shown("GameInstructionsPanel")) {
            ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        }
    }
    static std::vector<PuzzleElement*> OpenCells(const PlaySession& s)
    {
        std::vector<PuzzleElement*> open;
        for (int i = 0; i < 486; ++i)
            if (s.CellAt(i)->isEmpty()) open.push_back(s.CellAt(i));
        return open;
    }
};

TEST_F(CalendarWorld, ShowsTheSolvedDailyWithItsTimeTheStartedOneAndTheRestNewEachWithItsGrade)
{
    GameFolders folders;
    double solveSeconds = -1;
    int thursdayOpen = 0;  // open cells left after the entry made on Thursday
    {
        SetToday(kTuesday);
        PlaySession s;
        StartDaily(s);
        s.Step(120);  // two seconds of play at the headless host's pace
        std::vector<PuzzleElement*> open = OpenCells(s);
        ASSERT_FALSE(open.empty());
        // The last entry goes into a cell of one face only, so that filling the others leaves it open.
        PuzzleElement* last = nullptr;
        for (PuzzleElement* c : open)
            if (s.cube->MappedElement(c) == nullptr) last = c;
        ASSERT_NE(last, nullptr);
        for (PuzzleElement* c : open)
            if (c != last && c->isEmpty()) s.cube->ToggleNumberForPuzzleElement(c, c->solvedValue, false, false);
        s.BringFaceToFront(last->side);
        s.Enter(last, last->solvedValue);
        ASSERT_TRUE(s.Shown("MessageBoxPanel")) << "the daily was not solved: " << s.cube->GetEmptySpaces()
                                                 << " empty, " << s.cube->GetErrorCount() << " wrong, panels "
                                                 << ::testing::PrintToString(s.ShownPanels());
        solveSeconds = s.Find<PlayStatistics>().PlayTimerSeconds();
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    }
    {
        SetToday(kThursday);
        PlaySession s;
        StartDaily(s);
        PuzzleElement* cell = OpenCells(s).front();
        s.BringFaceToFront(cell->side);
        s.Enter(cell, cell->solvedValue);
        thursdayOpen = int(OpenCells(s).size());
        s.App().App().SetPaused(true);
    }
    SetToday(kFriday);
    PlaySession s;
    ASSERT_TRUE(s.Press("CalendarButton"));
    ASSERT_TRUE(s.Shown("CalendarPanel"));
    const DailyCalendar& calendar = s.Find<DailyCalendar>();
    const std::vector<CalendarDay>& days = calendar.DaysShown();
    ASSERT_EQ(days.size(), 30u);
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].day, kFriday - std::int64_t(i)) << "newest first";
        EXPECT_EQ(days[i].grade, origin::DailyGrade(days[i].day));
        const CalendarDay::Status expected = days[i].day == kTuesday    ? CalendarDay::Status::Solved
                                             : days[i].day == kThursday ? CalendarDay::Status::Started
                                                                        : CalendarDay::Status::New;
        EXPECT_EQ(days[i].status, expected) << CalendarDateText(days[i].day);
    }
    EXPECT_NEAR(days[3].solveSeconds, solveSeconds, 1e-3) << "the record keeps milliseconds";
    EXPECT_GT(solveSeconds, 0.0);

    const std::string panel = "MenuCanvas/CalendarPanel/CalendarDays/";
    EXPECT_EQ(s.Text(panel + "Day0/Date"), "Fri 25 Dec");
    EXPECT_EQ(s.Text(panel + "Day0/Grade"), "Fiendish");
    EXPECT_EQ(s.Text(panel + "Day0/Status"), "New");
    EXPECT_EQ(s.Text(panel + "Day1/Status"), "Started");
    EXPECT_EQ(s.Text(panel + "Day1/Grade"), "Hard");
    EXPECT_EQ(s.Text(panel + "Day3/Date"), "Tue 22 Dec");
    EXPECT_EQ(s.Text(panel + "Day3/Status"), FormatPlayTime(solveSeconds));
    EXPECT_EQ(s.Text("MenuCanvas/CalendarPanel/CalendarRangeText"), "26 Nov to 25 Dec, a time for each daily solved");
    EXPECT_FALSE(s.Active("MenuCanvas/CalendarPanel/CalendarLaterButton")) << "tomorrow's daily is not out";

    // Earlier shows the thirty days before; Later comes back no further than today.
    ASSERT_TRUE(s.Press("CalendarEarlierButton"));
    EXPECT_EQ(calendar.LastDayShown(), kFriday - 30);
    EXPECT_EQ(s.Text(panel + "Day0/Date"), "Wed 25 Nov");
    for (const CalendarDay& d : calendar.DaysShown()) EXPECT_EQ(d.status, CalendarDay::Status::New);
    ASSERT_TRUE(s.Press("CalendarLaterButton"));
    EXPECT_EQ(calendar.LastDayShown(), kFriday);
    ASSERT_TRUE(s.Press("CalendarCloseButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});

    // A tap on a day plays its daily: the started one goes on where it was left, the solved one is asked
    // about first, a new one is made; each from a fresh start of the game on Friday.
    {
        SCOPED_TRACE("started");
        PlaySession started;
        ASSERT_TRUE(started.Press("CalendarButton"));
        ASSERT_TRUE(started.Press("Day1"));
        AwaitMaking(started);
        EXPECT_EQ(started.Find<PuzzleSources>().PlayingOrigin(), origin::DailyOrigin(kThursday));
        EXPECT_EQ(int(OpenCells(started).size()), thursdayOpen) << "the entry made on Thursday is kept";
        EXPECT_TRUE(started.ShownPanels().empty());
    }
    {
        SCOPED_TRACE("solved");
        PlaySession solved;
        ASSERT_TRUE(solved.Press("CalendarButton"));
        ASSERT_TRUE(solved.Press("Day3"));
        ASSERT_TRUE(solved.Shown("OkCancelDialogPanel")) << ::testing::PrintToString(solved.ShownPanels());
        ASSERT_TRUE(solved.Press("OkCancelOkButton"));
        AwaitMaking(solved);
        EXPECT_EQ(solved.Find<PuzzleSources>().PlayingOrigin(), origin::DailyOrigin(kTuesday));
        EXPECT_GT(OpenCells(solved).size(), 0u) << "played again from the start";
    }
    {
        SCOPED_TRACE("new");
        PlaySession fresh;
        ASSERT_TRUE(fresh.Press("CalendarButton"));
        ASSERT_TRUE(fresh.Press("Day2"));
        AwaitMaking(fresh);
        EXPECT_EQ(fresh.Find<PuzzleSources>().PlayingOrigin(), origin::DailyOrigin(kThursday - 1));
        EXPECT_TRUE(fresh.ShownPanels().empty());
    }
}

TEST(CalendarDays, TheFastestSolveCountsAndTheOriginListsStandInForAResetRecord)
{
    const std::string tuesday = origin::LinkText(origin::DailyOrigin(kTuesday));
    GameRecord games;
    PlayedGame slow;
    slow.origin = tuesday;
    slow.solved = true;
    slow.playSeconds = 900;
    games.Add(slow);
    PlayedGame fast = slow;
    fast.playSeconds = 420;
    games.Add(fast);
    PlayedGame library;  // a library game of the same day is no daily
    library.started = "2026-12-25";
    library.solved = true;
    games.Add(library);

    PuzzleOriginRecord origins;
    origins.played = {origin::LinkText(origin::DailyOrigin(kThursday)), origin::LinkText(origin::DailyOrigin(kFriday))};
    origins.solved = {origin::LinkText(origin::DailyOrigin(kFriday))};

    const std::vector<CalendarDay> days = CalendarDays(games, origins, kFriday, 4);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0].status, CalendarDay::Status::Solved);
    EXPECT_EQ(CalendarStatusText(days[0]), "Solved") << "solved by the origin list alone: no time known";
    EXPECT_EQ(days[1].status, CalendarDay::Status::Started);
    EXPECT_EQ(days[2].status, CalendarDay::Status::New);
    EXPECT_EQ(days[3].status, CalendarDay::Status::Solved);
    EXPECT_EQ(CalendarStatusText(days[3]), "7:00");
}

// On phones upright and sideways the calendar's box and all its days lie within the screen: no date, grade
// or status is cut off at an edge.
TEST(PlayCalendarFit, EveryDayIsOnTheScreenOfAPhone)
{
    for (auto [w, h] : {std::pair{1170, 2532}, std::pair{720, 1280}, std::pair{2532, 1170}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameFolders folders;
        PlaySession s(w, h);
        ASSERT_TRUE(s.Press("CalendarButton"));
        const std::string panel = std::string("MenuCanvas/CalendarPanel") + (w > h ? "_LS" : "");
        ASSERT_TRUE(s.Active(panel));
        std::vector<std::string> parts = {panel + "/Box"};
        for (int i = 0; i < 30; ++i) parts.push_back(panel + "/CalendarDays/Day" + std::to_string(i));
        for (const std::string& path : parts) {
            const host::Node* node = s.Node(path);
            ASSERT_NE(node, nullptr) << path;
            const host::Rect r = host::ScreenRectOf(*node);
            EXPECT_GE(r.x, -0.5f) << path;
            EXPECT_GE(r.y, -0.5f) << path;
            EXPECT_LE(r.x + r.width, float(w) + 0.5f) << path;
            EXPECT_LE(r.y + r.height, float(h) + 0.5f) << path;
        }
    }
}

}  // namespace
