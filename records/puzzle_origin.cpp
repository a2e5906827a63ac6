// puzzle_origin.cpp: the daily calendar, titles and the strict reader and writer of puzzle links.
#include "game/puzzle_origin.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

namespace origin {

namespace {

constexpr std::array<const char*, kGrades> kGradeNames = {"Easy", "Medium", "Hard", "Fiendish", "Diabolical"};
constexpr std::array<const char*, kGrades> kGradeWords = {"easy", "medium", "hard", "fiendish", "diabolical"};
// The hint levels in DIFFICULTY order: FASTPLAY, EASY, MEDIUM, HARD (shown as "Expert").
constexpr std::array<const char*, 4> kLevelWords = {"fastplay", "easy", "medium", "expert"};
// Monday to Sunday.
constexpr std::array<int, 7> kWeekdayGrades = {0, 1, 2, 2, 3, 4, 1};

constexpr int kMaxLibraryNumber = 9999;  // shown numbers 1..9999

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A run of decimal digits without a leading zero, at most `maxDigits` long, as a number; false otherwise.
bool ReadNumber(std::string_view text, int maxDigits, std::uint64_t& out)
{
    if (text.empty() || static_cast<int>(text.size()) > maxDigits || text[0] == '0') return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    out = value;
    return true;
}

// Exactly `digits` decimal digits (leading zeros belong to the form), as a number.
bool ReadFixedDigits(std::string_view text, std::size_t digits, int& out)
{
    if (text.size() != digits) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

template <std::size_t N>
int IndexOfWord(const std::array<const char*, N>& words, std::string_view word)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == words[i]) return static_cast<int>(i);
    return -1;
}

// "NUMBER-WORD" split at its only '-'.
bool SplitPair(std::string_view text, std::string_view& number, std::string_view& word)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || text.find('-', dash + 1) != std::string_view::npos) return false;
    number = text.substr(0, dash);
    word = text.substr(dash + 1);
    return true;
}

bool ReadLibraryLink(std::string_view value, PuzzleOrigin& out)
{
    std::string_view number, word;
    std::uint64_t shown = 0;
    if (!SplitPair(value, number, word) || !ReadNumber(number, 4, shown) || shown > kMaxLibraryNumber) return false;
    const int level = IndexOfWord(kLevelWords, word);
    if (level < 0) return false;
    out = LibraryOrigin(static_cast<int>(shown) - 1, level);
    return true;
}

bool ReadDailyLink(std::string_view value, PuzzleOrigin& out)
{
    if (value.size() != 10 || value[4] != '-' || value[7] != '-') return false;
    CivilDate date;
    if (!ReadFixedDigits(value.substr(0, 4), 4, date.year) || !ReadFixedDigits(value.substr(5, 2), 2, date.month) ||
        !ReadFixedDigits(value.substr(8, 2), 2, date.day))
        return false;
    if (date.year < kFirstDailyYear || date.year > kLastDailyYear || !IsValidDate(date)) return false;
    out = DailyOrigin(DayNumber(date));
    return true;
}

bool ReadSeedLink(std::string_view value, PuzzleOrigin& out)
{
    std::string_view number, word;
    std::uint64_t seed = 0;
    if (!SplitPair(value, number, word) || !ReadNumber(number, 10, seed) || seed > kMaxLinkSeed) return false;
    const int grade = IndexOfWord(kGradeWords, word);
    if (grade < 0) return false;
    out = SeedOrigin(static_cast<std::uint32_t>(seed), grade);
    return true;
}

bool ReadLinkText(std::string_view text, PuzzleOrigin& out)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    if (key == "puzzle") return ReadLibraryLink(value, out);
    if (key == "daily") return ReadDailyLink(value, out);
    if (key == "seed") return ReadSeedLink(value, out);
    return false;
}

}  // namespace

const char* GradeName(int grade) { return grade >= 0 && grade < kGrades ? kGradeNames[grade] : ""; }

