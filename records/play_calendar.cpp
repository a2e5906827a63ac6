// play_calendar.cpp: the local clock behind the date source, and civil-date arithmetic on the standard
// library's calendar.
#include "records/play_calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace play_calendar {
namespace {

namespace chrono = std::chrono;

LocalDateTime SystemNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// A function-local static is built on first use, so a source can be set even while other globals
// are still being initialised.
DateSource& Source()
{
    static DateSource source;
    return source;
}

// Month and day go in range-checked: the standard calendar keeps them in a byte and would wrap.
chrono::year_month_day CivilDate(int year, int month, int day)
{
    return {chrono::year{year}, chrono::month{static_cast<unsigned>(month)}, chrono::day{static_cast<unsigned>(day)}};
}

chrono::sys_days SysDay(int dayNumber) { return chrono::sys_days{chrono::days{dayNumber}}; }

// Takes digits only, so signs and spaces are refused. On failure `out` may hold a partial value,
// which callers must discard; their fields of two or four digits cannot overflow it.
bool ReadDigits(const std::string& text, size_t at, size_t count, int& out)
{
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

void SetDateSource(DateSource source) { Source() = std::move(source); }

LocalDateTime Now() { return Source() ? Source()() : SystemNow(); }

bool IsRealDate(int year, int month, int day)
{
    // Must come before CivilDate, since chrono::year cannot hold every int.
    if (year < int(chrono::year::min()) || year > int(chrono::year::max())) return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // Catches days past the month's end: 2026-02-29 is refused, 2028-02-29 accepted.
    return CivilDate(year, month, day).ok();
}

// Expects a date that IsRealDate accepts. An impossible day is not refused here but runs on into
// the next month: February 30 of 2026 counts as March 2.
int DayNumber(int year, int month, int day)
{
    return static_cast<int>(chrono::sys_days{CivilDate(year, month, day)}.time_since_epoch().count());
}

LocalDateTime DateOfDay(int dayNumber)
{
    const chrono::year_month_day date{SysDay(dayNumber)};
    LocalDateTime t;
    t.year = int(date.year());
    t.month = static_cast<int>(unsigned(date.month()));
    t.day = static_cast<int>(unsigned(date.day()));
    return t;
}

// The ISO encoding runs from 1 for Monday to 7 for Sunday. Day 0 was a Thursday, so it gives 4 - 1
// = 3.
int WeekdayOfDay(int dayNumber) { return static_cast<int>(chrono::weekday{SysDay(dayNumber)}.iso_encoding()) - 1; }

std::int64_t DayOfUnixTime(std::int64_t seconds)
{
    // Floor, not a truncating cast, keeps times before 1970 on the right day: -1 second is day -1,
    // where truncation would give day 0.
    return chrono::floor<chrono::days>(chrono::sys_seconds{chrono::seconds{seconds}}).time_since_epoch().count();
}

std::int64_t UtcDayNow()
{
    const auto now = chrono::system_clock::now().time_since_epoch();
    return DayOfUnixTime(chrono::duration_cast<chrono::seconds>(now).count());
}

std::string FormatDate(const LocalDateTime& t)
{
    // Room for three ints of up to 11 characters, two dashes and the terminator, 36 in all.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string FormatDateTime(const LocalDateTime& t)
{
    char text[16];
    // The remainders bound each field's width so that the text fits the buffer whatever the fields
    // hold.
    std::snprintf(text, sizeof text, "T%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return FormatDate(t) + text;
}

std::optional<int> ParseDay(const std::string& text)
{
    int year = 0, month = 0, day = 0;
    // The length is checked first, so the fixed positions can be indexed.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day)) {
        return std::nullopt;
    }
    if (!IsRealDate(year, month, day)) return std::nullopt;
    // Anything after the date must make up a full date-time. IsDateTime calls back with just the
    // ten date characters, which skip this line, so the recursion ends there.
    if (text.size() != 10 && !IsDateTime(text)) return std::nullopt;
    return DayNumber(year, month, day);
}

bool IsDateTime(const std::string& text)
{
    int hour = 0, minute = 0, second = 0;
    if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
    if (!ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return false;
    }
    // Second 60 is accepted, as a system clock may report a leap second.
    return hour < 24 && minute < 60 && second < 61 && ParseDay(text.substr(0, 10)).has_value();
}

}  // namespace play_calendar
