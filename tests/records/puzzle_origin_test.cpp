// puzzle_origin_test.cpp: the daily puzzle's calendar and seeds, titles, and the strict link reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/play_calendar.h"
#include "records/puzzle_origin.h"

namespace {

using origin::CivilDate;
using origin::LinkReading;
using origin::PuzzleOrigin;
using Status = LinkReading::Status;

struct DateCase {
    CivilDate date;
    std::int64_t day;  // days since 1970-01-01 (the daily seed)
    int grade;         // the weekday's grade
};

TEST(DailyPuzzle, SeedAndGradeOfATableOfDates)
{
    // Day numbers as any calendar counts them; weekdays Monday Easy .. Saturday Diabolical, Sunday Medium.
    const std::vector<DateCase> cases = {
        {{1970, 1, 1}, 0, 2},          // Thursday
        {{1969, 12, 31}, -1, 2},       // Wednesday
        {{2000, 1, 1}, 10957, 4},      // Saturday
        {{2000, 2, 29}, 11016, 1},     // a leap day of a century year divisible by 400; Tuesday
        {{2000, 3, 1}, 11017, 2},      // Wednesday
        {{2024, 2, 28}, 19781, 2},     // Wednesday
        {{2024, 2, 29}, 19782, 2},     // leap day; Thursday
        {{2024, 3, 1}, 19783, 3},      // Friday
        {{2026, 12, 24}, 20811, 2},    // Thursday
        {{2026, 12, 31}, 20818, 2},    // the last day of a year ...
        {{2027, 1, 1}, 20819, 3},      // ... and the next day, in the next year; Friday
        {{2100, 2, 28}, 47540, 1},     // 2100 is no leap year: Sunday ...
        {{2100, 3, 1}, 47541, 0},      // ... and March follows; Monday
        {{2199, 12, 31}, 84005, 1},    // Tuesday
    };
    for (const DateCase& c : cases) {
        const std::string name = origin::DateText(c.date);
        EXPECT_EQ(origin::DayNumber(c.date), c.day) << name;
        EXPECT_EQ(origin::DateOfDay(c.day), c.date) << name;
        EXPECT_EQ(origin::DailySeed(c.day), static_cast<std::uint64_t>(c.day)) << name;
        EXPECT_EQ(origin::DailyGrade(c.day), c.grade) << name;
    }
}

TEST(DailyPuzzle, EveryDayOfTwoCenturiesReadsBackAndFollowsTheDayBefore)
{
    std::int64_t previous = origin::DayNumber({1999, 12, 31});
    for (int year = 2000; year <= 2199; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const CivilDate date{year, month, day};
                if (!play_calendar::IsRealDate(year, month, day)) continue;
                const std::int64_t n = origin::DayNumber(date);
                ASSERT_EQ(n, previous + 1) << origin::DateText(date);
                ASSERT_EQ(origin::DateOfDay(n), date) << origin::DateText(date);
                previous = n;
            }
        }
    }
}

TEST(DailyPuzzle, TheUtcDayChangesAtMidnightUtc)
{
    const std::int64_t midnight = 20811LL * 86400;  // 2026-12-24 00:00 UTC
    EXPECT_EQ(play_calendar::DayOfUnixTime(midnight - 1), 20810);
    EXPECT_EQ(play_calendar::DayOfUnixTime(midnight), 20811);
    EXPECT_EQ(play_calendar::DayOfUnixTime(midnight + 86399), 20811);
    EXPECT_EQ(play_calendar::DayOfUnixTime(-1), -1);
    origin::SetTodaySource([] { return std::int64_t{19782}; });
    EXPECT_EQ(origin::TodayUtc(), 19782);
    origin::SetTodaySource(nullptr);
    EXPECT_GT(origin::TodayUtc(), 20000);  // the system clock again
}

TEST(PuzzleOriginTitle, SaysWhichPuzzleItIs)
{
    EXPECT_EQ(origin::TitleOf(origin::LibraryOrigin(11, 1)), "Hexalume- #12");
    EXPECT_EQ(origin::TitleOf(origin::DailyOrigin(20811)), "Daily 2026-12-24");
    EXPECT_EQ(origin::TitleOf(origin::SeedOrigin(48213307, 2)), "Hard #48213307");
}

