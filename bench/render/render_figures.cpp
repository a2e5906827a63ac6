// render_figures.cpp: prints the desktop game's drawing figures, measured in the real game process:
// draw calls and CPU time per frame with every cell full of pencil marks, frames drawn per second at rest
// and during a drag, the time from process start to the first frame on screen, the share of a core the
// game takes while nothing moves (on the main menu, in a puzzle, and in a puzzle with the play timer switched
// off) and its peak memory in a puzzle.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"
#include "host/render/font_atlas.h"
#include "host/render/renderer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

// Starts the game with its standard output on a pipe.
Child Start(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    const int failed = posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return {};
    }
    c.out = fdopen(fds[0], "r");
    return c;
}

int Finish(Child& c)
{
    if (c.out != nullptr) fclose(c.out);
    int status = 0;
    waitpid(c.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ReadLine(FILE* f, std::string& line)
{
    line.clear();
    for (int ch; (ch = fgetc(f)) != EOF;) {
        if (ch == '\n') return true;
        line.push_back(char(ch));
    }
    return !line.empty();
}

// "key=value" pairs of a report line.
std::map<std::string, double> Fields(const std::string& line)
{
    std::map<std::string, double> f;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        const size_t eq = w.find('=');
        if (eq != std::string::npos) f[w.substr(0, eq)] = std::atof(w.c_str() + eq + 1);
    }
    return f;
}

// CPU seconds (user and system) the process has used so far, from /proc/<pid>/stat; -1 when unreadable.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields after it are space-separated.
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    double utime = -1, stime = -1;
    for (int field = 3; fields >> f; ++field) {
        if (field == 14) utime = std::atof(f.c_str());
        if (field == 15) {
            stime = std::atof(f.c_str());
            break;
        }
    }
    if (utime < 0 || stime < 0) return -1;
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// A "VmHWM:" style line of /proc/<pid>/status in kilobytes; -1 when unreadable.
long StatusKilobytes(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

std::string FreshDataFolder(const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("hexalume-figures-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The rest is measured once the start-up's full-rate window (10 s) and the last input's (3 s) have passed:
// first on the main menu, then in a new puzzle, then with every cell full of pencil marks.
const std::string kFiguresScript = std::string(R"(sleep %d
report menu-rest-begin
sleep %d
report menu-rest-end
)") + app::kStartPuzzleScript + R"(sleep %d
report puzzle-rest-begin
sleep %d
report puzzle-rest-end
fill-pencil
wait 2
report full
measure-draw %d
sleep %d
report rest-begin
sleep %d
report rest-end
drag-for %d %d %d
report drag-end
quit
)";

// A new puzzle left alone once its last input's window has passed.
const std::string kQuietPuzzleScript = std::string(app::kStartPuzzleScript) + R"(sleep %d
report begin
sleep %d
report end
quit
)";

// How long each part runs. The test run sets HEXALUME_BENCH_TINY for the shortest run that still goes
// through every step, to show that the benchmark works; its figures are not the game's.
struct Workload {
    int startupRuns = 5;
    int measuredDraws = 200;
    int settleSeconds = 11;
    int restSeconds = 5;
    int dragSeconds = 5;
    int menuSettleSeconds = 11;  // the start-up's full-rate window
    int puzzleSettleSeconds = 4; // the last input's
    int cpuRestSeconds = 20;
};

Workload ChosenWorkload()
{
    if (std::getenv("HEXALUME_BENCH_TINY") == nullptr) return {};
    return {1, 5, 1, 1, 1, 1, 1, 1};
}

}  // namespace

int main(int argc, char** argv)
{
    // --game FILE measures another build of the game (an older one, to compare in one sitting).
    std::string game = HEXALUME_GAME_BINARY;
    int width = 1080, height = 1920;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--size") std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (std::string(argv[i]) == "--game") game = argv[++i];
    }
    // Without a display, run again inside a virtual one (started once, so it is not in the timings).
    if (std::getenv("DISPLAY") == nullptr) {
        std::vector<std::string> args = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 2000x2000x24"};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        std::vector<char*> a;
        for (std::string& s : args) a.push_back(s.data());
        a.push_back(nullptr);
        execv(a[0], a.data());
        std::fprintf(stderr, "no display and no xvfb-run\n");
        return 1;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const Workload work = ChosenWorkload();
    std::printf("Hexalume drawing figures, %s window, %s%s\n", size.c_str(), game.c_str(),
                std::getenv("HEXALUME_BENCH_TINY") != nullptr ? " (tiny workload: not the game's figures)" : "");

    // Glyphs are made on first use; this is what the whole common set costs when made in one go.
    {
        const host::render::FontData fonts{
            host::render::ReadBinaryFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
            host::render::ReadBinaryFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")};
        host::render::FontAtlas atlas;
        std::string error;
        if (!atlas.Build(fonts.regular, fonts.bold, error)) {
            std::fprintf(stderr, "font atlas: %s\n", error.c_str());
            return 1;
        }
        const auto t0 = Clock::now();
        int made = 0;
        for (auto style : {host::render::FontStyle::Regular, host::render::FontStyle::Bold})
            for (uint32_t cp : host::render::CommonCodepoints()) made += atlas.Find(style, cp).visible ? 1 : 0;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::printf("glyph distance fields: %d glyphs of both faces in %.1f ms (%.2f ms each)\n", made, ms, ms / made);
    }

    // Process start to the first frame presented (the main menu with a new data folder).
    std::vector<double> startup;
    for (int run = 0; run < work.startupRuns; ++run) {
        setenv("HEXALUME_DATA_DIR", FreshDataFolder("startup").c_str(), 1);
        const auto t0 = Clock::now();
        Child c = Start({game, "--size", size, "--frames", "2", "--signal-first-frame"});
        std::string line;
        bool seen = false;
        while (c.out != nullptr && ReadLine(c.out, line)) {
            if (line == "first-frame") {
                startup.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                seen = true;
                break;
            }
        }
        const int code = Finish(c);
        if (!seen || code != 0) {
            std::fprintf(stderr, "the game did not show a frame (exit %d)\n", code);
            return 1;
        }
    }
    std::sort(startup.begin(), startup.end());
    std::printf("start to first frame: median %.0f ms (fastest %.0f, slowest %.0f, %zu runs)\n",
                startup[startup.size() / 2], startup.front(), startup.back(), startup.size());

    // Everything else in one scripted game.
    setenv("HEXALUME_DATA_DIR", FreshDataFolder("play").c_str(), 1);
    char script[1024];
    std::snprintf(script, sizeof script, kFiguresScript.c_str(), work.menuSettleSeconds, work.cpuRestSeconds,
                  work.puzzleSettleSeconds, work.cpuRestSeconds, work.measuredDraws, work.settleSeconds,
                  work.restSeconds, work.dragSeconds, width / 2, height / 2);
    const std::string scriptPath = FreshDataFolder("script") + "/figures.txt";
    std::ofstream(scriptPath) << script;
    Child c = Start({game, "--size", size, "--script", scriptPath});
    std::map<std::string, std::map<std::string, double>> reports;
    std::map<std::string, double> timing;
    std::map<std::string, double> cpuAt, wallAt;  // by report label, read as the line arrives
    long peakInPuzzle = -1;
    const auto wall0 = Clock::now();
    for (std::string line; c.out != nullptr && ReadLine(c.out, line);) {
        std::istringstream words(line);
        std::string kind, label;
        words >> kind >> label;
        if (kind == "report") {
            reports[label] = Fields(line);
            cpuAt[label] = CpuSeconds(c.pid);
            wallAt[label] = std::chrono::duration<double>(Clock::now() - wall0).count();
            if (label == "puzzle-rest-end") peakInPuzzle = StatusKilobytes(c.pid, "VmHWM");
        }
        if (kind == "draw-timing") timing = Fields(line);
    }
    const int code = Finish(c);
    if (code != 0 || reports.size() < 8 || timing.empty()) {
        std::fprintf(stderr, "the scripted game failed (exit %d)\n", code);
        return 1;
    }
    const auto& full = reports["full"];
    std::printf("full cube (486 cells x 9 pencil marks): %.0f draw calls, %.0f triangles per frame\n",
                full.at("drawcalls"), full.at("triangles"));
    std::printf("CPU time per frame (scene walk, vertex building, upload, submit): median %.2f ms, 90th %.2f ms\n",
                timing.at("submit_median_ms"), timing.at("submit_p90_ms"));
    std::printf("  including the driver finishing the frame (software rasteriser here): median %.2f ms\n",
                timing.at("finished_median_ms"));
    auto rate = [&](const char* from, const char* to) {
        const auto &a = reports[from], &b = reports[to];
        return (b.at("drawn") - a.at("drawn")) / (b.at("time") - a.at("time"));
    };
    auto iterations = [&](const char* from, const char* to) {
        const auto &a = reports[from], &b = reports[to];
        return (b.at("iterations") - a.at("iterations")) / (b.at("time") - a.at("time"));
    };
    auto cpuShare = [&](const char* from, const char* to) {
        return 100.0 * (cpuAt[to] - cpuAt[from]) / (wallAt[to] - wallAt[from]);
    };
    for (const char* place : {"menu", "puzzle"}) {
        const std::string from = std::string(place) + "-rest-begin", to = std::string(place) + "-rest-end";
        std::printf("at rest %s: %.2f%% of a core (user + system CPU over %.0f s), %.1f loop iterations and %.1f frames "
                    "drawn per second\n",
                    std::string(place) == "menu" ? "on the main menu" : "in a new puzzle", cpuShare(from.c_str(), to.c_str()),
                    wallAt[to] - wallAt[from], iterations(from.c_str(), to.c_str()), rate(from.c_str(), to.c_str()));
    }
    std::printf("peak memory in a puzzle (VmHWM): %.1f MB\n", double(peakInPuzzle) / 1024.0);
    std::printf("at rest, every cell full of pencil marks: %.1f frames drawn per second (%.1f loop iterations per second)\n",
                rate("rest-begin", "rest-end"), iterations("rest-begin", "rest-end"));
    std::printf("during a drag: %.1f frames drawn per second (%.1f loop iterations per second)\n",
                rate("rest-end", "drag-end"), iterations("rest-end", "drag-end"));

    // A puzzle with the play timer switched off in the settings: nothing on screen changes at all.
    const std::string quiet = FreshDataFolder("quiet");
    std::ofstream(quiet + "/settings.json") << R"({"timer":false})";
    setenv("HEXALUME_DATA_DIR", quiet.c_str(), 1);
    std::snprintf(script, sizeof script, kQuietPuzzleScript.c_str(), work.puzzleSettleSeconds, work.cpuRestSeconds);
    std::ofstream(scriptPath) << script;
    Child q = Start({game, "--size", size, "--script", scriptPath});
    std::map<std::string, double> quietCpu, quietWall;
    std::map<std::string, std::map<std::string, double>> quietReports;
    const auto quiet0 = Clock::now();
    for (std::string line; q.out != nullptr && ReadLine(q.out, line);) {
        std::istringstream words(line);
        std::string kind, label;
        words >> kind >> label;
        if (kind != "report") continue;
        quietReports[label] = Fields(line);
        quietCpu[label] = CpuSeconds(q.pid);
        quietWall[label] = std::chrono::duration<double>(Clock::now() - quiet0).count();
    }
    if (Finish(q) != 0 || quietReports.size() < 2) {
        std::fprintf(stderr, "the scripted game with the timer off failed\n");
        return 1;
    }
    const auto &b = quietReports["begin"], &e = quietReports["end"];
    const double seconds = quietWall["end"] - quietWall["begin"];
    std::printf("at rest in a new puzzle, the timer switched off: %.2f%% of a core (over %.0f s), %.1f loop iterations "
                "and %.1f frames drawn per second\n",
                100.0 * (quietCpu["end"] - quietCpu["begin"]) / seconds, seconds,
                (e.at("iterations") - b.at("iterations")) / (e.at("time") - b.at("time")),
                (e.at("drawn") - b.at("drawn")) / (e.at("time") - b.at("time")));
    // The same two figures as CPU seconds a minute, side by side.
    std::printf("CPU a minute at rest in a new puzzle: %.2f s with the timer shown, %.2f s with it switched off\n",
                0.6 * cpuShare("puzzle-rest-begin", "puzzle-rest-end"),
                60.0 * (quietCpu["end"] - quietCpu["begin"]) / seconds);
    return 0;
}
