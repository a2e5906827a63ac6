// puzzle_string_test.cpp: the puzzle string grammar on its own: every form of cell, the failures, the
// filter, the short-string case and the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/puzzle_string.h"

namespace {

using puzzle_string::CellContent;
using puzzle_string::kCellCount;
using puzzle_string::kFlagHint;
using puzzle_string::kFlagPencil;

// `head` followed by open cells of solution 9 until the text describes the whole cube.
std::string Cube(const std::string& head, int cellsInHead)
{
    return head + std::string(size_t(kCellCount - cellsInHead), '9');
}

TEST(PuzzleStringRead, EachFormOfCell)
{
    struct Case {
        const char* text;
        CellContent expected;
    };
    const Case cases[] = {
        {"A", {1, {1}, kFlagHint}},
        {"I", {9, {9}, kFlagHint}},
        {"5", {5, {}, 0}},
        {"0530", {5, {3}, 0}},
        {"0512340", {5, {1, 2, 3, 4}, 0}},
        {"006120", {6, {1, 2}, kFlagPencil}},
        {"006210", {6, {2, 1}, kFlagPencil}},
        {"050", {5, {}, 0}},   // a run of just the solution is an open cell
        {"0050", {5, {}, 0}},  // also after a pencil marker: no entry, so no flag
    };
    for (const Case& c : cases) {
        const auto result = puzzle_string::Read(Cube(c.text, 1));
        ASSERT_TRUE(result.ok) << c.text;
        ASSERT_EQ(result.cells.size(), size_t(kCellCount));
        EXPECT_EQ(result.cells[0], c.expected) << c.text;
        EXPECT_EQ(result.cells[1], (CellContent{9, {}, 0})) << "the cell after " << c.text;
    }
}

TEST(PuzzleStringRead, FailuresKeepTheCellsReadBefore)
{
    // Three good cells, then the fault at cell 3.
    struct Case {
        const char* fault;
        CellContent faultyCell;  // what of the faulty cell was taken before the fault
    };
    const Case cases[] = {
        {"a", {}},                  // lower-case letter
        {":", {}},                  // the character after "9"
        {"J", {}},                  // letter beyond I
        {"0:", {}},                 // marker not followed by a digit
        {"000", {}},                // pencil marker followed by the closing "0"
        {"05A0", {5, {}, 0}},       // a letter inside an entered cell
        {"0053:0", {5, {3}, 0}},    // ... or any other non-digit; the pencil flag is not stored
    };
    for (const Case& c : cases) {
        const std::string text = "A0530" + std::string("7") + c.fault + std::string(kCellCount, '1');
        const auto result = puzzle_string::Read(text);
        EXPECT_FALSE(result.ok) << c.fault;
        EXPECT_EQ(result.failedCell, 3) << c.fault;
        ASSERT_EQ(result.cells.size(), 4u) << c.fault;
        EXPECT_EQ(result.cells[0], (CellContent{1, {1}, kFlagHint}));
        EXPECT_EQ(result.cells[1], (CellContent{5, {3}, 0}));
        EXPECT_EQ(result.cells[2], (CellContent{7, {}, 0}));
        EXPECT_EQ(result.cells[3], c.faultyCell) << c.fault;
    }
}

TEST(PuzzleStringRead, TextThatEndsInsideTheCube)
{
    // 486 characters, but the entered cells use several each, so the text runs out before the last cell.
    const std::string entered = "0530" + std::string(kCellCount - 4, '2');
    const auto endsEarly = puzzle_string::Read(entered);
    EXPECT_FALSE(endsEarly.ok);
    EXPECT_EQ(endsEarly.failedCell, kCellCount - 3);
    EXPECT_EQ(endsEarly.cells[kCellCount - 4], (CellContent{2, {}, 0}));

    // The last cell opens an entered run that never closes.
    const auto unclosed = puzzle_string::Read(std::string(kCellCount - 1, '4') + "0537");
    EXPECT_FALSE(unclosed.ok);
    EXPECT_EQ(unclosed.failedCell, kCellCount - 1);
    EXPECT_EQ(unclosed.cells.back(), (CellContent{5, {3, 7}, 0}));

    // The last cell is a lone marker.
    EXPECT_FALSE(puzzle_string::Read(std::string(kCellCount - 1, '4') + "0").ok);
}

TEST(PuzzleStringRead, CharactersAfterTheLastCellAreIgnored)
{
    const auto result = puzzle_string::Read(std::string(kCellCount, '3') + "a:0!zz");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.cells.back(), (CellContent{3, {}, 0}));
}