TEST(PuzzleLink, WrittenLinksReadBackAsTheSamePuzzle)
{
    const std::vector<std::pair<PuzzleOrigin, std::string>> cases = {
        {origin::LibraryOrigin(0, 0), "puzzle=1-fastplay"},
        {origin::LibraryOrigin(11, 1), "puzzle=12-easy"},
        {origin::LibraryOrigin(9998, 3), "puzzle=9999-expert"},
        {origin::DailyOrigin(origin::DayNumber({2026, 12, 24})), "daily=2026-12-24"},
        {origin::DailyOrigin(origin::DayNumber({2024, 2, 29})), "daily=2024-02-29"},
        {origin::SeedOrigin(1, 0), "seed=1-easy"},
        {origin::SeedOrigin(48213307, 4), "seed=48213307-diabolical"},
        {origin::SeedOrigin(4294967295u, 3), "seed=4294967295-fiendish"},
        // A seed puzzle with extra hints names its hint level; without them the link keeps its old form.
        {origin::SeedOrigin(438980341, 4, 0), "seed=438980341-diabolical-fastplay"},
        {origin::SeedOrigin(5, 1, 1), "seed=5-medium-easy"},
        {origin::SeedOrigin(5, 0, 2), "seed=5-easy-medium"},
        {origin::SeedOrigin(5, 0, origin::kNoExtraHints), "seed=5-easy"},
    };
    for (const auto& [o, text] : cases) {
        EXPECT_EQ(origin::LinkText(o), text);
        const LinkReading read = origin::ReadLink("https://example.org/hexalume/index.html#" + text);
        EXPECT_EQ(read.status, Status::Good) << text;
        EXPECT_EQ(read.origin, o) << text;
        EXPECT_EQ(origin::ReadLink(text).origin, o) << text << " alone (the desktop's option)";
    }
}

TEST(PuzzleLink, TableOfGoodAndBadAddresses)
{
    struct Case {
        std::string address;
        Status status;
    };
    const std::string page = "http://127.0.0.1:8000/";
    const std::vector<Case> cases = {
        // No link at all: nothing to do and nothing to tell.
        {"", Status::None},
        {page, Status::None},
        {page + "index.html", Status::None},
        {page + "#", Status::None},
        {page + "?daily=2026-12-24", Status::None},  // only the part after '#' names a puzzle
        // Good forms.
        {page + "#daily=2026-12-24", Status::Good},
        {page + "index.html?utm=x#daily=2000-01-01", Status::Good},
        {page + "#daily=2199-12-31", Status::Good},
        {page + "#puzzle=9999-medium", Status::Good},
        {page + "#seed=123-hard", Status::Good},
        {"daily=2026-12-24", Status::Good},
        // Wrong forms.
        {page + "#daily", Status::Bad},
        {page + "#daily=", Status::Bad},
        {page + "#Daily=2026-12-24", Status::Bad},
        {page + "#daily=2026-12-24&x=1", Status::Bad},
        {page + "#daily=2026-12-24 ", Status::Bad},
        {page + "# daily=2026-12-24", Status::Bad},
        {page + "#daily=2026-1-24", Status::Bad},
        {page + "#daily=26-12-24", Status::Bad},
        {page + "#daily=2026/12/24", Status::Bad},
        {page + "#daily=2026-12-24#daily=2026-12-25", Status::Bad},
        {page + "#daily%3D2026-12-24", Status::Bad},
        {page + "#puzzle=12", Status::Bad},
        {page + "#puzzle=12-", Status::Bad},
        {page + "#puzzle=-easy", Status::Bad},
        {page + "#puzzle=12-hard", Status::Bad},  // a grade word is no hint level
        {page + "#puzzle=12-easy-easy", Status::Bad},
        {page + "#puzzle=+12-easy", Status::Bad},
        {page + "#puzzle=012-easy", Status::Bad},
        {page + "#puzzle=1.5-easy", Status::Bad},
        {page + "#seed=123-expert", Status::Bad},  // a hint level is no grade
        {page + "#seed=123-hard-expert", Status::Bad},  // no extra hints is written without a level
        {page + "#seed=123-hard-hard", Status::Bad},    // a grade is no hint level
        {page + "#seed=123-hard-easy-easy", Status::Bad},
        {page + "#seed=123-hard-", Status::Bad},
        {page + "#seed=-hard-easy", Status::Bad},
        {page + "#seed=0-easy", Status::Bad},
        {page + "#seed=-5-easy", Status::Bad},
        {page + "#seed=0x1f-easy", Status::Bad},
        {page + "#colour=blue", Status::Bad},
        {page + "#=2026-12-24", Status::Bad},
        // Dates that do not exist or lie outside the calendar of daily puzzles.
        {page + "#daily=2026-02-29", Status::Bad},
        {page + "#daily=2100-02-29", Status::Bad},
        {page + "#daily=2026-13-01", Status::Bad},
        {page + "#daily=2026-00-10", Status::Bad},
        {page + "#daily=2026-04-31", Status::Bad},
        {page + "#daily=2026-12-00", Status::Bad},
        {page + "#daily=1999-12-31", Status::Bad},
        {page + "#daily=2200-01-01", Status::Bad},
        // Huge numbers.
        {page + "#puzzle=0-easy", Status::Bad},
        {page + "#puzzle=10000-easy", Status::Bad},
        {page + "#puzzle=99999999999999999999-easy", Status::Bad},
        {page + "#seed=4294967296-easy", Status::Bad},
        {page + "#seed=18446744073709551616-easy", Status::Bad},
        {page + "#daily=99999-12-24", Status::Bad},
        // Long strings.
        {page + "#seed=1-easy" + std::string(200, 'a'), Status::Bad},
        {page + "#" + std::string(100000, '1'), Status::Bad},
        {page + "#daily=2026-12-24" + std::string(60, ' '), Status::Bad},
        // Script text and other hostile bytes.
        {page + "#<script>alert(1)</script>", Status::Bad},
        {page + "#daily=<script>alert(1)</script>", Status::Bad},
        {page + "#javascript:alert(document.cookie)", Status::Bad},
        {page + "#seed=1-easy\"onload=\"alert(1)", Status::Bad},
        {page + "#daily=2026-12-24%00", Status::Bad},
        {page + std::string("#daily=2026-12-24\0", 18), Status::Bad},
        {page + "#daily=2026-12-24\n", Status::Bad},
        {page + "#daily=\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x96-12-24", Status::Bad},  // full-width digits
    };
    for (const Case& c : cases) {
        const LinkReading read = origin::ReadLink(c.address);
        EXPECT_EQ(read.status, c.status) << "address: " << c.address.substr(0, 120);
        if (read.status != Status::Good) {
            EXPECT_EQ(read.origin, PuzzleOrigin{}) << c.address.substr(0, 120);
        }
    }
}

