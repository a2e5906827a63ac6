// calendar_days.h: what the calendar of daily puzzles shows for each day, worked out from the game record
// and the list of daily puzzles played and solved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/game_record.h"
#include "records/origin_record.h"

struct CalendarDay {
    enum class Status { New, Started, Solved };
    std::int64_t day = 0;    // UTC day number of the daily puzzle
    int grade = 0;           // the grade the daily is made at
    Status status = Status::New;
    double solveSeconds = -1;  // the fastest solve's time; -1 when none is recorded
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// `count` days, newest first, from `lastDay` back. A day is solved when a game of its daily was solved or the
// origin record lists it solved (the statistics may have been reset since), started when either holds it.
std::vector<CalendarDay> CalendarDays(const GameRecord& games, const PuzzleOriginRecord& origins, std::int64_t lastDay,
                                      int count);

// "Sat 2 Jan".
std::string CalendarDateText(std::int64_t day);
// The solve time ("12:34"), "Solved" when no time is known, "Started" or "New".
std::string CalendarStatusText(const CalendarDay& day);
