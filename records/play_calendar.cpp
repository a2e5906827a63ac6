// play_calendar.cpp: the local clock behind the date source, and civil-date arithmetic.
#include "game/play_calendar.h"

#include <cstdio>
#include <ctime>

namespace play_calendar {
namespace {

LocalDateTime SystemNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DateSource& Source()
{
    static DateSource source;
    return source;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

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

// Days from civil: counts whole 400-year eras from 0000-03-01 so that leap days fall at era ends.
int DayNumber(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime DateOfDay(int dayNumber)
{
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    t.month = mp < 10 ? mp + 3 : mp - 9;
    t.year = yoe + era * 400 + (t.month <= 2 ? 1 : 0);
    return t;
}

std::string FormatDate(const LocalDateTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year % 10000, t.month % 100, t.day % 100);
    return text;
}

std::string FormatDateTime(const LocalDateTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "T%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return FormatDate(t) + text;
}

std::optional<int> ParseDay(const std::string& text)
{
    int year = 0, month = 0, day = 0;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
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
    return hour < 24 && minute < 60 && second < 61 && ParseDay(text.substr(0, 10)).has_value();
}

}  // namespace play_calendar
