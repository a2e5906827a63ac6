// soak_run.h: one seeded random-input soak of the whole game on the headless host.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace soak {

struct RunResult {
    long frames = 0;          // frames the game ran
    long restarts = 0;        // times the game was torn down and started again on the same data folder
    long framesInPlay = 0;    // frames with a puzzle on the cube and no panel over it
    long savesWritten = 0;    // new save files the game wrote (each checked)
    long damagedStarts = 0;   // starts over a save file damaged or deleted
    std::string failure;      // the first broken invariant; empty when every frame held
    std::string lastActions;  // what the player did just before it
};

// The game with the real scene data and a small cut of the real library in a data folder of its own,
// played at random from `seed`: taps, double taps, drags, touches, keys, button presses, resizes, pauses,
// time steps and restarts (some over a damaged or deleted save), with the invariants checked after every
// frame. Stops after `frames` frames, at `deadline`, or at the first broken invariant. The same seed and
// frame count play the same game.
RunResult RunSoak(uint64_t seed, long frames, std::chrono::steady_clock::time_point deadline);

// The command that replays a run.
std::string RerunCommand(uint64_t seed, long frames);

}  // namespace soak
