// calendar_days.cpp: the days of the calendar of daily puzzles and their texts.
#include "game/calendar/calendar_days.h"

#include <map>

#include "records/play_calendar.h"
#include "records/puzzle_origin.h"

// Works out the status, grade and best time of each daily and turns them into the texts a calendar
// row shows. The games are first gathered by origin link, then each day's link is rebuilt from its
// day number and looked up both there and in the origin lists. Either source can make a day solved
// or started, but a time comes only from the games.
std::vector<CalendarDay> CalendarDays(const GameRecord& games, const PuzzleOriginRecord& origins, std::int64_t lastDay,
                                      int count)
{
    // The record's games by their daily link, gathered once.
    struct Seen {
        bool started = false, solved = false;
        double best = -1;
    };
    std::map<std::string, Seen> byLink;
    for (const PlayedGame& game : games.games) {
        Seen& seen = byLink[game.origin];
        seen.started = true;
        if (!game.solved) continue;
        seen.solved = true;
        // A negative best means no solve yet, so solves of 300 and then 250 seconds leave 250.
        if (seen.best < 0 || game.playSeconds < seen.best) seen.best = game.playSeconds;
    }
    std::vector<CalendarDay> days;
    for (int i = 0; i < count; ++i) {
        CalendarDay d;
        d.day = lastDay - i;
        d.grade = origin::DailyGrade(d.day);
        const std::string link = origin::LinkText(origin::DailyOrigin(d.day));
        const auto it = byLink.find(link);
        const bool solved = (it != byLink.end() && it->second.solved) || Contains(origins.solved, link);
        const bool started = (it != byLink.end() && it->second.started) || Contains(origins.played, link);
        // Solved is tested first, because a solved game also counts as started.
        d.status = solved ? CalendarDay::Status::Solved : started ? CalendarDay::Status::Started : CalendarDay::Status::New;
        // A day started but not solved copies -1 here, which still means no time.
        if (it != byLink.end()) d.solveSeconds = it->second.best;
        days.push_back(d);
    }
    return days;
}

std::string CalendarDateText(std::int64_t day)
{
    static const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const origin::CivilDate date = origin::DateOfDay(day);
    // Months count from 1 but the table from 0, hence the minus one.
    return std::string(weekdays[play_calendar::WeekdayOfDay(int(day))]) + " " + std::to_string(date.day) + " " + months[date.month - 1];
}

std::string CalendarStatusText(const CalendarDay& day)
{
    switch (day.status) {
    case CalendarDay::Status::Solved:
        return day.solveSeconds >= 0 ? FormatPlayTime(day.solveSeconds) : std::string("Solved");
    case CalendarDay::Status::Started:
        return "Started";
    case CalendarDay::Status::New:
        break;
    }
    return "New";
}