TEST(PuzzleLink, TheMadePuzzleOfALinkIsTheSameForEveryPlayer)
{
    const PuzzleOrigin daily = origin::ReadLink("#daily=2026-12-24").origin;
    EXPECT_EQ(origin::OrderFor(daily), (origin::MakeOrder{20811, 2}));
    const PuzzleOrigin seeded = origin::ReadLink("#seed=48213307-fiendish").origin;
    EXPECT_EQ(origin::OrderFor(seeded), (origin::MakeOrder{48213307, 3}));
    // A link given out before links named a hint level opens with no extra hints, for everyone alike.
    EXPECT_EQ(origin::HintLevelOf(seeded), origin::kNoExtraHints);
    EXPECT_EQ(origin::HintLevelOf(daily), origin::kNoExtraHints);
    EXPECT_EQ(origin::GradeOf(seeded), 3);
    EXPECT_EQ(origin::GradeOf(daily), origin::DailyGrade(daily.day));
}

TEST(PuzzleLink, TheHintSeedFollowsEveryPartOfTheLink)
{
    const std::vector<std::string> links = {"puzzle=12-easy",      "puzzle=12-medium",   "puzzle=13-easy",
                                            "seed=438980341-diabolical", "seed=438980341-diabolical-fastplay",
                                            "seed=438980342-diabolical", "daily=2026-12-24"};
    std::vector<std::uint64_t> seeds;
    for (const std::string& link : links) {
        const LinkReading read = origin::ReadLink("#" + link);
        ASSERT_EQ(read.status, Status::Good) << link;
        // The same link, read again (another player, another day), gives the same seed.
        EXPECT_EQ(origin::HintSeed(read.origin), origin::HintSeed(origin::ReadLink(link).origin)) << link;
        seeds.push_back(origin::HintSeed(read.origin));
    }
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end()) << "two links share a hint seed";
}

}  // namespace