TEST(PuzzleStringRead, LayoutCharactersAreDropped)
{
    std::string plain;
    for (int i = 0; i < kCellCount; ++i) plain.push_back(i % 3 == 0 ? char('A' + i % 9) : char('1' + i % 9));
    std::string withBreaks;
    for (int i = 0; i < kCellCount; ++i) {
        withBreaks.push_back(plain[size_t(i)]);
        if (i % 9 == 8) withBreaks += "\n";
    }
    const auto expected = puzzle_string::Read(plain);
    ASSERT_TRUE(expected.ok);
    EXPECT_EQ(puzzle_string::Read(withBreaks).cells, expected.cells);
    EXPECT_EQ(puzzle_string::Read("\r\n\t " + withBreaks + "\r\n").cells, expected.cells);

    // Everything below '0' and above 'z' goes, including bytes of non-ASCII characters.
    std::string noisy;
    for (const char c : plain) noisy += std::string(1, c) + "{~/ -\xC3\xA9\x7F";
    EXPECT_EQ(puzzle_string::Filter(noisy), plain);
    EXPECT_EQ(puzzle_string::Read(noisy).cells, expected.cells);
    // '0' and 'z' themselves stay.
    EXPECT_EQ(puzzle_string::Filter("/0z{"), "0z");
}

TEST(PuzzleStringRead, ShortTextReadsNoCellAndSucceeds)
{
    for (const std::string& text : {std::string(), std::string(kCellCount - 1, '5'),
                                    std::string(kCellCount - 1, '5') + "\n\n  \t", std::string("abc:;")}) {
        const auto result = puzzle_string::Read(text);
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.tooShortToRead);
        EXPECT_TRUE(result.cells.empty());
    }
    // Exactly one cube's worth is read, and then the reader's own checks apply.
    const auto full = puzzle_string::Read(std::string(kCellCount, '5'));
    EXPECT_TRUE(full.ok);
    EXPECT_FALSE(full.tooShortToRead);
    EXPECT_FALSE(puzzle_string::Read(std::string(kCellCount, 'a')).ok);
}

TEST(PuzzleStringWrite, EachFormOfCell)
{
    struct Case {
        CellContent cell;
        const char* text;
    };
    const Case cases[] = {
        {{1, {1}, kFlagHint}, "A"},
        {{9, {9}, kFlagHint}, "I"},
        {{5, {}, 0}, "5"},
        {{5, {}, kFlagPencil}, "5"},  // a pencil bit on an empty cell is not written
        {{5, {3}, 0}, "0530"},
        {{4, {4, 7}, kFlagPencil}, "004470"},
        {{4, {7, 4}, kFlagPencil}, "004740"},
        {{0, {}, 0}, "0"},
    };
    for (const Case& c : cases) {
        std::vector<CellContent> cells(kCellCount, CellContent{2, {}, 0});
        cells[0] = c.cell;
        EXPECT_EQ(puzzle_string::Write(cells), c.text + std::string(kCellCount - 1, '2'));
    }
}

TEST(PuzzleStringWrite, RoundTripAndWrittenLength)
{
    std::vector<CellContent> cells(kCellCount);
    size_t expectedLength = kCellCount;
    for (int i = 0; i < kCellCount; ++i) {
        CellContent& cell = cells[size_t(i)];
        cell.solvedValue = 1 + (i * 7) % 9;
        switch (i % 5) {
        case 0: cell.flag = kFlagHint; cell.entries = {cell.solvedValue}; break;
        case 1: break;
        case 2: cell.entries = {1 + i % 9}; break;
        case 3: cell.flag = kFlagPencil; cell.entries = {9, 1 + i % 8, 3}; break;
        case 4: cell.flag = kFlagPencil; cell.entries = {1 + i % 9}; break;
        }
        if (!cell.entries.empty() && (cell.flag & kFlagHint) == 0) {
            expectedLength += 2 + cell.entries.size() + ((cell.flag & kFlagPencil) ? 1 : 0);
        }
    }
    const std::string text = puzzle_string::Write(cells);
    EXPECT_EQ(text.size(), expectedLength);
    const auto back = puzzle_string::Read(text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.cells, cells);
}

TEST(PuzzleStringWrite, ClearedCubeIsAllZerosAndDoesNotReadBack)
{
    const std::string text = puzzle_string::Write(std::vector<CellContent>(kCellCount));
    EXPECT_EQ(text, std::string(kCellCount, '0'));
    const auto back = puzzle_string::Read(text);
    EXPECT_FALSE(back.ok);
    EXPECT_EQ(back.failedCell, 0);
}

}  // namespace
