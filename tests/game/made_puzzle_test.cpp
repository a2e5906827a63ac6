// made_puzzle_test.cpp: puzzles made on the device: one solution, solved by the human solver within the
// grade asked and graded as asked, the same from the same seed, and the same as the browser makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/made_puzzle.h"
#include "game/puzzle_library.h"
#include "game/puzzle_origin.h"
#include "solver/house_table.h"
#include "solver/human_solver.h"
#include "solver/solution_counter.h"
#include "tools/cube_puzzle.h"
#include "tools/generator.h"

namespace {

// The daily puzzles of 100 days from 2026-12-24, which the browser test makes in the page and compares.
const char* kRecordedPuzzles = HEXALUME_SOURCE_DIR "/tests/browser/made_puzzles.txt";
constexpr std::int64_t kFirstRecordedDay = 20811;
constexpr int kRecordedDays = 100;

TEST(MadePuzzle, EveryGradeGivesAUniquePuzzleTheHumanSolverFinishesWithinThatGrade)
{
    const puzzle::HumanSolver solver(puzzle::CubeTable());
    for (int grade = 0; grade < origin::kGrades; ++grade) {
        for (std::uint64_t seed : {1ull, 2ull, 20811ull}) {
            const std::string name = std::string(origin::GradeName(grade)) + " from seed " + std::to_string(seed);
            const made_puzzle::MadePuzzle made = made_puzzle::MakePuzzle(seed, grade);
            ASSERT_TRUE(IsWholeLibraryPuzzle(made.puzzleString)) << name;
            puzzle::CubePuzzle cube;
            std::string error;
            ASSERT_TRUE(puzzle::ParsePuzzleString(made.puzzleString, cube, error)) << name << ": " << error;
            const puzzle::Grid givens = cube.Givens();
            EXPECT_EQ(puzzle::CountSolutions(puzzle::CubeTable(), givens, 2), 1) << name;
            const puzzle::GradeResult within = solver.Solve(givens, puzzle::GenerationCeiling(grade));
            EXPECT_TRUE(within.solved) << name;
            EXPECT_EQ(within.grid, cube.solution) << name;
            EXPECT_STREQ(puzzle::GradeLabel(solver.Solve(givens).rating), origin::GradeName(grade)) << name;
            EXPECT_LT(made.attempts, made_puzzle::kMaxAttempts) << name;
            EXPECT_EQ(made_puzzle::MakePuzzle(seed, grade).puzzleString, made.puzzleString) << name << " again";
        }
    }
}

TEST(MadePuzzle, NearbySeedsAndGradesGiveDifferentPuzzles)
{
    const std::string a = made_puzzle::MakePuzzle(7, 1).puzzleString;
    EXPECT_NE(a, made_puzzle::MakePuzzle(8, 1).puzzleString);
    EXPECT_NE(a, made_puzzle::MakePuzzle(7, 2).puzzleString);
}

TEST(MadePuzzle, AStopRequestEndsTheWorkAfterTheRunInProgress)
{
    // A grade that takes more than one run from this seed, asked to stop at once.
    std::atomic<bool> stop{true};
    std::uint64_t seed = 1;
    while (made_puzzle::MakePuzzle(seed, 4).attempts < 2) ++seed;
    EXPECT_EQ(made_puzzle::MakePuzzle(seed, 4, &stop).attempts, 1);
}

// One line per day: "day grade puzzle".
std::string RecordedLines()
{
    std::ostringstream lines;
    for (std::int64_t day = kFirstRecordedDay; day < kFirstRecordedDay + kRecordedDays; ++day) {
        const origin::MakeOrder order = origin::OrderFor(origin::DailyOrigin(day));
        lines << order.seed << ' ' << order.grade << ' ' << made_puzzle::MakePuzzle(order.seed, order.grade).puzzleString
              << '\n';
    }
    return lines.str();
}

TEST(MadePuzzle, TheNext100DailyPuzzlesAreTheRecordedOnesTheBrowserMustMatch)
{
    // HEXALUME_WRITE_MADE_PUZZLES=1 writes the record afresh (after a deliberate change of the generator).
    if (std::getenv("HEXALUME_WRITE_MADE_PUZZLES") != nullptr) {
        std::ofstream(kRecordedPuzzles, std::ios::binary | std::ios::trunc) << RecordedLines();
    }
    std::ifstream in(kRecordedPuzzles, std::ios::binary);
    ASSERT_TRUE(in) << kRecordedPuzzles;
    std::stringstream recorded;
    recorded << in.rdbuf();
    std::istringstream want(recorded.str()), got(RecordedLines());
    std::string wantLine, gotLine;
    int lines = 0;
    while (std::getline(want, wantLine)) {
        ASSERT_TRUE(std::getline(got, gotLine));
        EXPECT_EQ(gotLine, wantLine) << "line " << lines + 1;
        ++lines;
    }
    EXPECT_EQ(lines, kRecordedDays);
}

}  // namespace
