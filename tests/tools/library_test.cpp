// library_test.cpp: the puzzle string, the library document, the builder and the shipped library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "solver/cube_puzzle.h"
#include "tools/library_builder.h"
#include "tools/library_check.h"
#include "tools/library_file.h"

namespace puzzle {
namespace {

// Checks puzzle text, the XML library document, the library builder and the library file in the
// resources folder. The format tests write data, read it back and then feed in altered input that
// must be refused. The tests of the shipped file share one parsed copy, loaded on first use, and
// hand its entries to the same per-entry check, with a stride that decides between a sample and
// the whole.
std::string ShippedLibraryPath()
{
    if (const char* dir = std::getenv("HEXALUME_RESOURCES")) return std::string(dir) + "/tarnwickpuzzles.xml";
    std::string here = __FILE__;  // <repo>/tests/tools/library_test.cpp
    // Each pass cuts the last part of the path: the file name, then tools, then tests, which
    // leaves the repository root.
    for (int up = 0; up < 3; ++up) here = here.substr(0, here.find_last_of('/'));
    return here + "/resources/tarnwickpuzzles.xml";
}

const std::vector<LibraryEntry>& Shipped()
{
    // Parsed once per process, so a read failure is reported in whichever test asks first. The
    // checks are EXPECT because a fatal ASSERT cannot be used in a lambda that returns a value.
    static const std::vector<LibraryEntry> entries = [] {
        std::string document, error;
        std::vector<LibraryEntry> out;
        EXPECT_TRUE(ReadWholeFile(ShippedLibraryPath(), document)) << ShippedLibraryPath();
        EXPECT_TRUE(ReadLibraryXml(document, out, error)) << error;
        return out;
    }();
    return entries;
}

TEST(PuzzleString, RoundTripAndRejections)
{
    const HumanSolver solver(CubeTable());
    const GeneratedPuzzle g = GenerateCubePuzzle(DeriveSeed(3, 0), solver, GenerationCeiling(0));
    const std::string text = ToPuzzleString(g.puzzle);
    // Six faces of 81 cells, one character each; a position shared by several faces is written
    // once for each of them.
    ASSERT_EQ(text.size(), 486u);
    CubePuzzle back;
    std::string error;
    ASSERT_TRUE(ParsePuzzleString(text, back, error)) << error;
    EXPECT_EQ(back.solution, g.puzzle.solution);
    EXPECT_EQ(back.given, g.puzzle.given);

    // Face 0 (8, 4) and face 1 (0, 4) are one position: changing only one copy must be refused.
    const int a = cube::CellIndex(0, 8, 4);
    std::string oneCopyGiven = text, oneCopyOther = text;
    // Flips only the given mark and keeps the digit: C becomes 3, and 3 becomes C.
    oneCopyGiven[a] = text[a] >= 'A' ? static_cast<char>(text[a] - 'A' + '1') : static_cast<char>(text[a] - '1' + 'A');
    oneCopyOther[a] = text[a] >= 'A' ? static_cast<char>('A' + (text[a] - 'A' + 1) % 9)
                                     : static_cast<char>('1' + (text[a] - '1' + 1) % 9);
    std::string badChar = text, tooLong = text, layout = text, entered = text;
    // J is the first letter past I, the given 9.
    badChar[0] = 'J';
    tooLong.push_back('1');
    layout[100] = ' ';           // the game's reader drops layout; a library string has none
    // Three characters replace three, so the length still passes and it is the 0 that gets
    // refused.
    entered.replace(0, 3, "050");  // an entered cell is a saved game's form, not a library puzzle's
    for (const std::string& bad : {oneCopyGiven, oneCopyOther, badChar, text.substr(1), tooLong, layout, entered})
        EXPECT_FALSE(ParsePuzzleString(bad, back, error)) << error;
}

TEST(LibraryDocument, WrittenEntriesReadBackThroughTheXmlReader)
{
    std::vector<LibraryEntry> entries(2);
    entries[0] = {std::string(486, '1'), 2.6, "Hard", 4000, {1, 2, 3, 4, 5, 6}};
    // Neither text is a real puzzle. The reader only extracts the fields; judging a puzzle is left
    // to CheckEntry.
    entries[1] = {std::string(486, 'B'), 1.5, "Easy", 3000, {9, 9, 9, 9, 9, 9}};
    std::vector<LibraryEntry> back;
    std::string error;
    ASSERT_TRUE(ReadLibraryXml(WriteLibraryXml(entries, "test"), back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].text, entries[i].text);
        EXPECT_DOUBLE_EQ(back[i].rating, entries[i].rating);
        EXPECT_EQ(back[i].label, entries[i].label);
        EXPECT_EQ(back[i].givensPerFace, entries[i].givensPerFace);
    }
    // Puzzles nested anywhere count, and white space inside the text is dropped.
    ASSERT_TRUE(ReadLibraryXml("<a><b><puzzle>12\n 3</puzzle></b><puzzle>4</puzzle></a>", back, error));
    // The list still held two entries from the read above, so a size of 2 also shows that reading
    // replaces the old content instead of adding to it.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].text, "123");
    EXPECT_FALSE(ReadLibraryXml("<a><puzzle>1</a>", back, error));
}

TEST(LibraryBuilder, SameLibraryForAnyThreadCountAndEveryEntryChecks)
{
    // Same count and seed as the next line, with only the thread count changed, so any difference
    // in the texts comes from how the work was shared out.
    BuildOptions one{6, 77, 1, {}};
    BuildOptions three{6, 77, 3, {}};
    const auto a = BuildLibrary(one);
    const auto b = BuildLibrary(three);
    ASSERT_EQ(a.size(), 6u);
    const HumanSolver solver(CubeTable());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        std::string error;
        EXPECT_TRUE(CheckEntry(a[i], solver, error)) << i << ": " << error;
    }
    // A neighbouring seed must change the first puzzle, which would not happen if the seed were
    // ignored.
    BuildOptions other{6, 78, 2, {}};
    EXPECT_NE(BuildLibrary(other)[0].text, a[0].text);
}

