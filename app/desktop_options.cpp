// desktop_options.cpp: strict number reading for the options and the checks on the files they name.
#include "app/desktop_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/storage.h"

namespace app {

// Turns the command line into a DesktopOptions and reads the text files it names.
// ParseDesktopOptions walks the arguments once, handing numbers to ReadWhole, directly or through
// ReadSize, and stops at the first one it refuses. Paths are only stored there; whether a file can
// be read shows when ReadOptionFile is called with one. Both report failure through the return
// value and a message in the caller's `error` string, without printing anything.
const char* const kDesktopUsage =
    "usage: hexalume [--size WxH] [--scene FILE] [--script FILE] [--frames N --screenshot FILE]\n"
    "                [--signal-first-frame] [--samples N] [--frame-times] [--puzzle LINK] [--version]\n"
    "  --size WxH            window size (default 540x960), each side 1 to 16384\n"
    "  --scene FILE          scene data (default: scene.json of the resource folder)\n"
    "  --script FILE         scripted input, see app/script.h; the game ends with the script\n"
    "  --frames N            run N loop iterations (0 to 1000000000), then end (with --screenshot: picture\n"
    "                        of the last one)\n"
    "  --screenshot FILE     write a PNG of the window when the run ends\n"
    "  --signal-first-frame  print \"first-frame\" on standard output once the first frame is shown\n"
    "  --samples N           samples per pixel for antialiasing, 0 (none) to 16 (default 4)\n"
    "  --frame-times         print the CPU time the frames took, once the run ends\n"
    "  --puzzle LINK         offer a puzzle first in the main menu: puzzle=12-easy, daily=2026-12-24 or\n"
    "                        seed=48213307-hard, alone or after the '#' of a shared page address\n"
    "  --version             print the game's version and end\n";

namespace {

// The whole of `text` as a decimal number within [low, high]: no sign but a leading minus, no spaces,
// nothing after the digits, no overflow.
bool ReadWhole(const char* text, long low, long high, long& out)
{
    // The first character is checked because strtol itself would skip leading spaces and accept a
    // plus sign. The empty text needs its own test: strchr also finds the terminating zero, so it
    // would pass.
    if (*text == '\0' || std::strchr("0123456789-", *text) == nullptr) return false;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // look like a failure.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // A lone "-" leaves `end` at `text`, and "12a" leaves it at the "a"; both are refused.
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// Splits at the first "x": "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not wholly a number. The outputs are written only once both sides have passed.
bool ReadSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!ReadWhole(text.substr(0, x).c_str(), 1, kMaxWindowSide, w) ||
        !ReadWhole(text.substr(x + 1).c_str(), 1, kMaxWindowSide, h))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

// Options apply in order, so a repeated one overwrites the earlier value. On failure, `o` keeps
// whatever was set before the refused argument.
bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& o, std::string& error)
{
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--signal-first-frame") {
            o.signalFirstFrame = true;
            continue;
        }
        if (a == "--frame-times") {
            o.frameTimes = true;
            continue;
        }
        if (a == "--version") {
            // Parsing goes on, so a bad argument after this one still makes the call fail.
            o.version = true;
            continue;
        }
        if (a == "--help" || a == "-h") return false;
        const bool known = a == "--size" || a == "--scene" || a == "--script" || a == "--puzzle" ||
                           a == "--screenshot" || a == "--frames" || a == "--samples";
        if (!known) {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        // The next argument is taken as the value even if it starts with dashes: "--scene
        // --version" names a scene file "--version".
        const char* v = argv[++i];
        long n = 0;
        if (a == "--size") {
            if (!ReadSize(v, o.width, o.height)) {
                error = "--size " + std::string(v) + ": give WxH, each side a whole number from 1 to " +
                        std::to_string(kMaxWindowSide);
                return false;
            }
        } else if (a == "--frames" || a == "--samples") {
            const long high = a == "--frames" ? kMaxFrames : kMaxSamples;
            if (!ReadWhole(v, 0, high, n)) {
                error = a + " " + v + ": give a whole number from 0 to " + std::to_string(high);
                return false;
            }
            if (a == "--frames") {
                o.frames = n;
            } else {
                o.samples = int(n);
            }
        } else if (*v == '\0') {
            error = a + " needs a value";
            return false;
        } else if (a == "--scene") {
            o.scene = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--puzzle") {
            o.puzzle = v;
        } else {
            // Only --screenshot is left here. An option added to `known` without its own branch
            // above would end up overwriting this path.
            o.screenshot = v;
        }
    }
    return true;
}

std::optional<std::string> ReadOptionFile(const std::string& path, const char* what, std::string& error)
{
    host::FileText file = host::ReadTextFileOrProblem(path, host::kMaxDataFileBytes);
    const std::string intro = std::string(what) + " " + path + ": ";
    switch (file.problem) {
        case host::ReadProblem::None: break;
        case host::ReadProblem::Missing: error = intro + "no such file"; return std::nullopt;
        case host::ReadProblem::NotAFile: error = intro + "not a regular file"; return std::nullopt;
        case host::ReadProblem::NoPermission: error = intro + "not allowed to read it"; return std::nullopt;
        case host::ReadProblem::ReadError: error = intro + "cannot be read"; return std::nullopt;
        case host::ReadProblem::TooLarge:
            // The shift turns bytes into whole units of 1048576, rounding down.
            error = intro + "larger than " + std::to_string(host::kMaxDataFileBytes >> 20) + " MB";
            return std::nullopt;
    }
    // The move is needed because a member of a local is not moved implicitly on return; without it
    // the whole text would be copied.
    return std::move(file.text);
}

}  // namespace app
