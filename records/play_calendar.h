// play_calendar.h: the player's local date and time, from one source that tests can replace, and day
// arithmetic for the statistics (streaks count calendar days).
#pragma once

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

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back.
int DayNumber(int year, int month, int day);
LocalDateTime DateOfDay(int dayNumber);

// "2026-12-24" and "2026-12-24T18:05:09", the forms kept in the game record.
std::string FormatDate(const LocalDateTime& t);
std::string FormatDateTime(const LocalDateTime& t);
// The day number of a "YYYY-MM-DD" text, or of the date part of a date-time text; none when it is not a
// real calendar date.
std::optional<int> ParseDay(const std::string& text);
// True when the text is "YYYY-MM-DDTHH:MM:SS" with a real date and time.
bool IsDateTime(const std::string& text);

}  // namespace play_calendar
