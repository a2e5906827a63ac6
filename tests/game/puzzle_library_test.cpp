// puzzle_library_test.cpp: choosing a puzzle from the library resource, and packaging errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/puzzle_library.h"
#include "records/puzzle_origin.h"
#include "host/log.h"
#include "host/resources.h"
#include "model/puzzle_string.h"
#include "solver/library_compact.h"
#include "tests/support/temp_folder.h"

namespace {

// Resource folder pointed at a temporary folder, error log captured.
class LibraryResource : public ::testing::Test {
protected:
    // The folder and sink in force are saved before they are replaced, because TearDown puts them
    // back and ShippedPuzzles needs the old folder to reach the real library.
    void SetUp() override
    {
        previousFolder_ = host::ResourceFolder();
        host::SetResourceFolder(folder_.Path());
        // The lambda holds this fixture's address, so the sink has to be replaced before the
        // fixture is destroyed; TearDown does that.
        previousSink_ = host::SetLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        host::SetLogSink(previousSink_);
        host::SetResourceFolder(previousFolder_);
    }
    void WriteLibrary(const std::string& text)
    {
        // The stream is a temporary, so the file is closed at the end of the statement and a load
        // on the next line sees the whole text. Opening it again truncates, so each call replaces
        // the library written before.
        std::ofstream(folder_.File("tarnwickpuzzles.xml"), std::ios::binary) << text;
    }
    void WriteCompactLibrary(const std::string& bytes)
    {
        std::ofstream(folder_.File(PUZZLE_COMPACT_LIBRARY_RESOURCE), std::ios::binary) << bytes;
    }
    void RemoveCompactLibrary() { std::remove(folder_.File(PUZZLE_COMPACT_LIBRARY_RESOURCE).c_str()); }
    // The first `count` puzzles of the shipped library, read from the resource folder the tests were given.
    std::vector<std::string> ShippedPuzzles(int count)
    {
        // Goes back to the real folder for the reads and then returns to the temporary one. The
        // tests that call this first expect later loads to come from the temporary folder, so a
        // library kept from one folder must not answer for another.
        host::SetResourceFolder(previousFolder_);
        std::vector<std::string> puzzles;
        for (int i = 0; i < count; ++i) puzzles.push_back(LoadLibraryPuzzle(i).puzzleString);
        host::SetResourceFolder(folder_.Path());
        return puzzles;
    }

