// puzzle_origin.h: where a puzzle on the cube comes from (a library number, a day's date, or a seed and
// a grade), the daily puzzle's calendar, and the short link text that names a puzzle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace origin {

// The grades a puzzle is made at, in rising order; the grader's labels.
constexpr int kGrades = 5;
// "Easy", "Medium", "Hard", "Fiendish", "Diabolical"; "" for any other value.
const char* GradeName(int grade);
// The grade of a name GradeName gives; -1 for any other text.
int GradeOfName(std::string_view name);

// A calendar date (proleptic Gregorian), as the UTC day it names.
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Days since 1970-01-01 (which is day 0); earlier dates are negative (see play_calendar).
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int64_t dayNumber);
// "2026-12-24".
std::string DateText(const CivilDate& date);

// Today's UTC day from the system clock, or from the source tests put in place (none: the clock again).
std::int64_t TodayUtc();
void SetTodaySource(std::function<std::int64_t()> source);

// The daily puzzle of a day is made from the day number as its seed, at the grade of its weekday:
// easy at the start of the week, hardest at its end.
std::uint64_t DailySeed(std::int64_t dayNumber);
int DailyGrade(std::int64_t dayNumber);

// The dates a daily link may name, and the largest seed a link may carry.
constexpr int kFirstDailyYear = 2000;
constexpr int kLastDailyYear = 2199;
constexpr std::uint32_t kMaxLinkSeed = 4294967295u;

// The hint levels (the cube's DIFFICULTY values): how many extra hints are added to a puzzle's givens when
// it is started. The last adds none.
constexpr int kHintLevels = 4;
constexpr int kNoExtraHints = 3;
// "Fast Play!", "Easy", "Medium", "Expert"; "" for any other value.
const char* HintLevelName(int level);

struct PuzzleOrigin {
    enum class Kind { Library, Daily, Seed };
    Kind kind = Kind::Library;
    int number = 0;          // Library: 0-based puzzle number
    // Library and Seed: the hint level it was started with (a daily puzzle has no extra hints).
    int difficulty = 0;
    std::int64_t day = 0;    // Daily: the UTC day number
    std::uint32_t seed = 0;  // Seed: the generator seed
    int grade = 0;           // Seed: the grade it is made at
    friend bool operator==(const PuzzleOrigin&, const PuzzleOrigin&) = default;
};

PuzzleOrigin LibraryOrigin(int number, int difficulty);
// A seed for a new puzzle: 1..999999999, short enough to read out and type.
std::uint32_t NewRandomSeed();
PuzzleOrigin DailyOrigin(std::int64_t day);
PuzzleOrigin SeedOrigin(std::uint32_t seed, int grade, int level = kNoExtraHints);

// The hint level the puzzle is played at, and the grade it is made at (-1 for a library puzzle, whose grade
// the library knows).
int HintLevelOf(const PuzzleOrigin& origin);
int GradeOf(const PuzzleOrigin& origin);

// The seed of the extra hints of a puzzle opened by its link: the same link gives every player the same
// cube. Worked out from the link text, which names the puzzle and its hint level.
std::uint64_t HintSeed(const PuzzleOrigin& origin);

// What the generator is asked for to make a daily or seed puzzle: the same for every player.
struct MakeOrder {
    std::uint64_t seed = 0;
    int grade = 0;
    friend bool operator==(const MakeOrder&, const MakeOrder&) = default;
};
MakeOrder OrderFor(const PuzzleOrigin& origin);  // Library origins are not made: seed 0, grade 0

// The first line of the title: "Hexalume- #12" for a library puzzle, "Daily 2026-12-24", or
// "Hard #48213307".
std::string TitleOf(const PuzzleOrigin& origin);

// The link text of a puzzle, without the '#' that puts it into a page address:
//   puzzle=12-easy       library puzzle 12 (shown number, 1..9999) at a hint level
//                        (fastplay, easy, medium, expert)
//   daily=2026-12-24     the daily puzzle of that date
//   seed=48213307-hard   the puzzle made from that seed at that grade
//                        (easy, medium, hard, fiendish, diabolical), without extra hints
//   seed=48213307-hard-easy   the same with the extra hints of a hint level (fastplay, easy, medium)
std::string LinkText(const PuzzleOrigin& origin);

struct LinkReading {
    enum class Status {
        None,  // the address names no puzzle: nothing to do, nothing to tell
        Good,
        Bad,   // the address tries to name a puzzle but does not: ignored, with a notice
    };
    Status status = Status::None;
    PuzzleOrigin origin;
};

// Reads a page address, or the link text alone. The text after the first '#' is the link (an address
// without '#', or with nothing after it, names no puzzle); a text without '#' and '/' is read as the link
// text itself. Only the exact forms above are accepted: lower case, no leading zeros, numbers in range,
// real dates, nothing before or after; anything longer than kMaxLinkLength is refused unread.
constexpr std::size_t kMaxLinkLength = 64;
LinkReading ReadLink(std::string_view address);

// The notice shown when an address was refused.
inline constexpr const char* kBadLinkNotice =
    "The link does not name a puzzle this game can open, so it was ignored. Nothing has changed.";

}  // namespace origin
