// random.cpp: a small xoshiro-style generator; the global one has a time-based default seed.
#include "host/random.h"

#include <chrono>

namespace host {
namespace {

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

RandomStream& Global()
{
    static RandomStream g(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

}  // namespace

void RandomStream::Seed(uint64_t seed)
{
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

uint64_t RandomStream::Next()
{
    uint64_t s0 = s_[0], s1 = s_[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

float RandomStream::Value()
{
    // 24 random bits give every float in [0, 1) that a multiple of 2^-24 can hold, never 1.
    return float(Next() >> 40) * (1.0f / 16777216.0f);
}

float RandomValue() { return Global().Value(); }

void SeedRandom(uint64_t seed) { Global().Seed(seed); }

}  // namespace host
