// random.h: the global uniform random source, and streams of its kind drawn from a seed of their own. The
// game never seeds the global source; tests may.
#pragma once

#include <cstdint>

#include "solver/rng.h"

namespace host {

// Uniform float in [0, 1).
float RandomValue();
void SeedRandom(uint64_t seed);

// A random stream that gives the same values from the same seed on every machine and build: what must
// come out alike for every player (a shared puzzle's extra hints) draws from one of these. The generator
// is the one the puzzle generator draws from.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : rng_(seed) {}
    void Seed(uint64_t seed) { rng_ = puzzle::Rng(seed); }
    // Uniform float in [0, 1), as RandomValue.
    float Value() { return rng_.Unit(); }

private:
    puzzle::Rng rng_;
};

}  // namespace host
