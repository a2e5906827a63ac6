// script.h: scripted play for tests and screenshots: taps, drags, keys, buttons and pictures, one step per
// loop iteration, through the same input path as a player's.
//
// One command per line; '#' starts a comment. Positions are framebuffer pixels, origin bottom-left.
//   wait N                      let N loop iterations pass
//   sleep S                     let S seconds of real time pass (the loop keeps running)
//   tap X Y                     press and release at a point
//   tap-cell FACE X Y           press and release where the cell's tile is seen
//   drag X1 Y1 X2 Y2 [N]        press, move in N steps (default 10), release
//   key K                       press and release a key by name, with modifiers: 7, Backspace, P,
//                               ArrowLeft, Ctrl+Z (see host/loop/key_bindings.h)
//   hold K N                    hold a key for N iterations
//   press NAME                  tap the centre of the active button node NAME (fails if covered)
//   try-press NAME              the same when such a button is shown; nothing otherwise
//   rotate AX AY AZ DEGREES     turn the cube node about a world axis through the origin
//   enter FACE X Y DIGITS [pencil]  enter digits into a cell through the cube's editing code
//   fill-pencil                 the cube is cleared, then every cell gets all nine pencil marks
//   screenshot PATH             draw now and write the picture as PNG
//   drag-for S X Y              press at a point and keep moving round it for S seconds of real time, release
//   report LABEL                print a line of loop figures: real time, iterations, frames drawn, last draw
//   report-view LABEL           print "view LABEL " and the screen's layout and view state (app/view_report.h)
//   measure-draw N              draw N times in a row and print the median and 90th percentile times
//   wait-file PATH              let iterations pass until the file exists (a test driving the window from
//                               outside says so when its events are sent)
//   wait-shown NAME             let iterations pass until a node NAME is active
//   wait-hidden NAME            ... until no active node NAME remains
//   signal PATH                 create an empty file (tells a test driving the window that a state is reached)
//   quit                        end the run
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/loop/game_app.h"

namespace app {

// The opening shared by scripted runs that play: from the main menu into a new puzzle, with the
// instructions closed when they show, and a few iterations for each screen to settle.
inline constexpr const char* kStartPuzzleScript =
    "press NewGameButton\nwait 5\npress StartPuzzleButton\nwait 5\ntry-press InstructionsCloseButton\nwait 5\n";

class Script {
public:
    // Parses the text; false with the line and reason in `error` for an unknown or malformed command.
    bool Parse(const std::string& text, std::string& error);

    // Saves a picture of the current drawing; supplied by the back end. False when it fails.
    std::function<bool(const std::string& path)> screenshot;
    // Where `report` and `measure-draw` lines go; supplied by the back end.
    std::function<void(const std::string& line)> print;

    // Runs the commands due before the next iteration. False once the script has ended; `failure`
    // is set when a command could not be carried out.
    bool Advance(host::GameApp& app, double now);
    const std::string& Failure() const { return failure_; }
    bool Finished() const { return next_ >= commands_.size() && pendingSteps_.empty(); }

private:
    struct Command {
        std::string name;
        std::vector<std::string> args;
        int line;
    };
    bool Run(const Command& c, host::GameApp& app, double now);

    std::vector<Command> commands_;
    size_t next_ = 0;
    // Input that spans iterations (the rest of a tap or drag), one entry per iteration.
    std::vector<std::function<void(host::GameApp&)>> pendingSteps_;
    double dragUntil_ = -1;
    host::Vec2 dragCentre_{0};
    long dragStep_ = 0;
    long waitIterations_ = 0;
    double waitUntil_ = -1;
    std::string waitFile_;
    std::string waitNode_;
    bool waitShown_ = true;
    bool quit_ = false;
    std::string failure_;
};

}  // namespace app
