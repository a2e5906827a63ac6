// library_compact_test.cpp: the compact library gives back exactly the library document's puzzles.
#include "solver/library_compact.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/library_file.h"

namespace puzzle {
namespace {

std::string ShippedLibraryPath()
{
    if (const char* dir = std::getenv("HEXALUME_RESOURCES")) return std::string(dir) + "/tarnwickpuzzles.xml";
    std::string here = __FILE__;  // <repo>/tests/solver/library_compact_test.cpp
    for (int up = 0; up < 3; ++up) here = here.substr(0, here.find_last_of('/'));
    return here + "/resources/tarnwickpuzzles.xml";
}

std::vector<LibraryEntry> Shipped()
{
    std::string document, error;
    std::vector<LibraryEntry> entries;
    EXPECT_TRUE(ReadWholeFile(ShippedLibraryPath(), document)) << ShippedLibraryPath();
    EXPECT_TRUE(ReadLibraryXml(document, entries, error)) << error;
    return entries;
}

// Every shipped puzzle: written compact, read back and solved again, it is the document's puzzle string,
// with its grade, label, score and givens per face.
TEST(CompactLibrary, EveryShippedPuzzleComesBackAsTheDocumentHasIt)
{
    const std::vector<LibraryEntry> entries = Shipped();
    ASSERT_EQ(entries.size(), 9999u);
    std::string compact, error;
    ASSERT_TRUE(WriteCompactLibrary(entries, compact, error)) << error;
    std::vector<CompactPuzzle> back;
    ASSERT_TRUE(ReadCompactLibrary(compact, back, error)) << error;
    ASSERT_EQ(back.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        LibraryEntry e;
        ASSERT_TRUE(ExpandCompactPuzzle(back[i], e, error)) << i << ": " << error;
        ASSERT_EQ(e.text, entries[i].text) << i;
        ASSERT_EQ(e.rating, entries[i].rating) << i;
        ASSERT_EQ(e.label, entries[i].label) << i;
        ASSERT_EQ(e.score, entries[i].score) << i;
        ASSERT_EQ(e.givensPerFace, entries[i].givensPerFace) << i;
    }
}

TEST(CompactLibrary, DamagedDataIsRefusedWithAReason)
{
    std::vector<LibraryEntry> two = Shipped();
    two.resize(2);
    std::string good, error;
    ASSERT_TRUE(WriteCompactLibrary(two, good, error)) << error;
    std::vector<CompactPuzzle> back;
    ASSERT_TRUE(ReadCompactLibrary(good, back, error)) << error;

    const std::size_t firstBitmap = 9, firstDigits = 9 + 49;
    std::string badMagic = good, badVersion = good, beyond = good, zeroDigit = good, tooMany = good;
    badMagic[0] = 'X';
    badVersion[4] = 2;
    beyond[firstBitmap + 48] = static_cast<char>(beyond[firstBitmap + 48] | 0x80);  // bit 391: no such position
    zeroDigit[firstDigits] = static_cast<char>(zeroDigit[firstDigits] & 0xF0);   // first given's digit 0
    tooMany[5] = 3;                                                               // says three puzzles
    const std::string cases[] = {"", badMagic, badVersion, beyond, zeroDigit, tooMany, good.substr(0, good.size() - 1),
                                 good + "x"};
    for (const std::string& bad : cases) {
        error.clear();
        EXPECT_FALSE(ReadCompactLibrary(bad, back, error)) << bad.size();
        EXPECT_FALSE(error.empty());
    }

    // A grade or score that the compact form cannot hold is refused when writing.
    std::vector<LibraryEntry> unfit = two;
    unfit[1].score = 70000;
    EXPECT_FALSE(WriteCompactLibrary(unfit, good, error));
    unfit = two;
    unfit[0].rating = 2.65;
    EXPECT_FALSE(WriteCompactLibrary(unfit, good, error));
}

// The parts the page fetches: every shipped puzzle comes back from them with its puzzle string, rating,
// label and givens per face, in library order. The work score, which the parts leave to the grader, is
// graded again for a sample; HEXALUME_FULL_LIBRARY_CHECK=1 grades all 9,999 (minutes under the sanitizers).
TEST(LibraryParts, EveryShippedPuzzleComesBackAsTheDocumentHasIt)
{
    const std::vector<LibraryEntry> entries = Shipped();
    ASSERT_EQ(entries.size(), 9999u);
    std::vector<std::string> parts;
    std::string error;
    ASSERT_TRUE(WriteLibraryParts(entries, kLibraryPartPuzzles, parts, error)) << error;
    ASSERT_EQ(parts.size(), 100u);
    std::size_t bytes = 0;
    for (const std::string& part : parts) bytes += part.size();
    EXPECT_LE(bytes, 614000u) << "the whole library for offline play";
    const bool gradeAll = std::getenv("HEXALUME_FULL_LIBRARY_CHECK") != nullptr;
    std::size_t next = 0;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        LibraryPartHeader header;
        ASSERT_TRUE(ReadLibraryPartHeader(parts[part], header, error)) << error;
        EXPECT_EQ(header.first, static_cast<int>(next));
        std::vector<CompactPuzzle> back;
        ASSERT_TRUE(ReadLibraryPart(parts[part], back, error)) << part << ": " << error;
        ASSERT_EQ(back.size(), static_cast<std::size_t>(header.count));
        for (CompactPuzzle& p : back) {
            const LibraryEntry& want = entries[next];
            LibraryEntry e;
            ASSERT_TRUE(ExpandCompactPuzzle(p, e, error)) << next << ": " << error;
            ASSERT_EQ(e.text, want.text) << next;
            ASSERT_EQ(e.rating, want.rating) << next;
            ASSERT_EQ(e.label, want.label) << next;
            ASSERT_EQ(e.givensPerFace, want.givensPerFace) << next;
            if (gradeAll || next % 997 == 0) {
                GradeCompactPuzzle(p);
                ASSERT_EQ(p.rating, want.rating) << next;
                ASSERT_EQ(p.score, want.score) << next;
            }
            ++next;
        }
    }
    EXPECT_EQ(next, entries.size());

