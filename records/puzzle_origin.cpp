// puzzle_origin.cpp: the daily calendar, titles and the strict reader and writer of puzzle links.
#include "records/puzzle_origin.h"

#include <array>
#include <random>
#include <utility>

#include "records/play_calendar.h"

namespace origin {

namespace {

// Turns the origin of a puzzle into titles, link text and orders for the generator, and turns link
// text back into an origin. Reading runs from ReadLink, which cuts out the text after '#', to
// ReadLinkText, which picks a strict reader by the key; that reader builds the origin only after
// its whole value has passed. LinkText writes the same forms, so reader and writer must change
// together. HintSeed hashes the written text, so a new spelling would also change the extra hints.
// The source of today's date is the one piece of changeable shared state.
constexpr std::array<const char*, kGrades> kGradeNames = {"Easy", "Medium", "Hard", "Fiendish", "Diabolical"};
// The index is the grade. LinkText writes these words and ReadSeedLink looks them up, so changing
// a word makes links already shared unreadable.
constexpr std::array<const char*, kGrades> kGradeWords = {"easy", "medium", "hard", "fiendish", "diabolical"};
// The hint levels in DIFFICULTY order: FASTPLAY, EASY, MEDIUM, HARD (shown as "Expert").
constexpr std::array<const char*, kHintLevels> kLevelWords = {"fastplay", "easy", "medium", "expert"};
constexpr std::array<const char*, kHintLevels> kLevelNames = {"Fast Play!", "Easy", "Medium", "Expert"};
// Monday to Sunday.
constexpr std::array<int, 7> kWeekdayGrades = {0, 1, 2, 2, 3, 4, 1};

constexpr int kMaxLibraryNumber = 9999;  // shown numbers 1..9999

// A run of decimal digits without a leading zero, at most `maxDigits` long, as a number; false otherwise.
bool ReadNumber(std::string_view text, int maxDigits, std::uint64_t& out)
{
    // Refusing a leading zero also refuses "0" itself, so an accepted number is at least 1. The
    // length limit keeps the sum below from overflowing: the longest caller allows 10 digits, and
    // 9999999999 fits easily in 64 bits.
    if (text.empty() || static_cast<int>(text.size()) > maxDigits || text[0] == '0') return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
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
    // Links carry the number as shown, counted from 1, while origins count from 0: "12-easy"
    // becomes number 11 at level 1.
    out = LibraryOrigin(static_cast<int>(shown) - 1, level);
    return true;
}

bool ReadDailyLink(std::string_view value, PuzzleOrigin& out)
{
    // The date alone, not the date and time the calendar's reader also takes.
    if (value.size() != 10) return false;
    const std::optional<int> day = play_calendar::ParseDay(std::string(value));
    // The limits are compared as day numbers, with both the first and the last day of the range
    // allowed.
    if (!day || *day < DayNumber({kFirstDailyYear, 1, 1}) || *day > DayNumber({kLastDailyYear, 12, 31})) return false;
    out = DailyOrigin(*day);
    return true;
}

bool ReadSeedLink(std::string_view value, PuzzleOrigin& out)
{
    // "SEED-GRADE", or "SEED-GRADE-LEVEL" for a level that adds hints (no extra hints is written without).
    int level = kNoExtraHints;
    const std::size_t last = value.rfind('-');
    // The first and last '-' differ only when there are at least two. In "48213307-hard-easy" the
    // last word gives level 1 and "48213307-hard" is left for SplitPair, which refuses any further
    // '-'.
    if (last != std::string_view::npos && value.find('-') != last) {
        level = IndexOfWord(kLevelWords, value.substr(last + 1));
        // The level without extra hints is refused when spelled out ("5-hard-expert"), because
        // LinkText leaves it out; each seed puzzle so has a single accepted link.
        if (level < 0 || level == kNoExtraHints) return false;
        value = value.substr(0, last);
    }
    std::string_view number, word;
    std::uint64_t seed = 0;
    // Ten digits can exceed 32 bits, so the range is checked on the 64-bit value before the cast;
    // 4294967296 is refused instead of wrapping to 0.
    if (!SplitPair(value, number, word) || !ReadNumber(number, 10, seed) || seed > kMaxLinkSeed) return false;
    const int grade = IndexOfWord(kGradeWords, word);
    if (grade < 0) return false;
    out = SeedOrigin(static_cast<std::uint32_t>(seed), grade, level);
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

int GradeOfName(std::string_view name) { return IndexOfWord(kGradeNames, name); }

const char* HintLevelName(int level) { return level >= 0 && level < kHintLevels ? kLevelNames[level] : ""; }

std::int64_t DayNumber(const CivilDate& d) { return play_calendar::DayNumber(d.year, d.month, d.day); }

CivilDate DateOfDay(std::int64_t dayNumber)
{
    const play_calendar::LocalDateTime t = play_calendar::DateOfDay(static_cast<int>(dayNumber));
    return {t.year, t.month, t.day};
}

std::string DateText(const CivilDate& d) { return play_calendar::FormatDate({d.year, d.month, d.day}); }

namespace {
std::function<std::int64_t()>& TodaySource()
{
    // Created on first use, so a source can be set at any point of the start-up. While it is
    // empty, TodayUtc uses the clock.
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t TodayUtc() { return TodaySource() ? TodaySource()() : play_calendar::UtcDayNow(); }

void SetTodaySource(std::function<std::int64_t()> source) { TodaySource() = std::move(source); }

std::uint64_t DailySeed(std::int64_t dayNumber) { return static_cast<std::uint64_t>(dayNumber); }

int DailyGrade(std::int64_t dayNumber)
{
    // The table is indexed from Monday as 0. Day 0, 1970-01-01, was a Thursday: index 3, grade 2,
    // "Hard".
    return kWeekdayGrades[static_cast<std::size_t>(play_calendar::WeekdayOfDay(static_cast<int>(dayNumber)))];
}

std::uint32_t NewRandomSeed()
{
    std::random_device device;
    // Starts at 1 because ReadNumber refuses 0, and ends below kMaxLinkSeed, so every seed drawn
    // here can be read back from its link.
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

PuzzleOrigin SeedOrigin(std::uint32_t seed, int grade, int level)
{
    PuzzleOrigin o;
    o.kind = PuzzleOrigin::Kind::Seed;
    o.seed = seed;
    o.grade = grade;
    o.difficulty = level;
    return o;
}

// A daily origin leaves difficulty at its default 0, which would otherwise read as the fastplay
// level, so the kind has to be looked at first.
int HintLevelOf(const PuzzleOrigin& o) { return o.kind == PuzzleOrigin::Kind::Daily ? kNoExtraHints : o.difficulty; }

int GradeOf(const PuzzleOrigin& o)
{
    switch (o.kind) {
        case PuzzleOrigin::Kind::Daily: return DailyGrade(o.day);
        case PuzzleOrigin::Kind::Seed: return o.grade;
        default: return -1;
    }
}

std::uint64_t HintSeed(const PuzzleOrigin& o)
{
    // FNV-1a over the link text: short, the same everywhere, and it changes with every part of the link.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : LinkText(o)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

MakeOrder OrderFor(const PuzzleOrigin& o)
{
    switch (o.kind) {
        // A daily origin's own seed and grade fields are not filled in; both values are worked out
        // from the day.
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
        // Widened before adding 1, so that the largest int does not overflow.
        default: return "Hexalume- #" + std::to_string(static_cast<long long>(o.number) + 1);
    }
}

std::string LinkText(const PuzzleOrigin& o)
{
    switch (o.kind) {
        case PuzzleOrigin::Kind::Daily: return "daily=" + DateText(DateOfDay(o.day));
        case PuzzleOrigin::Kind::Seed: {
            std::string text =
                "seed=" + std::to_string(o.seed) + "-" + (o.grade >= 0 && o.grade < kGrades ? kGradeWords[o.grade] : "");
            // Only levels 0 to 2 are written. Seed 5 at grade 2 gives "seed=5-hard-easy" at level
            // 1 and "seed=5-hard" at level 3, as ReadSeedLink expects.
            if (o.difficulty >= 0 && o.difficulty < kNoExtraHints) text += std::string("-") + kLevelWords[o.difficulty];
            return text;
        }
        default: {
            // A level outside the table leaves the word empty, as in "puzzle=12-", a text that
            // ReadLink refuses.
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
    // From here on the text counts as an attempt to name a puzzle, so the status stays Bad unless
    // the whole text is accepted.
    reading.status = LinkReading::Status::Bad;
    if (text.size() > kMaxLinkLength || !ReadLinkText(text, reading.origin)) {
        reading.origin = {};
        return reading;
    }
    reading.status = LinkReading::Status::Good;
    return reading;
}

}  // namespace origin
