// desktop_main.cpp: the desktop game: a GLFW window running the game loop, with screenshot and script options.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ctime>
#include <string>

#include "app/desktop_options.h"
#include "app/game_drawing.h"
#include "app/game_setup.h"
#include "app/resource_location.h"
#include "app/script.h"
#include "game/sources/puzzle_sharing.h"
#include "host/desktop/glfw_window.h"
#include "host/desktop/png_file.h"
#include "host/loop/game_app.h"
#include "host/render/gl.h"
#include "host/render/renderer.h"
#include "host/resources.h"
#include "host/storage.h"

namespace {

// Set by SIGTERM, SIGHUP and SIGINT (a logout, a kill, Ctrl+C); the loop saves the game and ends.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

void StopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

// CPU seconds of the whole process, every thread included (the software renderer draws on several).
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Installed: the data folder beside the binary's; run from a build: the source tree's resources.
std::string DesktopResourceFolder()
{
    const char* fromEnvironment = std::getenv("HEXALUME_RESOURCES");
    return app::FindResourceFolder({fromEnvironment != nullptr ? fromEnvironment : "", app::RunningExecutable(),
                                    HEXALUME_INSTALLED_RESOURCES, "resources", HEXALUME_SOURCE_RESOURCES});
}

}  // namespace