bool IsValidDate(const CivilDate& d)
{
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

// Days from the civil calendar, counted in 400-year eras of 146097 days starting on 1 March.
std::int64_t DayNumber(const CivilDate& d)
{
    const std::int64_t y = static_cast<std::int64_t>(d.year) - (d.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = d.month > 2 ? d.month - 3 : d.month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + d.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(std::int64_t dayNumber)
{
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::string DateText(const CivilDate& d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::int64_t DayOfUnixTime(std::int64_t seconds) { return FloorDiv(seconds, 86400); }

namespace {
std::function<std::int64_t()>& TodaySource()
{
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t TodayUtc()
{
    if (TodaySource()) return TodaySource()();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DayOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void SetTodaySource(std::function<std::int64_t()> source) { TodaySource() = std::move(source); }

std::uint64_t DailySeed(std::int64_t dayNumber) { return static_cast<std::uint64_t>(dayNumber); }

int DailyGrade(std::int64_t dayNumber)
{
    // 1970-01-01 was a Thursday: day 0 is weekday 3 counted from Monday.
    const std::int64_t weekday = (dayNumber + 3) - FloorDiv(dayNumber + 3, 7) * 7;
    return kWeekdayGrades[static_cast<std::size_t>(weekday)];
}

std::uint32_t NewRandomSeed()
{
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> pick(1, 999999999u);
    return pick(device);
}

PuzzleOrigin LibraryOrigin(int number, int difficulty)
{
    PuzzleOrigin o;
    o.kind = PuzzleOrigin::Kind::Library;
    o.number = number;
    o.difficulty = difficulty;
    return o;
}

PuzzleOrigin DailyOrigin(std::int64_t day)
{
    PuzzleOrigin o;
    o.kind = PuzzleOrigin::Kind::Daily;
    o.day = day;
    return o;
}

PuzzleOrigin SeedOrigin(std::uint32_t seed, int grade)
{
    PuzzleOrigin o;
    o.kind = PuzzleOrigin::Kind::Seed;
    o.seed = seed;
    o.grade = grade;
    return o;
}

MakeOrder OrderFor(const PuzzleOrigin& o)
{
    switch (o.kind) {
        case PuzzleOrigin::Kind::Daily: return {DailySeed(o.day), DailyGrade(o.day)};
        case PuzzleOrigin::Kind::Seed: return {o.seed, o.grade};
        default: return {};
    }
}

std::string TitleOf(const PuzzleOrigin& o)
{
    switch (o.kind) {
        case PuzzleOrigin::Kind::Daily: return "Daily " + DateText(DateOfDay(o.day));
        case PuzzleOrigin::Kind::Seed: return std::string(GradeName(o.grade)) + " #" + std::to_string(o.seed);
        default: return "Hexalume- #" + std::to_string(static_cast<long long>(o.number) + 1);
    }
}

std::string LinkText(const PuzzleOrigin& o)
{
    switch (o.kind) {
        case PuzzleOrigin::Kind::Daily: return "daily=" + DateText(DateOfDay(o.day));
        case PuzzleOrigin::Kind::Seed:
            return "seed=" + std::to_string(o.seed) + "-" + (o.grade >= 0 && o.grade < kGrades ? kGradeWords[o.grade] : "");
        default: {
            const bool level = o.difficulty >= 0 && o.difficulty < static_cast<int>(kLevelWords.size());
            return "puzzle=" + std::to_string(static_cast<long long>(o.number) + 1) + "-" +
                   (level ? kLevelWords[o.difficulty] : "");
        }
    }
}

LinkReading ReadLink(std::string_view address)
{
    LinkReading reading;
    std::string_view text = address;
    const std::size_t hash = address.find('#');
    if (hash != std::string_view::npos) {
        text = address.substr(hash + 1);
    } else if (address.find('/') != std::string_view::npos || address.find('?') != std::string_view::npos) {
        return reading;  // a page address with no link in it
    }
    if (text.empty()) return reading;
    reading.status = LinkReading::Status::Bad;
    if (text.size() > kMaxLinkLength || !ReadLinkText(text, reading.origin)) {
        reading.origin = {};
        return reading;
    }
    reading.status = LinkReading::Status::Good;
    return reading;
}

}  // namespace origin
