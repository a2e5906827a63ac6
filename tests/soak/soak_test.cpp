// soak_test.cpp: the random-input soak as a test: a short run of fixed seeds in the suite, or the seeds and
// the time that scripts/soak.sh asks for.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <vector>

#include "tests/soak/soak_options.h"
#include "tests/soak/soak_run.h"

namespace {

// The suite's short run: a few seeds of this many frames each. Before the save path was mended these seeds
// failed within their frames (6: a save that is a directory continued without a word to the player; 7: an
// unreadable saved cube half applied, its shared cells disagreeing; 12: a record without a whole cube became
// the backup); any seeds would do as well now.
constexpr long kShortFrames = 2500;
const std::vector<uint64_t> kShortSeeds = {6, 7, 12};
// The long run: frames per seed before the next one, so that a failure replays from its seed quickly.
constexpr long kLongFrames = 20000;

void Report(uint64_t seed, long frames, const soak::RunResult& r)
{
    if (r.failure.empty()) return;
    ADD_FAILURE() << "soak seed " << seed << " failed at frame " << r.frames << ": " << r.failure
                  << "\nrerun: " << soak::RerunCommand(seed, frames) << "\nlast actions:\n" << r.lastActions;
    std::cout << "FAILING SEED " << seed << " at frame " << r.frames << ": " << r.failure << "\nrerun: "
              << soak::RerunCommand(seed, frames) << std::endl;
}

TEST(Soak, RandomInput)
{
    const soak::Options& options = soak::CommandLine();
    using Clock = std::chrono::steady_clock;
    if (options.seconds <= 0) {
        const long frames = options.frames > 0 ? options.frames : kShortFrames;
        const std::vector<uint64_t> seeds = options.seed ? std::vector<uint64_t>{*options.seed} : kShortSeeds;
        for (const uint64_t seed : seeds) {
            std::cout << "soak seed " << seed << ", " << frames << " frames (rerun: " << soak::RerunCommand(seed, frames) << ")\n";
            const soak::RunResult r = soak::RunSoak(seed, frames, Clock::time_point::max());
            std::cout << "  " << r.frames << " frames (" << r.framesInPlay << " of them playing a puzzle), " << r.restarts
                      << " restarts (" << r.damagedStarts << " over a damaged or deleted save), " << r.savesWritten
                      << " saves written\n";
            Report(seed, frames, r);
        }
        return;
    }
    // For a given time: seeds one after another from the first.
    const long frames = options.frames > 0 ? options.frames : kLongFrames;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    uint64_t seed = options.seed.value_or(std::random_device{}());
    long total = 0, runs = 0, failing = 0, inPlay = 0, restarts = 0, damagedStarts = 0, saves = 0;
    while (Clock::now() < deadline) {
        // Printed first, so that a run the sanitizers stop is known by its seed.
        std::cout << "soak run seed " << seed << " (rerun: " << soak::RerunCommand(seed, frames) << ")" << std::endl;
        const soak::RunResult r = soak::RunSoak(seed, frames, deadline);
        total += r.frames;
        inPlay += r.framesInPlay;
        restarts += r.restarts;
        damagedStarts += r.damagedStarts;
        saves += r.savesWritten;
        ++runs;
        if (!r.failure.empty()) ++failing;
        Report(seed, frames, r);
        ++seed;
    }
    std::cout << "soak total: " << total << " frames in " << runs << " seeded runs, " << failing << " failing; " << inPlay
              << " frames playing a puzzle, " << restarts << " restarts (" << damagedStarts
              << " over a damaged or deleted save), " << saves << " saves written\n";
}

}  // namespace