    // One puzzle read on its own is the one the whole part gives, at the start, middle and end of a part.
    for (const int index : {0, 57, 99}) {
        CompactPuzzle one;
        std::vector<CompactPuzzle> all;
        ASSERT_TRUE(ReadLibraryPartPuzzle(parts[7], index, one, error)) << error;
        ASSERT_TRUE(ReadLibraryPart(parts[7], all, error)) << error;
        EXPECT_EQ(one.givens, all[static_cast<std::size_t>(index)].givens) << index;
        EXPECT_EQ(one.rating, all[static_cast<std::size_t>(index)].rating) << index;
    }
    CompactPuzzle none;
    EXPECT_FALSE(ReadLibraryPartPuzzle(parts[99], 99, none, error)) << "the last part holds 99";
    EXPECT_EQ(LibraryPartName("tarnwickpuzzles", 7), "tarnwickpuzzles-07.hxlp");
}

TEST(LibraryParts, DamagedPartsAreRefusedWithAReason)
{
    std::vector<LibraryEntry> entries = Shipped();
    std::vector<std::string> parts;
    std::string error;
    ASSERT_TRUE(WriteLibraryParts(entries, kLibraryPartPuzzles, parts, error)) << error;
    const std::string good = parts[0];
    std::string badMagic = good, badVersion = good, pastCounts = good;
    badMagic[1] = 'Y';
    badVersion[4] = 9;
    pastCounts[5] = pastCounts[6] = static_cast<char>(0xFF);  // the first number beyond the library's puzzles
    std::vector<CompactPuzzle> back;
    for (const std::string& bad : {std::string(), good.substr(0, 10), badMagic, badVersion, pastCounts,
                                   good.substr(0, good.size() / 2)}) {
        error.clear();
        EXPECT_FALSE(ReadLibraryPart(bad, back, error)) << bad.size();
        EXPECT_FALSE(error.empty());
    }
    // A flipped byte in the stream gives other givens: the first puzzle after it has no single solution.
    std::string flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    bool refused = !ReadLibraryPart(flipped, back, error);
    for (std::size_t i = 0; !refused && i < back.size(); ++i) {
        LibraryEntry e;
        refused = !ExpandCompactPuzzle(back[i], e, error) || e.text != entries[i].text;
    }
    EXPECT_TRUE(refused);

    // A library whose labels are not spread evenly is refused by the writer, which codes ratings by label.
    std::swap(entries[0], entries[1]);
    ASSERT_NE(entries[0].label, entries[1].label);
    EXPECT_FALSE(WriteLibraryParts(entries, kLibraryPartPuzzles, parts, error));
}

}  // namespace
}  // namespace puzzle