TEST(LibraryBuilder, LabelsAreSpreadEvenly)
{
    std::vector<LibraryEntry> entries;
    for (const char* label : {"A", "A", "A", "A", "B", "B"}) entries.push_back({"", 0, label, 0, {}});
    std::string order;
    // Four A and two B over six places put a B in every group of three, at indexes 1 and 4.
    for (const auto& e : SpreadByLabel(entries)) order += e.label;
    EXPECT_EQ(order, "ABAABA");
}

// Checks every stride-th entry from the first on, going on after a failure so that one run lists
// all bad entries. The stride must not be 0, or the loop would never advance.
void ExpectEntriesPass(const std::vector<LibraryEntry>& all, std::size_t stride)
{
    const HumanSolver solver(CubeTable());
    for (std::size_t i = 0; i < all.size(); i += stride) {
        std::string error;
        EXPECT_TRUE(CheckEntry(all[i], solver, error)) << "puzzle " << i << ": " << error;
    }
}

TEST(ShippedLibrary, SampleIsWellFormedUniqueAndGradedAsRecorded)
{
    const auto& all = Shipped();
    ASSERT_EQ(all.size(), 9999u);
    // 9999 / 40 gives a stride of 249, so 41 entries are checked, from 0 to 9960. The size
    // assertion above also keeps the stride from being 0.
    ExpectEntriesPass(all, all.size() / 40);
    std::set<std::string> distinct;
    for (const auto& e : all) distinct.insert(e.text);
    EXPECT_EQ(distinct.size(), all.size());
    // Every stretch of 50 puzzle numbers offers at least four of the five labels.
    for (std::size_t start = 0; start + 50 <= all.size(); start += 50) {
        std::set<std::string> labels;
        for (std::size_t i = start; i < start + 50; ++i) labels.insert(all[i].label);
        EXPECT_GE(labels.size(), 4u) << "puzzles " << start << "..";
    }
}

// The whole library, for release checks: HEXALUME_FULL_LIBRARY_CHECK=1 ./tests_tools
TEST(ShippedLibrary, EveryPuzzle)
{
    // Only the variable's presence counts, so any value turns the full check on.
    if (!std::getenv("HEXALUME_FULL_LIBRARY_CHECK")) GTEST_SKIP() << "set HEXALUME_FULL_LIBRARY_CHECK=1";
    ExpectEntriesPass(Shipped(), 1);
}

}  // namespace
}  // namespace puzzle
