// random.h: the global uniform random source. The game never seeds it; tests may.
#pragma once

#include <cstdint>

namespace host {

// Uniform float in [0, 1).
float RandomValue();
void SeedRandom(uint64_t seed);

}  // namespace host