int main(int argc, char** argv)
{
    app::DesktopOptions options;
    std::string error;
    if (!app::ParseDesktopOptions(argc, argv, options, error)) {
        if (!error.empty()) std::cerr << "hexalume: " << error << "\n";
        std::cerr << app::kDesktopUsage;
        return 2;
    }
    if (options.version) {
        std::cout << "hexalume " << HEXALUME_VERSION << "\n";
        return 0;
    }
    // The game reads the link itself: one that does not name a puzzle is told in the main menu and ignored.
    sharing::SetStartAddress(options.puzzle);
    // $HEXALUME_DATA_DIR overrides the platform's place (tests run the game on a folder of their own).
    const char* dataDir = std::getenv("HEXALUME_DATA_DIR");
    host::SetDataFolder(dataDir != nullptr && *dataDir != '\0' ? dataDir : host::PlatformDataFolder(app::kApplicationFolder));
    host::SetResourceFolder(DesktopResourceFolder());
    const std::string scenePath = options.scene.empty() ? app::SceneDataPath() : options.scene;
    const auto sceneJson = app::ReadOptionFile(scenePath, "scene data", error);
    if (!sceneJson) {
        std::cerr << "hexalume: " << error << "\n";
        return 1;
    }
    app::Script script;
    const bool scripted = !options.script.empty();
    const auto scriptText = scripted ? app::ReadOptionFile(options.script, "script", error) : std::nullopt;
    if (scripted && !scriptText) {
        std::cerr << "hexalume: " << error << "\n";
        return 1;
    }
    if (scripted && !script.Parse(*scriptText, error)) {
        std::cerr << "hexalume: script " << options.script << ": " << error << "\n";
        return 1;
    }

    StopOnSignals();
    host::desktop::Window window;
    // The window has no samples of its own: the renderer multisamples the cube in a target it keeps, so
    // that a change of the texts alone is drawn over that picture without the cube.
    if (!window.Open(options.width, options.height, "Hexalume", error, 0)) {
        std::cerr << "hexalume: " << error << "\n";
        return 3;  // no display: tests treat this as a skip
    }
    host::render::Renderer renderer;
    if (!renderer.Init(app::GameFonts(), app::GamePictures(), error)) {
        std::cerr << "hexalume: renderer: " << error << "\n";
        return 1;
    }
    renderer.SetSceneSamples(options.samples);
    // A window that keeps its pixels across swaps is redrawn only where the texts changed (the timer's).
    renderer.SetOutputKept(window.KeepBackBuffer());
    host::GameApp game(&host::desktop::Window::Time);
    if (!app::LoadGame(game, *sceneJson, error)) {
        std::cerr << "hexalume: scene data " << scenePath << ": " << error << "\n";
        return 1;
    }
    game.AttachRenderer(&renderer);
    int fw = 0, fh = 0;
    window.FramebufferSize(fw, fh);
    game.Resize(fw, fh);

    // A press, a release, a wheel notch or a key ends the wait for the next iteration: it is taken, and what
    // it changes drawn, at once rather than up to an iteration interval later.
    bool edge = false;
    window.events.pointerMoved = [&](host::Vec2 p) { game.Input().MouseMoved(p); };
    window.events.pointerPressed = [&](host::Vec2 p) {
        game.Input().MousePressed(p);
        edge = true;
    };
    window.events.pointerReleased = [&](host::Vec2 p) {
        game.Input().MouseReleased(p);
        edge = true;
    };
    window.events.scrolled = [&](float notches) {
        game.Input().MouseWheel(notches);
        edge = true;
    };
    window.events.key = [&](const host::KeyChord& key, bool down) {
        game.KeyChanged(key, down);
        edge = true;
    };
    // A window dragged to a new size reports many sizes in a row; the game lays out once, for the last.
    int resizedWidth = 0, resizedHeight = 0;
    window.events.framebufferResized = [&](int w, int h) {
        resizedWidth = w;
        resizedHeight = h;
    };
    window.events.iconified = [&](bool iconified) {
        if (iconified) game.CancelInput();  // keys and buttons let go while away are not seen
        game.SetPaused(iconified);
    };
    window.events.refresh = [&] { game.RequestRedraw(); };

    auto savePicture = [&](const std::string& path) {
        const std::vector<uint8_t> pixels = renderer.ReadPixels(game.Width(), game.Height());
        return host::desktop::WritePng(path, game.Width(), game.Height(), pixels);
    };
    script.screenshot = [&](const std::string& path) { return savePicture(path); };
    script.print = [](const std::string& line) { std::cout << line << std::endl; };

    int status = 0;
    bool shown = false;
    long timedFrames = 0;
    const double cpuAtStart = ProcessCpuSeconds();
    const double wallAtStart = host::desktop::Window::Time();
    double due = host::desktop::Window::Time();  // when the next iteration should begin
    while (true) {
        if (game.QuitRequested()) break;  // the game's quit button: it ends without a further pause
        if (stopRequested != 0) {
            game.SetPaused(true);  // as closing the window: the game in progress is saved
            break;
        }
        if (window.CloseRequested()) {
            game.SetPaused(true);  // closing is a pause first, so the game in progress is saved
            break;
        }
        if (game.Paused()) {
            window.PollEvents(0.5);
            continue;
        }
        if (resizedWidth > 0) {
            game.Resize(resizedWidth, resizedHeight);
            resizedWidth = resizedHeight = 0;
        }
        const double start = host::desktop::Window::Time();
        if (scripted && !script.Advance(game, start)) {
            if (!script.Failure().empty()) {
                std::cerr << "hexalume: script: " << script.Failure() << "\n";
                status = 1;
            }
            break;
        }
        // Timing runs draw every iteration and wait for the drawing to finish, so that its cost counts.
        if (options.frameTimes) game.RequestRedraw();
        if (game.Frame(start)) {
            if (options.frameTimes) {
                glFinish();
                ++timedFrames;
            }
            window.SwapBuffers();
            if (!shown && options.signalFirstFrame) std::cout << "first-frame" << std::endl;
            shown = true;
        }
        if (options.frames >= 0 && game.Iterations() >= options.frames) break;
        // Iterations keep a steady rhythm; after a stall the rhythm starts afresh instead of rushing to catch up.
        // An edge still queued (a quick tap's release) or a new one starts the next iteration at once, and the
        // rhythm afresh from it.
        due += game.FrameInterval();
        if (host::desktop::Window::Time() > due + game.FrameInterval()) due = host::desktop::Window::Time();
        edge = false;
        window.PollEvents(0);
        if (!scripted && !game.Input().Empty()) edge = true;
        for (double now = host::desktop::Window::Time(); now < due && !edge; now = host::desktop::Window::Time())
            window.PollEvents(due - now);
        if (edge) due = host::desktop::Window::Time();
    }
    if (options.frameTimes && timedFrames > 0) {
        const double cpu = ProcessCpuSeconds() - cpuAtStart, wall = host::desktop::Window::Time() - wallAtStart;
        std::printf("frames %ld, samples %d, %dx%d: CPU %.2f ms per frame (all threads), wall %.2f ms per frame\n",
                    timedFrames, options.samples, game.Width(), game.Height(), 1000.0 * cpu / double(timedFrames),
                    1000.0 * wall / double(timedFrames));
    }
    if (!options.screenshot.empty()) {
        game.Draw();
        if (!savePicture(options.screenshot)) {
            std::cerr << "hexalume: cannot write " << options.screenshot << "\n";
            status = 1;
        }
    }
    return status;
}
