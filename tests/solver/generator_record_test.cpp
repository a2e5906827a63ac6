// generator_record_test.cpp: the generator makes, seed for seed, the puzzles it made when they were
// recorded, so that a faster grader or generator cannot change any puzzle a seed names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "solver/cube_puzzle.h"
#include "solver/generator.h"

namespace puzzle {
namespace {

// Lines "tier seed rating score puzzle": the run from DeriveSeed(2, seed) under the tier's ceiling, its
// grade with every technique, and its 486-character string.
const char* kRecord = HEXALUME_SOURCE_DIR "/tests/solver/generated_puzzles.txt";

TEST(Generator, EveryTierMakesTheRecordedPuzzlesAndGrades)
{
    std::ifstream in(kRecord, std::ios::binary);
    ASSERT_TRUE(in) << kRecord;
    const HumanSolver solver(CubeTable());
    std::string line;
    int perTier[kGenerationTiers] = {};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int tier = -1, score = 0;
        std::uint64_t seed = 0;
        double rating = 0;
        std::string recorded;
        ASSERT_TRUE(fields >> tier >> seed >> rating >> score >> recorded) << line;
        ASSERT_TRUE(tier >= 0 && tier < kGenerationTiers) << line;
        const GeneratedPuzzle made = GenerateCubePuzzle(DeriveSeed(2, seed), solver, GenerationCeiling(tier));
        const std::string name = "tier " + std::to_string(tier) + " seed " + std::to_string(seed);
        EXPECT_EQ(ToPuzzleString(made.puzzle), recorded) << name;
        EXPECT_NEAR(made.grade.rating, rating, 1e-9) << name;
        EXPECT_EQ(made.grade.score, score) << name;
        ++perTier[tier];
    }
    for (int tier = 0; tier < kGenerationTiers; ++tier) EXPECT_EQ(perTier[tier], 8) << "tier " << tier;
}

}  // namespace
}  // namespace puzzle
