// random.cpp: the global uniform source, seeded from the clock unless a test seeds it. The generator is
// the engine-free one of solver/rng.h.
#include "host/random.h"

#include <chrono>

#include "solver/rng.h"

namespace host {
namespace {

puzzle::Rng& Global()
{
    static puzzle::Rng source(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

}  // namespace

float RandomValue() { return Global().Unit(); }

void SeedRandom(uint64_t seed) { Global() = puzzle::Rng(seed); }

}  // namespace host
