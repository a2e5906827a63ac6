// routine.h: routines that run across frames, waiting seconds of game time or of real time.
#pragma once

#include <functional>
#include <optional>

namespace host {

struct Wait {
    float seconds = 0;
    bool realtime = false;  // real time ignores the game-time scale
    static Wait GameSeconds(float s) { return {s, false}; }
    static Wait RealSeconds(float s) { return {s, true}; }
};

// One step of a routine: the work up to the next wait. No value ends the routine.
using RoutineStep = std::function<std::optional<Wait>()>;

}  // namespace host
