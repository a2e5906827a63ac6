// puzzle_link_fuzz.cpp: any bytes as the page's address. A link the reader accepts names a puzzle within
// range, and its own link text reads back as the same puzzle; anything refused names nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/puzzle_origin.h"

namespace {

// Aborting makes the fuzzer count the input as a failure; unlike assert, the check also stays in
// builds that define NDEBUG.
void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "link property broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built with the explicit size, since the bytes may hold zeros and need not end in one.
    const std::string address(reinterpret_cast<const char*>(data), size);
    const origin::LinkReading read = origin::ReadLink(address);
    if (read.status != origin::LinkReading::Status::Good) {
        Require(read.origin == origin::PuzzleOrigin{}, "a refused address names no puzzle");
        return 0;
    }
    const origin::PuzzleOrigin& o = read.origin;
    switch (o.kind) {
        case origin::PuzzleOrigin::Kind::Library:
            Require(o.number >= 0 && o.number < 9999 && o.difficulty >= 0 && o.difficulty < 4, "library range");
            break;
        case origin::PuzzleOrigin::Kind::Daily: {
            // The day is turned into a calendar date first because the limits are given as years.
            const origin::CivilDate d = origin::DateOfDay(o.day);
            Require(d.year >= origin::kFirstDailyYear && d.year <= origin::kLastDailyYear, "daily range");
            break;
        }
        case origin::PuzzleOrigin::Kind::Seed:
            Require(o.seed >= 1 && o.grade >= 0 && o.grade < origin::kGrades, "seed range");
            Require(o.difficulty >= 0 && o.difficulty < origin::kHintLevels, "seed hint level range");
            break;
    }
    const std::string text = origin::LinkText(o);
    // Measured without the '#', which is added only for reading back.
    Require(text.size() <= origin::kMaxLinkLength, "a written link is short");
    // Compares the puzzles and not the texts, so the input address may be spelled differently from
    // the link written for it.
    Require(origin::ReadLink("#" + text).origin == o, "a written link reads back");
    return 0;
}
