// script.cpp: parsing and running scripted play.
#include "app/script.h"
#include "app/view_report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cube_view/puzzle_cube_controller.h"
#include "host/raycast.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace app {

namespace {

// A command's form: its name and how many arguments it takes.
struct CommandForm {
    const char* name;
    // Both bounds are inclusive.
    size_t minArgs, maxArgs;
};
// Parse checks every command against this table, so Run can index its arguments without testing
// how many there are. A new command needs a row here and a branch in Run: a row alone would parse
// and then do nothing, since Run ends by returning true.
const CommandForm kCommandForms[] = {
    {"wait", 1, 1},       {"sleep", 1, 1},       {"tap", 2, 2},      {"drag", 4, 5},
    {"key", 1, 1},        {"hold", 2, 2},        {"press", 1, 1},    {"try-press", 1, 1},
    {"rotate", 4, 4},     {"enter", 4, 5},       {"fill-pencil", 0, 0}, {"screenshot", 1, 1},
    {"drag-for", 3, 3},   {"report", 1, 1},      {"measure-draw", 1, 1}, {"wait-file", 1, 1},
    {"wait-shown", 1, 1}, {"wait-hidden", 1, 1}, {"signal", 1, 1},   {"quit", 0, 0},
    {"tap-cell", 3, 3},   {"report-view", 1, 1},
};

// Text that does not begin with a number makes std::stof throw; Advance catches that and makes it
// the script's failure.
float Number(const std::string& s) { return std::stof(s); }

// The cube component once it has built its faces.
PuzzleCubeController* Cube(host::GameApp& app)
{
    PuzzleCubeController* cube = app.GetScene().FindComponent<PuzzleCubeController>();
    return cube != nullptr && cube->cubeGrid[0] ? cube : nullptr;
}

}  // namespace