    // Lines the log sink received since the test began or last cleared it. Tests count them, so an
    // extra line fails as surely as a missing one.
    std::vector<std::string> logged;

private:
    testing_support::TempFolder folder_;
    std::string previousFolder_;
    host::LogSink previousSink_;
};

std::string FivePuzzles()
{
    std::string xml = "<?xml version=\"1.0\"?>\n<puzzles>";
    // The texts p0 to p4 are not cubes; the XML path is expected to hand back an element's text as
    // it stands.
    for (int i = 0; i < 5; ++i) xml += "<puzzle>p" + std::to_string(i) + "</puzzle>\n";
    return xml + "</puzzles>";
}

TEST_F(LibraryResource, NumbersCycleThroughTheLibrary)
{
    WriteLibrary(FivePuzzles());
    // With five puzzles the index is the number modulo 5: 7 gives 2, and 9998 = 5 * 1999 + 3 gives
    // 3. Negative numbers wrap from the end, so -1 gives p4, although -1 % 5 is -1 in C++.
    const std::pair<int, const char*> cases[] = {{0, "p0"}, {4, "p4"}, {5, "p0"}, {7, "p2"}, {9998, "p3"}, {-1, "p4"}};
    for (const auto& [number, expected] : cases) {
        const LibraryPuzzle puzzle = LoadLibraryPuzzle(number);
        ASSERT_TRUE(puzzle.ok) << number;
        EXPECT_EQ(puzzle.puzzleString, expected) << number;
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(LibraryResource, PuzzleElementsCountWhereverTheyStand)
{
    // The first puzzle's text is gathered across character data, CDATA and a child element:
    // "A1\n23", "45" and "67" join up, line break kept. The element named puzzles is not counted,
    // while the empty puzzle element counts as a puzzle with empty text. That makes three, so
    // number 3 comes round to the first.
    WriteLibrary("<library><set name=\"a\"><puzzle grade=\"1\">A1\n23<![CDATA[45]]><b>67</b></puzzle></set>"
                 "<puzzles>not one</puzzles><puzzle/><x><y><puzzle>last</puzzle></y></x></library>");
    const std::pair<int, const char*> cases[] = {{0, "A1\n234567"}, {1, ""}, {2, "last"}, {3, "A1\n234567"}};
    for (const auto& [number, expected] : cases) {
        const LibraryPuzzle puzzle = LoadLibraryPuzzle(number);
        ASSERT_TRUE(puzzle.ok);
        EXPECT_EQ(puzzle.puzzleString, expected) << number;
    }
}

// Read once, then kept: a later change to the file is not read on the next Start. A failed load is not
// kept: the library that turns up afterwards is read.
TEST_F(LibraryResource, TheFileIsReadOnceAndOnlyAWholeLibraryIsKept)
{
    // The puzzle element is not closed, so the text is not well-formed and the load must fail
    // rather than return "broken".
    WriteLibrary("<p><puzzle>broken</p>");
    EXPECT_FALSE(LoadLibraryPuzzle(0).ok);
    WriteLibrary("<p><puzzle>old</puzzle></p>");
    EXPECT_EQ(LoadLibraryPuzzle(0).puzzleString, "old");
    WriteLibrary("<p><puzzle>new</puzzle></p>");
    EXPECT_EQ(LoadLibraryPuzzle(0).puzzleString, "old");
}

TEST_F(LibraryResource, PackagingErrorsFailWithAReasonAndALogLine)
{
    struct Case {
        const char* name;
        const char* library;  // null: no resource at all
    };
    // The missing case has to stay first, as no file has been written at that point; each later
    // case overwrites the file of the one before. The cases can share one folder because a failed
    // load is not kept.
    const Case cases[] = {
        {"missing", nullptr},
        {"not XML", "<puzzles><puzzle>A1</puzzles>"},
        {"empty file", ""},
        {"no puzzle element", "<puzzles><puz>A1</puz></puzzles>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        if (c.library) WriteLibrary(c.library);
        const LibraryPuzzle puzzle = LoadLibraryPuzzle(3);
        EXPECT_FALSE(puzzle.ok);
        EXPECT_TRUE(puzzle.puzzleString.empty());
        EXPECT_FALSE(puzzle.reason.empty());
        // Exactly one line per failed load, naming the resource, so a log shows what was wrong
        // with the package.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("tarnwickpuzzles"), std::string::npos) << logged[0];
    }
}

TEST_F(LibraryResource, ALibraryStillOnItsWayIsNotReportedLost)
{
    // Marking the resource as expected turns its absence from a packaging error into a wait, with
    // its own message and nothing logged.
    host::ExpectResource("tarnwickpuzzles");
    const LibraryPuzzle waiting = LoadLibraryPuzzle(0);
    EXPECT_FALSE(waiting.ok);
    EXPECT_EQ(waiting.reason, "The puzzles are still downloading. Please try again in a moment.");
    EXPECT_TRUE(logged.empty());  // not a packaging error
    WriteLibrary(FivePuzzles());
    // The arrival of the file alone ends the waiting; the expectation itself is still set here.
    EXPECT_FALSE(host::ResourcePending("tarnwickpuzzles"));
    EXPECT_EQ(LoadLibraryPuzzle(1).puzzleString, "p1");
    // Expectations are kept by the host and not undone by TearDown, so a test that sets one
    // withdraws it before it ends.
    host::ExpectResource("tarnwickpuzzles", false);
}

std::string CompactOf(const std::vector<std::string>& puzzles)
{
    std::vector<puzzle::LibraryEntry> entries;
    // The same filler values go with every puzzle, as the tests using this compare puzzle strings
    // alone.
    for (const std::string& text : puzzles) entries.push_back({text, 2.5, "Hard", 4000, {}});
    std::string bytes, error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(puzzle::WriteCompactLibrary(entries, bytes, error)) << error;
    return bytes;
}

// Where the folder has the compact form (the browser's), it is the library: each puzzle comes back as the
// XML has it, its solution found again, and numbers cycle through it as through the XML.
TEST_F(LibraryResource, TheCompactFormIsReadWhereTheFolderHasIt)
{
    const std::vector<std::string> shipped = ShippedPuzzles(3);
    // An XML library stands beside the compact one. Had it been read, number 0 would give p0
    // instead of the first shipped puzzle.
    WriteLibrary(FivePuzzles());
    WriteCompactLibrary(CompactOf(shipped));
    // Three puzzles, so the index is the number modulo 3: 9998 = 3 * 3332 + 2 gives 2, and -1
    // gives the last.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {9998, 2}, {-1, 2}};
    for (const auto& [number, index] : cases) {
        const LibraryPuzzle puzzle = LoadLibraryPuzzle(number);
        ASSERT_TRUE(puzzle.ok) << number << ": " << puzzle.reason;
        EXPECT_EQ(puzzle.puzzleString, shipped[size_t(index)]) << number;
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(LibraryResource, ACompactLibraryStillOnItsWayIsAwaitedAndThenRead)
{
    const std::vector<std::string> shipped = ShippedPuzzles(2);
    host::ExpectResource(PUZZLE_COMPACT_LIBRARY_RESOURCE);
    const LibraryPuzzle waiting = LoadLibraryPuzzle(0);
    EXPECT_FALSE(waiting.ok);
    EXPECT_EQ(waiting.reason, "The puzzles are still downloading. Please try again in a moment.");
    EXPECT_FALSE(PrepareLibrary()) << "nothing to read yet";
    EXPECT_TRUE(logged.empty());
    WriteCompactLibrary(CompactOf(shipped));
    EXPECT_TRUE(PrepareLibrary());
    // Read ahead: the launch takes it as it was read, even with the file gone.
    RemoveCompactLibrary();
    EXPECT_EQ(LoadLibraryPuzzle(1).puzzleString, shipped[1]);
    host::ExpectResource(PUZZLE_COMPACT_LIBRARY_RESOURCE, false);
}

// A damaged compact library is a packaging error, never an XML fallback or a crash, and is not kept.
TEST_F(LibraryResource, ADamagedCompactLibraryFailsWithAReasonAndIsReadAgainLater)
{
    const std::vector<std::string> shipped = ShippedPuzzles(2);
    const std::string whole = CompactOf(shipped);
    WriteLibrary(FivePuzzles());
    // The version case replaces the byte at index 4, just after the four letters. The case without
    // puzzles passes its length, 9, because the literal contains zero bytes and a plain conversion
    // would stop after the fifth character.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not compact", "<puzzles><puzzle>p0</puzzle></puzzles>"},
        {"cut short", whole.substr(0, whole.size() - 10)},
        {"unknown version", whole.substr(0, 4) + '\x09' + whole.substr(5)},
        {"no puzzles", std::string("HXLC\x01\0\0\0\0", 9)},
        {"bytes after the end", whole + "x"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        logged.clear();
        WriteCompactLibrary(bytes);
        const LibraryPuzzle puzzle = LoadLibraryPuzzle(0);
        EXPECT_FALSE(puzzle.ok);
        EXPECT_EQ(puzzle.reason, "The puzzle library is damaged. Please reinstall the game.");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(PUZZLE_COMPACT_LIBRARY_RESOURCE), std::string::npos) << logged[0];
    }
    // After six failures in a row the whole file loads, so none of the damaged ones was kept.
    WriteCompactLibrary(whole);
    EXPECT_EQ(LoadLibraryPuzzle(0).puzzleString, shipped[0]);
}

// The browser's parts: a launch reads only its own part, a part still on its way is awaited, and a missing
// or damaged one is a packaging error.
TEST_F(LibraryResource, ThePartsAreReadOnePartAtATime)
{
    const std::vector<std::string> shipped = ShippedPuzzles(300);
    std::vector<puzzle::LibraryEntry> entries;
    for (const std::string& text : shipped) entries.push_back({text, 2.5, "Medium", 0, {}});
    std::vector<std::string> parts;
    std::string error;
    ASSERT_TRUE(puzzle::WriteLibraryParts(entries, puzzle::kLibraryPartPuzzles, parts, error)) << error;
    ASSERT_EQ(parts.size(), 3u);
    // The list starts at the part holding puzzle 260 and runs round all 100 names: 02, 03 and on
    // to 99, then 00 and 01.
    const std::vector<std::string> names = LibraryPartResources(260);
    ASSERT_EQ(names.size(), 100u);
    EXPECT_EQ(names[0], "tarnwickpuzzles-02.hxlp") << "the part of the puzzle asked for comes first";
    EXPECT_EQ(names[1], "tarnwickpuzzles-03.hxlp");
    EXPECT_EQ(names[99], "tarnwickpuzzles-01.hxlp");
    const auto write = [&](int part, const std::string& bytes) {
        std::ofstream(host::ResourceFolder() + "/" + puzzle::LibraryPartName("tarnwickpuzzles", part), std::ios::binary)
            << bytes;
    };
    // The XML library must not step in while parts are expected: number 0 below reports a
    // download, not p0.
    WriteLibrary(FivePuzzles());
    // Part 01 is neither expected nor written, which leaves puzzle 150 to serve as the missing
    // case further down.
    host::ExpectResource("tarnwickpuzzles-00.hxlp");
    host::ExpectResource("tarnwickpuzzles-02.hxlp");
    EXPECT_FALSE(PrepareLibrary()) << "no part in yet";
    EXPECT_EQ(LoadLibraryPuzzle(0).reason, "The puzzles are still downloading. Please try again in a moment.");
    write(0, parts[0]);
    EXPECT_TRUE(PrepareLibrary());
    // The first, a middle and the last number of part 00.
    for (const int number : {0, 57, 99}) {
        const LibraryPuzzle puzzle = LoadLibraryPuzzle(number);
        ASSERT_TRUE(puzzle.ok) << number << ": " << puzzle.reason;
        EXPECT_EQ(puzzle.puzzleString, shipped[size_t(number)]) << number;
        EXPECT_EQ(puzzle.grade, origin::GradeOfName("Medium")) << "a puzzle from a part keeps its grade";
        EXPECT_EQ(LibraryPuzzleGrade(number), origin::GradeOfName("Medium")) << number;
    }
    EXPECT_EQ(LoadLibraryPuzzle(260).reason, "The puzzles are still downloading. Please try again in a moment.");
    write(2, parts[2]);
    EXPECT_EQ(LoadLibraryPuzzle(260).puzzleString, shipped[260]);
    // 9999 + 299 = 10298 comes back to 299, so numbers wrap at 9999 and not at the 300 puzzles
    // written here, which would give 98.
    EXPECT_EQ(LoadLibraryPuzzle(9999 + 299).puzzleString, shipped[299]) << "numbers cycle through the library";
    EXPECT_TRUE(logged.empty());

    host::ExpectResource("tarnwickpuzzles-00.hxlp", false);
    host::ExpectResource("tarnwickpuzzles-02.hxlp", false);
    const LibraryPuzzle missing = LoadLibraryPuzzle(150);
    EXPECT_EQ(missing.reason, "The puzzle library is missing. Please reinstall the game.");
    // Part 02 was read whole above, yet 299 now fails: after the attempt on another part it is
    // read from the folder again.
    write(2, parts[2].substr(0, 40));
    const LibraryPuzzle damaged = LoadLibraryPuzzle(299);
    EXPECT_EQ(damaged.reason, "The puzzle library is damaged. Please reinstall the game.");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("tarnwickpuzzles-02.hxlp"), std::string::npos) << logged[1];
}

TEST(ShippedLibrary, HoldsReadableLibraryPuzzles)
{
    const LibraryPuzzle first = LoadLibraryPuzzle(0);
    ASSERT_TRUE(first.ok) << first.reason << " (resources: " << host::ResourceFolder() << ")";
    // 9998 is the last number before the count wraps, since 9999 stands for puzzle 0 again.
    const LibraryPuzzle last = LoadLibraryPuzzle(9998);
    ASSERT_TRUE(last.ok);
    for (const LibraryPuzzle* puzzle : {&first, &last}) {
        // Givens and open cells only: exactly one character per cell once the layout is gone.
        EXPECT_EQ(puzzle_string::Filter(puzzle->puzzleString).size(), size_t(puzzle_string::kCellCount));
        const auto read = puzzle_string::Read(puzzle->puzzleString);
        EXPECT_TRUE(read.ok);
        EXPECT_FALSE(read.tooShortToRead);
    }
    EXPECT_NE(first.puzzleString, last.puzzleString);
}

}  // namespace
