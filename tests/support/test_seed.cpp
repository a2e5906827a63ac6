// test_seed.cpp: a randomised test's seed, from the environment or fresh, always printed.
#include "tests/support/test_seed.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// Takes the seed from the environment when a non-empty value is given, otherwise from the system's
// random source, and prints a command line that reruns just the current test.
unsigned TestSeed(const std::string& what)
{
    unsigned seed = 0;
    const char* given = std::getenv("HEXALUME_TEST_SEED");
    if (given != nullptr && *given != '\0') {
        char* end = nullptr;
        const unsigned long value = std::strtoul(given, &end, 10);
        // A value such as 12x fails the test, but the run goes on with the digits read, here 12.
        if (*end != '\0') ADD_FAILURE() << "HEXALUME_TEST_SEED is not a number: " << given;
        seed = unsigned(value);
    } else {
        seed = std::random_device{}();
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, so the filter matches everything.
    const std::string filter = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("*");
    // With an error code the call does not throw; a failed lookup gives an empty path and the
    // placeholder is printed.
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    std::printf("%s seed %u (replay: HEXALUME_TEST_SEED=%u %s --gtest_filter=%s)\n", what.c_str(), seed, seed,
                program.empty() ? "<test program>" : program.c_str(), filter.c_str());
    // Flushed at once so the seed is not lost in the buffer if the test crashes.
    std::fflush(stdout);
    return seed;
}

}  // namespace testing_support