// Checks names, argument counts and key names over the whole text, so such mistakes show up with
// their line number before any command runs. Numbers are converted only when their command runs.
// Commands read before a bad line stay in commands_ even though the result is false.
bool Script::Parse(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. A '#' inside an argument
        // also starts a comment, so a file name in a script cannot contain one.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Command c{{}, {}, number};
        // Blank and comment lines are dropped after being counted, so reported line numbers match
        // the text.
        if (!(words >> c.name)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        const CommandForm* form = nullptr;
        for (const CommandForm& f : kCommandForms) {
            if (c.name == f.name) form = &f;
        }
        if (form == nullptr) {
            error = "line " + std::to_string(number) + ": unknown command \"" + c.name + "\"";
            return false;
        }
        if (c.args.size() < form->minArgs || c.args.size() > form->maxArgs) {
            error = "line " + std::to_string(number) + ": wrong number of arguments for \"" + c.name + "\"";
            return false;
        }
        if (c.name == "key" || c.name == "hold") {
            // Run dereferences the parsed chord without a test and relies on this check.
            if (!host::ParseKeyChord(c.args[0])) {
                error = "line " + std::to_string(number) + ": unknown key \"" + c.args[0] + "\"";
                return false;
            }
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

// Called once per loop iteration, ahead of the game's Frame, so input handed over here is there
// for that frame. Leftovers of an earlier command go first: queued steps, then a timed drag, then
// waits. Only when none of them holds does the next command start. False ends the run, and
// failure_ tells a failure from a normal end.
bool Script::Advance(host::GameApp& app, double now)
{
    if (!failure_.empty() || quit_) return false;
    if (app.Iterations() == 0) return true;  // the scene's components start in the first iteration
    if (!pendingSteps_.empty()) {
        // The step is copied out because erase destroys the stored one. Returning after each step,
        // the last included, puts the next command in a later iteration.
        auto step = pendingSteps_.front();
        pendingSteps_.erase(pendingSteps_.begin());
        step(app);
        return true;
    }
    if (dragUntil_ >= 0) {
        // Round and round a small circle, so that every iteration moves the pointer.
        const float angle = float(dragStep_++) * 0.3f;
        // The angle follows the iteration count, not the clock: at 0.3 radians a step, one turn
        // takes about 21 iterations.
        const host::Vec2 p = dragCentre_ + host::Vec2(std::cos(angle), std::sin(angle)) * 40.0f;
        if (now < dragUntil_) {
            app.Input().MouseMoved(p);
        } else {
            app.Input().MouseReleased(p);
            dragUntil_ = -1;
            // The empty step leaves one more iteration between the release and the next command.
            pendingSteps_.push_back([](host::GameApp&) {});
        }
        return true;
    }
    // With "wait 3" run in iteration 10, iterations 11 to 13 count down to 0 and the next command
    // runs in 14. "wait 0" does not pause at all.
    if (waitIterations_ > 0) {
        --waitIterations_;
        return true;
    }
    if (waitUntil_ >= 0 && now < waitUntil_) return true;
    waitUntil_ = -1;
    if (!waitFile_.empty()) {
        // Being able to open the file for reading is the whole test; its content is not looked at.
        if (!std::ifstream(waitFile_)) return true;
        waitFile_.clear();
    }
    if (!waitNode_.empty()) {
        const host::Node* node = app.GetScene().FindActive(waitNode_);
        // A node that is not found counts as hidden, so wait-hidden also ends when no such node
        // exists.
        if ((node != nullptr && node->ActiveInHierarchy()) != waitShown_) return true;
        waitNode_.clear();
    }
    // Commands run until one of them takes iterations of its own.
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        try {
            if (!Run(c, app, now)) {
                // Run sets a fuller message where it has one; this general one serves the branches
                // that only return false, such as a cell out of range.
                if (failure_.empty()) failure_ = "line " + std::to_string(c.line) + ": " + c.name + " failed";
                return false;
            }
        } catch (const std::exception& e) {
            failure_ = "line " + std::to_string(c.line) + ": " + e.what();
            return false;
        }
        if (quit_) return false;
        // Commands that leave nothing behind share an iteration: a rotate followed by a screenshot
        // runs in one call, and the picture shows the turned cube.
        if (!pendingSteps_.empty() || waitIterations_ > 0 || waitUntil_ >= 0 || dragUntil_ >= 0 || !waitFile_.empty() ||
            !waitNode_.empty())
            return true;
    }
    return !Finished();
}

// Carries out the part of a command that belongs to this iteration and leaves the rest in
// pendingSteps_ or in the wait and drag fields for Advance to work off. False means the script has
// failed; conversion errors leave as exceptions.
bool Script::Run(const Command& c, host::GameApp& app, double now)
{
    const auto& a = c.args;
    if (c.name == "wait") {
        waitIterations_ = std::stol(a[0]);
    } else if (c.name == "sleep") {
        waitUntil_ = now + Number(a[0]);
    } else if (c.name == "tap" || c.name == "tap-cell") {
        host::Vec2 p{0.0f};
        if (c.name == "tap") {
            p = {Number(a[0]), Number(a[1])};
        } else {
            // Where the cell's tile is seen, so the tap takes the player's path: ray cast and selection.
            PuzzleCubeController* cube = Cube(app);
            const int side = std::stoi(a[0]), x = std::stoi(a[1]), y = std::stoi(a[2]);
            host::Scene& scene = app.GetScene();
            if (cube == nullptr || !scene.mainCamera || side < 0 || side >= PuzzleCubeController::SIDES || x < 0 ||
                x > 8 || y < 0 || y > 8)
                return false;
            const host::Node* tile = cube->cubeGrid[side]->grid[x][y]->elementBackground.Get();
            if (tile == nullptr) return false;
            const auto seen = host::WorldToScreenPoint(scene, *scene.mainCamera, tile->WorldPosition());
            if (!seen) return false;
            p = *seen;
        }
        app.Tap(p);
        // For a tap run in iteration 10, these empty steps fill 11 and 12, and the next command
        // runs in 13.
        pendingSteps_.push_back([](host::GameApp&) {});
        pendingSteps_.push_back([](host::GameApp&) {});
    } else if (c.name == "drag") {
        const host::Vec2 from{Number(a[0]), Number(a[1])}, to{Number(a[2]), Number(a[3])};
        // At least one step, since the count is a divisor below.
        const int steps = a.size() > 4 ? std::max(1, std::stoi(a[4])) : 10;
        app.Input().MouseMoved(from);
        app.Input().MousePressed(from);
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 to steps ends exactly on the target: from 0 to 100 in 4 steps gives
            // 25, 50, 75 and 100.
            const host::Vec2 p = from + (to - from) * (float(i) / float(steps));
            pendingSteps_.push_back([p](host::GameApp& g) { g.Input().MouseMoved(p); });
        }
        pendingSteps_.push_back([to](host::GameApp& g) { g.Input().MouseReleased(to); });
        pendingSteps_.push_back([](host::GameApp&) {});
    } else if (c.name == "key" || c.name == "hold") {
        const host::KeyChord k = *host::ParseKeyChord(a[0]);
        app.KeyChanged(k, true);
        // "hold K 3" presses now, idles for two steps and releases in the third, so three frames
        // see the key down. "key" releases in the very next iteration.
        const long hold = c.name == "hold" ? std::max(1L, std::stol(a[1])) : 1;
        for (long i = 1; i < hold; ++i) pendingSteps_.push_back([](host::GameApp&) {});
        pendingSteps_.push_back([k](host::GameApp& g) { g.KeyChanged(k, false); });
    } else if (c.name == "press" || c.name == "try-press") {
        const host::ButtonSearch found = app.PressButton(a[0]);
        // try-press forgives only a missing button, and then the next command runs in the same
        // iteration. A covered button fails either way.
        if (found.outcome == host::ButtonSearch::Outcome::Missing && c.name == "try-press") return true;
        if (found.outcome == host::ButtonSearch::Outcome::Missing) {
            failure_ = "line " + std::to_string(c.line) + ": no active button \"" + a[0] + "\"";
            return false;
        }
        if (!found.Pressable()) {
            failure_ = "line " + std::to_string(c.line) + ": button \"" + a[0] + "\" is covered";
            return false;
        }
        // The press and the release reach the game in the next two iterations.
        pendingSteps_.push_back([](host::GameApp&) {});
        pendingSteps_.push_back([](host::GameApp&) {});
    } else if (c.name == "rotate") {
        PuzzleCubeController* cube = Cube(app);
        if (cube == nullptr) return false;
        cube->GetNode().RotateAround(host::Vec3(0), {Number(a[0]), Number(a[1]), Number(a[2])}, Number(a[3]));
        // The cube was turned from outside the scene's own tick, so a drawing is asked for
        // explicitly.
        app.RequestRedraw();
    } else if (c.name == "enter") {
        PuzzleCubeController* cube = Cube(app);
        const int side = std::stoi(a[0]), x = std::stoi(a[1]), y = std::stoi(a[2]);
        if (cube == nullptr || side < 0 || side >= PuzzleCubeController::SIDES || x < 0 || x > 8 || y < 0 || y > 8)
            return false;
        // Any other fifth word is accepted and means an ordinary entry.
        const bool pencil = a.size() > 4 && a[4] == "pencil";
        PuzzleElement* cell = cube->cubeGrid[side]->grid[x][y];
        // Each digit is entered in turn and other characters are skipped, so "1,5" enters 1 and
        // then 5.
        for (char d : a[3]) {
            if (d >= '1' && d <= '9') cube->ToggleNumberForPuzzleElement(cell, d - '0', pencil, true);
        }
        app.RequestRedraw();
    } else if (c.name == "fill-pencil") {
        PuzzleCubeController* cube = Cube(app);
        if (cube == nullptr) return false;
        // Hints too are cleared first; shared cells receive each mark through their first copy.
        cube->ClearPuzzleGrid();
        for (int s = 0; s < PuzzleCubeController::SIDES; ++s)
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 9; ++y)
                    for (int d = 1; d <= 9; ++d) {
                        PuzzleElement* cell = cube->cubeGrid[s]->grid[x][y];
                        // The test keeps a mark that already arrived through another copy of the
                        // cell from being toggled a second time.
                        if (!cell->ContainsValue(d)) cube->ToggleNumberForPuzzleElement(cell, d, true, true);
                    }
        app.RequestRedraw();
    } else if (c.name == "screenshot") {
        // Drawing first makes the picture include what earlier commands changed in this same
        // iteration.
        app.Draw();
        // An unset screenshot callback counts as a failure, whereas the reports are silently
        // dropped when print is unset.
        if (!screenshot || !screenshot(a[0])) {
            failure_ = "line " + std::to_string(c.line) + ": cannot write " + a[0];
            return false;
        }
    } else if (c.name == "drag-for") {
        dragCentre_ = {Number(a[1]), Number(a[2])};
        dragUntil_ = now + Number(a[0]);
        dragStep_ = 0;
        // The press lands where the circle has angle 0, so the first move in Advance does not make
        // the pointer jump.
        app.Input().MouseMoved(dragCentre_ + host::Vec2(40, 0));
        app.Input().MousePressed(dragCentre_ + host::Vec2(40, 0));
    } else if (c.name == "wait-file") {
        waitFile_ = a[0];
    } else if (c.name == "wait-shown" || c.name == "wait-hidden") {
        waitNode_ = a[0];
        waitShown_ = c.name == "wait-shown";
    } else if (c.name == "signal") {
        // Opening the temporary stream creates the file, or empties an existing one, and closes it
        // at once. Another process can wait for it to appear, as wait-file does here.
        if (!std::ofstream(a[0])) {
            failure_ = "line " + std::to_string(c.line) + ": cannot write " + a[0];
            return false;
        }
    } else if (c.name == "report") {
        const host::DrawStats& stats = app.LastStats();
        char line[256];
        std::snprintf(line, sizeof line, "report %s time=%.4f iterations=%ld drawn=%ld drawcalls=%d triangles=%d",
                      a[0].c_str(), now, app.Iterations(), app.DrawnFrames(), stats.drawCalls, stats.triangles);
        if (print) print(line);
    } else if (c.name == "report-view") {
        if (print) print("view " + a[0] + " " + ViewReport(app.GetScene(), 1.0f));
    } else if (c.name == "measure-draw") {
        host::FrameRenderer* renderer = app.GetRenderer();
        if (renderer == nullptr) return false;
        // At least one round, so rank never gets an empty list, for which size() - 1 would wrap
        // around.
        const int n = std::max(1, std::stoi(a[0]));
        std::vector<double> submit, finished;
        for (int i = 0; i < n; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            app.Draw();
            const auto t1 = std::chrono::steady_clock::now();
            renderer->Finish();
            const auto t2 = std::chrono::steady_clock::now();
            submit.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            // Measured from t0, so this figure includes the submit time.
            finished.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        }
        auto rank = [](std::vector<double> v, double q) {
            std::sort(v.begin(), v.end());
            // For ten samples, q = 0.5 picks index 5, the sixth smallest, and q = 0.9 picks index
            // 9, the largest. The min keeps the index inside the list for larger q.
            return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
        };
        char line[256];
        std::snprintf(line, sizeof line,
                      "draw-timing frames=%d submit_median_ms=%.3f submit_p90_ms=%.3f finished_median_ms=%.3f", n,
                      rank(submit, 0.5), rank(submit, 0.9), rank(finished, 0.5));
        if (print) print(line);
    } else if (c.name == "quit") {
        // Advance sees this right after Run returns and ends the script without a failure; later
        // commands are not run.
        quit_ = true;
    }
    return true;
}

}  // namespace app
