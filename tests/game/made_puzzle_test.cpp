// made_puzzle_test.cpp: puzzles made on the device: one solution, solved by the human solver within the
// grade asked and graded as asked, the same from the same seed, and the same as the browser makes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "records/made_puzzle.h"
#include "game/puzzle_library.h"
#include "records/puzzle_origin.h"
#include "solver/cube_puzzle.h"
#include "solver/generator.h"
#include "solver/house_table.h"
#include "solver/human_solver.h"
#include "solver/solution_counter.h"

namespace {

// The daily puzzles of 100 days from 2026-12-24, which the browser test makes in the page and compares.
const char* kRecordedPuzzles = HEXALUME_SOURCE_DIR "/tests/browser/made_puzzles.txt";
constexpr std::int64_t kFirstRecordedDay = 20811;
constexpr int kRecordedDays = 100;

// Every puzzle made has one solution, is solved by the human solver within its grade's technique ceiling
// (to the solution it carries) and is graded as asked.
void ExpectSoundAtGrade(const std::string& puzzleString, int grade, const std::string& name)
{
    static const puzzle::HumanSolver solver(puzzle::CubeTable());
    puzzle::CubePuzzle cube;
    std::string error;
    ASSERT_TRUE(puzzle::ParsePuzzleString(puzzleString, cube, error)) << name << ": " << error;
    const puzzle::Grid givens = cube.Givens();
    EXPECT_EQ(puzzle::CountSolutions(puzzle::CubeTable(), givens, 2), 1) << name;
    const puzzle::GradeResult within = solver.Solve(givens, puzzle::GenerationCeiling(grade));
    EXPECT_TRUE(within.solved) << name;
    EXPECT_EQ(within.grid, cube.solution) << name;
    EXPECT_STREQ(puzzle::GradeLabel(solver.Solve(givens).rating), origin::GradeName(grade)) << name;
}

TEST(MadePuzzle, EveryGradeGivesAUniquePuzzleTheHumanSolverFinishesWithinThatGrade)
{
    for (int grade = 0; grade < origin::kGrades; ++grade) {
        for (std::uint64_t seed : {1ull, 2ull, 20811ull}) {
            const std::string name = std::string(origin::GradeName(grade)) + " from seed " + std::to_string(seed);
            const made_puzzle::MadePuzzle made = made_puzzle::MakePuzzle(seed, grade);
            ASSERT_TRUE(IsWholeLibraryPuzzle(made.puzzleString)) << name;
            ExpectSoundAtGrade(made.puzzleString, grade, name);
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

TEST(MadePuzzle, TheGameMakesTheRecordedDailyPuzzlesEachSoundAtItsGrade)
{
    // The record is the native tool's output (test MadePuzzles.RecordIsTheNativeToolsOutput): the game's
    // own maker must make the same, and each of them must be a sound puzzle of its day's grade.
    std::ifstream in(kRecordedPuzzles, std::ios::binary);
    ASSERT_TRUE(in) << kRecordedPuzzles;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        const std::int64_t day = kFirstRecordedDay + lines;
        const origin::MakeOrder order = origin::OrderFor(origin::DailyOrigin(day));
        const std::string name = "daily puzzle of day " + std::to_string(day);
        const made_puzzle::MadePuzzle made = made_puzzle::MakePuzzle(order.seed, order.grade);
        EXPECT_EQ(std::to_string(order.seed) + ' ' + std::to_string(order.grade) + ' ' + made.puzzleString, line)
            << "line " << lines + 1;
        ExpectSoundAtGrade(made.puzzleString, order.grade, name);
        ++lines;
    }
    EXPECT_EQ(lines, kRecordedDays);
}

}  // namespace
