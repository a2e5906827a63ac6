// test_seed.h: the seed of a randomised test, printed so that a failing run can be replayed.
#pragma once

#include <string>

namespace testing_support {

// HEXALUME_TEST_SEED when it is set (a failing run's printed seed), otherwise a fresh random one. Prints the
// seed with `what` and how to replay it, before the test uses it.
unsigned TestSeed(const std::string& what);

}  // namespace testing_support
