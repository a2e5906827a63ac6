// window_run.h: starts the desktop game in a virtual display and reads back the screenshot it takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/math.h"

namespace desktop_test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // The colour at a point given with the origin at the bottom-left, as the engine measures.
    host::Color At(int x, int y) const;
    bool Empty() const { return rgba.empty(); }
};

enum class RunStatus { Ran, NoDisplay };

struct RunResult {
    RunStatus status = RunStatus::Ran;
    int exitCode = -1;
    std::string output;  // standard output and error of the run
};

// Runs the game with `arguments` under xvfb-run (or the present display when xvfb-run is missing), with
// its data folder in `dataFolder` when one is given.
RunResult RunGame(const std::string& arguments, const std::string& dataFolder = "");

// Runs a shell script under xvfb-run (or the present display); the game binary is $HEXALUME_GAME in it.
RunResult RunScriptInDisplay(const std::string& scriptPath, const std::string& dataFolder = "");

// Writes `text` to a new file in the temporary folder and returns its path.
std::string TempFile(const std::string& name, const std::string& text);

Picture LoadPicture(const std::string& path);

// True when every channel differs by at most `tolerance` (0..1).
bool Near(host::Color a, host::Color b, float tolerance = 3.0f / 255.0f);

}  // namespace desktop_test
