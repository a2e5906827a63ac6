// clock.h: the clocks a frame sees. The back end advances them; game code only reads them.
#pragma once

#include <functional>

namespace host {

struct Clock {
    float time = 0;             // game time at the start of this frame
    float deltaTime = 0;        // this frame's time step
    float fixedTime = 0;        // game time at which the latest fixed step began
    float fixedDeltaTime = 0.02f;
    float unscaledTime = 0;     // seconds since start, not slowed by timeScale; constant within a frame
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    long frameCount = 0;
    bool inFixedStep = false;

    // Seconds since start that also advance within a frame (wall clock on real back ends).
    std::function<double()> realtime = [] { return 0.0; };

    // The step a hook should integrate over: the fixed interval inside a fixed step.
    float StepSeconds() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    float RealtimeSinceStartup() const { return float(realtime()); }
};

}  // namespace host
