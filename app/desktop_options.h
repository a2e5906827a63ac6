// desktop_options.h: the desktop game's command line, read strictly, and the files it names.
#pragma once

#include <optional>
#include <string>

namespace app {

extern const char* const kDesktopUsage;

struct DesktopOptions {
    int width = 540, height = 960;
    std::string scene, script, screenshot, puzzle;
    long frames = -1;  // none: run until the game ends
    int samples = 4;
    bool signalFirstFrame = false;
    bool frameTimes = false;
    bool version = false;
};

// Limits of the values the options take; anything outside is refused rather than clamped.
inline constexpr int kMaxWindowSide = 16384;
inline constexpr long kMaxFrames = 1000000000;
inline constexpr int kMaxSamples = 16;

// Reads the arguments into `options`. False when the game must not start: with a one-line reason in
// `error`, or with `error` empty when help was asked for.
bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options, std::string& error);

// The text of a file named on the command line (`what` names it in the message: "scene data",
// "script"): only a regular file of a sane size is read, so a FIFO, a device or a folder is refused at
// once instead of blocking the start. None with the reason in `error`.
std::optional<std::string> ReadOptionFile(const std::string& path, const char* what, std::string& error);

}  // namespace app
