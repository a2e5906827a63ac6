// puzzle_library_test.cpp: choosing a puzzle from the library resource, and packaging errors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/puzzle_library.h"
#include "host/log.h"
#include "host/resources.h"
#include "model/puzzle_string.h"
#include "tests/support/temp_folder.h"

namespace {

// Resource folder pointed at a temporary folder, error log captured.
class LibraryResource : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousFolder_ = host::ResourceFolder();
        host::SetResourceFolder(folder_.Path());
        previousSink_ = host::SetLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        host::SetLogSink(previousSink_);
        host::SetResourceFolder(previousFolder_);
    }
    void WriteLibrary(const std::string& text)
    {
        std::ofstream(folder_.File("tarnwickpuzzles.xml"), std::ios::binary) << text;
    }

    std::vector<std::string> logged;

private:
    testing_support::TempFolder folder_;
    std::string previousFolder_;
    host::LogSink previousSink_;
};

std::string FivePuzzles()
{
    std::string xml = "<?xml version=\"1.0\"?>\n<puzzles>";
    for (int i = 0; i < 5; ++i) xml += "<puzzle>p" + std::to_string(i) + "</puzzle>\n";
    return xml + "</puzzles>";
}

TEST_F(LibraryResource, NumbersCycleThroughTheLibrary)
{
    WriteLibrary(FivePuzzles());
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
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("tarnwickpuzzles"), std::string::npos) << logged[0];
    }
}

TEST_F(LibraryResource, ALibraryStillOnItsWayIsNotReportedLost)
{
    host::ExpectResource("tarnwickpuzzles");
    const LibraryPuzzle waiting = LoadLibraryPuzzle(0);
    EXPECT_FALSE(waiting.ok);
    EXPECT_EQ(waiting.reason, "The puzzles are still downloading. Please try again in a moment.");
    EXPECT_TRUE(logged.empty());  // not a packaging error
    WriteLibrary(FivePuzzles());
    EXPECT_FALSE(host::ResourcePending("tarnwickpuzzles"));
    EXPECT_EQ(LoadLibraryPuzzle(1).puzzleString, "p1");
    host::ExpectResource("tarnwickpuzzles", false);
}

TEST(ShippedLibrary, HoldsReadableLibraryPuzzles)
{
    const LibraryPuzzle first = LoadLibraryPuzzle(0);
    ASSERT_TRUE(first.ok) << first.reason << " (resources: " << host::ResourceFolder() << ")";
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
