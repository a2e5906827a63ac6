// random.cpp: the global uniform source, seeded from the clock unless a test seeds it.
#include "host/random.h"

#include <chrono>

namespace host {
namespace {

RandomStream& Global()
{
    static RandomStream source(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

}  // namespace

float RandomValue() { return Global().Value(); }

void SeedRandom(uint64_t seed) { Global().Seed(seed); }

}  // namespace host
