// random_test.cpp: a seeded global source repeats the recorded draws, which seeded hints and scripted
// sessions hang on.
#include "host/random.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalRandom, SeedingRestartsTheRecordedSequence)
{
    for (int round = 0; round < 2; ++round) {
        host::SeedRandom(20240611);
        EXPECT_EQ(host::RandomValue(), 3712424.0f / 16777216.0f) << round;
        EXPECT_EQ(host::RandomValue(), 4645169.0f / 16777216.0f) << round;
        EXPECT_EQ(host::RandomValue(), 16710771.0f / 16777216.0f) << round;
    }
}

}  // namespace
