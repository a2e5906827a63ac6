// play_calendar.h: the game's one calendar: the player's local date and time from one source that tests
// can replace, the UTC day of the daily puzzle, day arithmetic for the statistics (streaks count calendar
// days) and the date texts kept in the record files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace play_calendar {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
};

// Where the game learns the date. The default reads the system's local time; a test sets its own days.
using DateSource = std::function<LocalDateTime()>;
void SetDateSource(DateSource source);  // an empty source restores the system's
LocalDateTime Now();

// Dates of the proleptic Gregorian calendar, for the years the standard library's calendar holds
// (-32767..32767). Day numbers count days since 1970-01-01, which is day 0; earlier days are negative.
bool IsRealDate(int year, int month, int day);
int DayNumber(int year, int month, int day);
LocalDateTime DateOfDay(int dayNumber);
// 0 for a Monday .. 6 for a Sunday.
int WeekdayOfDay(int dayNumber);

// The UTC day of a time in seconds since 1970-01-01 00:00 UTC, and the UTC day the system clock is in.
std::int64_t DayOfUnixTime(std::int64_t seconds);
std::int64_t UtcDayNow();

// "2026-12-24" and "2026-12-24T18:05:09", the forms kept in the record files.
std::string FormatDate(const LocalDateTime& t);
std::string FormatDateTime(const LocalDateTime& t);
// The day number of a "YYYY-MM-DD" text, or of the date part of a date-time text; none when it is not a
// real calendar date.
std::optional<int> ParseDay(const std::string& text);
// True when the text is "YYYY-MM-DDTHH:MM:SS" with a real date and time.
bool IsDateTime(const std::string& text);

}  // namespace play_calendar
