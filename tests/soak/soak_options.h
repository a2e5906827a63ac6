// soak_options.h: how long the soak and the kill test run, set from the command line of tests_soak.
// Without options the suite runs the short, fixed runs; scripts/soak.sh and scripts/kill-test.sh ask
// for the long ones.
#pragma once

#include <cstdint>
#include <optional>

namespace soak {

struct Options {
    std::optional<uint64_t> seed;  // the first seed; none: the suite's fixed seeds (short run) or a fresh one
    long frames = 0;               // frames per seeded run; 0: the default of the mode
    double seconds = 0;            // > 0: keep running new seeds until this much time has passed
    int kills = 0;                 // kills of the kill test; 0: its short run
};

Options& CommandLine();

}  // namespace soak
