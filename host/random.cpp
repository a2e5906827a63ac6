// random.cpp: a small xoshiro-style generator with a time-based default seed.
#include "host/random.h"

#include <chrono>

namespace host {
namespace {

struct Generator {
    uint64_t s[2];
    static uint64_t SplitMix(uint64_t& x)
    {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed)
    {
        s[0] = SplitMix(seed);
        s[1] = SplitMix(seed);
    }
    uint64_t Next()
    {
        uint64_t s0 = s[0], s1 = s[1];
        const uint64_t result = s0 + s1;
        s1 ^= s0;
        s[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
        s[1] = (s1 << 37) | (s1 >> 27);
        return result;
    }
};

Generator& Global()
{
    static Generator g = [] {
        Generator gen{};
        gen.Seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        return gen;
    }();
    return g;
}

}  // namespace

float RandomValue()
{
    // 24 random bits give every float in [0, 1) that a multiple of 2^-24 can hold, never 1.
    return float(Global().Next() >> 40) * (1.0f / 16777216.0f);
}

void SeedRandom(uint64_t seed) { Global().Seed(seed); }

}  // namespace host
