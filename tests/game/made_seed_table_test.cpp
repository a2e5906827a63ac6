// made_seed_table_test.cpp: the puzzles made from seeds 1 to 10 at every grade are the recorded ones, so
// that a faster grader or generator cannot change what any seed link names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "records/made_puzzle.h"

namespace {

// Lines "seed grade puzzle", as hexalume-puzzlegen --made seed=SEED-GRADE prints them.
const char* kRecordedTable = HEXALUME_SOURCE_DIR "/tests/game/made_seed_puzzles.txt";

TEST(MadePuzzle, SeedsOfEveryGradeMakeTheRecordedPuzzles)
{
    std::ifstream in(kRecordedTable, std::ios::binary);
    ASSERT_TRUE(in) << kRecordedTable;
    std::string line;
    int lines = 0, perGrade[5] = {};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::uint64_t seed = 0;
        int grade = -1;
        std::string recorded;
        ASSERT_TRUE(fields >> seed >> grade >> recorded) << "line " << lines + 1;
        ASSERT_TRUE(grade >= 0 && grade < 5) << "line " << lines + 1;
        EXPECT_EQ(made_puzzle::MakePuzzle(seed, grade).puzzleString, recorded) << "seed " << seed << " grade " << grade;
        ++perGrade[grade];
        ++lines;
    }
    for (int grade = 0; grade < 5; ++grade) EXPECT_EQ(perGrade[grade], 10) << "grade " << grade;
}

}  // namespace
