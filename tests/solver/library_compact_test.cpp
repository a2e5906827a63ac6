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

}  // namespace
}  // namespace puzzle
