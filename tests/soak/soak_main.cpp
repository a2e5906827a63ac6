// soak_main.cpp: tests_soak's entry: its own options, then the tests as any test program runs them.
//   --seed N      first seed (each further run takes the next one)
//   --frames N    frames per seeded run
//   --seconds S   keep running seeds for S seconds
//   --kills N     kills of the kill test
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/soak/soak_options.h"

namespace soak {

Options& CommandLine()
{
    static Options options;
    return options;
}

}  // namespace soak

namespace {

bool ParseNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    soak::Options& options = soak::CommandLine();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc || (flag != "--seed" && flag != "--frames" && flag != "--seconds" && flag != "--kills")) {
            std::cerr << "unknown option " << flag << "\nusage: " << argv[0]
                      << " [gtest options] [--seed N] [--frames N] [--seconds S] [--kills N]\n";
            return 2;
        }
        const char* value = argv[++i];
        double number = 0;
        if (flag == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(value, &end, 10);
            if (end == value || *end != '\0') number = -1;
        } else if (!ParseNumber(value, number)) {
            number = -1;
        } else if (flag == "--frames") {
            options.frames = long(number);
        } else if (flag == "--seconds") {
            options.seconds = number;
        } else {
            options.kills = int(number);
        }
        if (number < 0) {
            std::cerr << "bad value for " << flag << ": " << value << "\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
