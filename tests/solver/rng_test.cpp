// rng_test.cpp: the seeded generators give the recorded sequences, so that every puzzle made from a seed
// and every seeded hint stays what it was, on every platform.
#include "solver/rng.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace puzzle {
namespace {

TEST(SeededRandom, TheGeneratorsGiveTheRecordedSequences)
{
    Rng rng(20240611);
    EXPECT_EQ(rng.Next(), 0x38a5a8bd217cdba8ull);
    EXPECT_EQ(rng.Next(), 0x46e131b551146970ull);
    EXPECT_EQ(rng.Next(), 0xfefc73ed31d5155cull);
    std::array<std::uint32_t, 8> below{};
    for (auto& b : below) b = rng.Below(9);
    EXPECT_EQ(below, (std::array<std::uint32_t, 8>{2, 8, 5, 7, 3, 3, 8, 2}));
    std::array<int, 10> order{};
    std::iota(order.begin(), order.end(), 0);
    rng.Shuffle(order.begin(), order.end());
    EXPECT_EQ(order, (std::array<int, 10>{9, 2, 1, 4, 6, 7, 5, 8, 3, 0}));

    EXPECT_EQ(DeriveSeed(20240611, 0), 0x854efd076c6170b6ull);
    EXPECT_EQ(DeriveSeed(20240611, 7), 0xebccb0f28213a9e7ull);

    // The engine's random values, as multiples of 2^-24.
    Rng source(20240611);
    std::array<long, 6> units{};
    for (auto& u : units) u = static_cast<long>(source.Unit() * 16777216.0f);
    EXPECT_EQ(units, (std::array<long, 6>{3712424, 4645169, 16710771, 16231397, 10454127, 2471707}));
}

}  // namespace
}  // namespace puzzle
