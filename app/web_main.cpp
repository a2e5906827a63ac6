// web_main.cpp: the browser game: the page's canvas, input, storage and lifecycle around the game's loop.
#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/game_drawing.h"
#include "app/game_setup.h"
#include "app/web_links.h"
#include "host/loop/game_app.h"
#include "host/render/gl.h"
#include "host/render/renderer.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "host/web/web_folders.h"
#include "host/web/web_input.h"
#include "host/web/web_loop.h"
#include "host/web/web_page.h"
#include "host/web/web_resources.h"
#include "host/web/web_screen.h"
#include "host/web/web_storage.h"
#include "host/web/web_visibility.h"
#include "host/web/web_wake_lock.h"
#include "solver/step_replay.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// Fetched after start rather than preloaded: the main menu needs only the scene and the fonts, and the
// library is read first when a puzzle is launched.
constexpr const char* kLibraryFile = "tarnwickpuzzles.xml";

struct WebGame {
    host::web::WebScreen screen;
    host::web::WebInput input;
    host::web::WebLoop loop;
    host::web::WebWakeLock wakeLock;
    host::render::FontData fonts;
    std::unique_ptr<host::render::Renderer> renderer;
    std::unique_ptr<host::GameApp> game;
    bool shown = false;
    bool handedOver = false;  // another tab took the saved game over: this one neither plays nor saves
};

WebGame& Game()
{
    static WebGame web;
    return web;
}

// Follows the page's size; the safe area is set after any resize, which resets it to the whole screen.
// The page is read after the window reports a change, and once a second besides, for a browser that moves
// its insets without telling.
void FollowScreen(WebGame& web)
{
    constexpr long kIterationsBetweenReadings = 30;
    if (!web.screen.TakeChange() && web.game->Iterations() % kIterationsBetweenReadings != 0) return;
    if (web.screen.Update()) web.game->Resize(web.screen.Width(), web.screen.Height());
    web.game->GetScene().device.safeArea = web.screen.SafeArea();
}

bool Iterate(WebGame& web, double now)
{
    if (web.handedOver) return false;
    host::GameApp& game = *web.game;
    host::Scene& scene = game.GetScene();
    FollowScreen(web);
    web.input.BeginFrame(scene.input);
    bool drew = false;
    try {
        drew = game.Frame(now);
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game stopped: ") + e.what());
        return false;
    }
    web.wakeLock.Follow(scene.device.sleepTimeout);
    if (drew && !web.shown) {
        web.shown = true;
        host::web::ShowStarted();
    }
    if (game.QuitRequested()) {
        web.wakeLock.Follow(host::SleepTimeout::SystemSetting);
        host::web::ShowQuit();
        return false;
    }
    return true;
}

void OnVisibility(WebGame& web, bool visible)
{
    if (web.handedOver) return;
    host::GameApp& game = *web.game;
    if (!visible) {
        game.CancelInput();
        web.input.Reset();
        game.SetPaused(true);  // the game saves here
        // A hidden page may be closed or discarded without a further event: keep a copy that survives
        // that, and write back now.
        host::web::JournalFolder();
        host::web::PersistFolder();
        return;
    }
    game.SetPaused(false);
    web.wakeLock.PageShown();
    web.loop.RunSoon();
}

// The context came back empty: the renderer's textures, buffers and programs are made again.
void RestoreRenderer(WebGame& web)
{
    web.renderer.reset();  // its names belong to the lost context; deleting them only raises GL errors
    while (glGetError() != GL_NO_ERROR) {
    }
    auto renderer = std::make_unique<host::render::Renderer>();
    std::string error;
    if (!renderer->Init(web.fonts, app::GamePictures(), error)) {
        host::web::ShowError("The game cannot draw any more: " + error);
        return;
    }
    web.renderer = std::move(renderer);
    web.game->AttachRenderer(web.renderer.get());
    web.game->RequestRedraw();
}

void StartGame(bool storageLoaded)
{
    WebGame& web = Game();
    if (storageLoaded) host::SetAfterWriteHook([] { host::web::PersistFolder(); });
    // Another tab takes the game over: it is saved here first (the pause saves a game in progress).
    host::web::OnSavedGameLeaving([&web] {
        if (!web.game) return;
        web.game->SetPaused(true);
        // The loop stops and stays stopped when the page is shown again: the notice over it offers to
        // take the game back, which reloads the page.
        web.handedOver = true;
        web.wakeLock.Follow(host::SleepTimeout::SystemSetting);
    });
    try {
        web.game = std::make_unique<host::GameApp>([] { return host::web::WebLoop::Now(); });
        const auto sceneJson = host::ReadTextFile(app::SceneDataPath());
        if (!sceneJson) {
            host::web::ShowError("The scene data is missing from the download.");
            return;
        }
        std::string error;
        web.fonts = app::GameFonts();
        web.renderer = std::make_unique<host::render::Renderer>();
        if (!web.renderer->Init(web.fonts, app::GamePictures(), error)) {
            host::web::ShowError("The game cannot draw: " + error);
            return;
        }
        web.screen.Update();
        web.game->Resize(web.screen.Width(), web.screen.Height());
        if (!app::LoadGame(*web.game, *sceneJson, error)) {
            host::web::ShowError("The scene data cannot be used: " + error);
            return;
        }
        web.game->AttachRenderer(web.renderer.get());
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game could not start: ") + e.what());
        return;
    }
    // CSS pixels from the canvas's top left to buffer pixels from its bottom left, at the current scale.
    auto toPixels = [&web](float x, float y) {
        const float scale = web.screen.PixelScale();
        return host::Vec2(x * scale, float(web.screen.Height()) - y * scale);
    };
    auto wantsKey = [&web](const host::KeyChord& key) { return host::FindBinding(web.game->Bindings(), key) != nullptr; };
    web.input.Attach(kCanvas, web.game->Input(), toPixels, wantsKey);
    host::web::WatchVisibility([&web](bool visible) { OnVisibility(web, visible); });
    web.screen.WatchContext([&web] { web.game->AttachRenderer(nullptr); }, [&web] { RestoreRenderer(web); });
    web.loop.Start([&web] { return web.game->FrameInterval(); }, [&web](double now) { return Iterate(web, now); },
                   [&web] { return web.game->GetScene().device.renderFrameInterval <= 1; });
}

}  // namespace

// Read-only queries for the page's automated tests, which find what to tap the way a player finds it on
// the screen: by what it is.
extern "C" {

// The active element named `name` as "x y width height" in CSS pixels from the canvas's top left, or "".
EMSCRIPTEN_KEEPALIVE const char* hexalume_element_rect(const char* name)
{
    static std::string answer;
    answer.clear();
    WebGame& web = Game();
    if (!web.game) return answer.c_str();
    const host::Node* node = web.game->GetScene().FindActive(name);
    if (node == nullptr || !node->ActiveInHierarchy()) return answer.c_str();
    const host::Rect r = host::ScreenRectOf(*node);
    const float s = web.screen.PixelScale();
    char text[128];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", r.x / s, (float(web.screen.Height()) - r.y - r.height) / s,
                  r.width / s, r.height / s);
    answer = text;
    return answer.c_str();
}

// The string of the active text element named `name`, or "".
EMSCRIPTEN_KEEPALIVE const char* hexalume_element_text(const char* name)
{
    static std::string answer;
    answer.clear();
    WebGame& web = Game();
    if (!web.game) return answer.c_str();
    const host::Node* node = web.game->GetScene().FindActive(name);
    if (node == nullptr) return answer.c_str();
    if (const auto* text = node->Get<host::UIText>()) answer = text->text;
    return answer.c_str();
}

// Replays `perGrade` library puzzles of each grade by explained steps and times every step's search: the
// report line of the step benchmark, or "" while the library is still on its way.
EMSCRIPTEN_KEEPALIVE const char* hexalume_step_benchmark(int perGrade)
{
    static std::string answer;
    const std::optional<std::string> library = host::LoadTextResource("tarnwickpuzzles");
    answer = library ? puzzle::StepBenchmarkReport(*library, perGrade) : "";
    return answer.c_str();
}

// "iterations drawn refreshes timers": how many loop iterations have run, how many of them drew, and how
// many animation-frame and timer callbacks woke the page, for rate figures.
EMSCRIPTEN_KEEPALIVE const char* hexalume_loop_counts()
{
    static std::string answer;
    WebGame& web = Game();
    answer = web.game ? std::to_string(web.game->Iterations()) + " " + std::to_string(web.game->DrawnFrames()) + " " +
                            std::to_string(web.loop.Refreshes()) + " " + std::to_string(web.loop.Timers())
                      : "";
    return answer.c_str();
}

}  // extern "C"

int main()
{
    WebGame& web = Game();
    host::web::UsePreloadedResources();
    host::SetDataFolder(host::PlatformDataFolder(app::kApplicationFolder));
    app::InstallWebPuzzleServices();
    if (!web.screen.CreateContext(kCanvas)) {
        host::web::ShowError("This browser cannot show the game: it has no WebGL 2.");
        return 0;
    }
    host::ExpectResource("tarnwickpuzzles");
    host::web::FetchResourceInBackground(kLibraryFile, host::ResourceFolder() + "/" + kLibraryFile);
    // Saved games must be in place before the game reads them at start-up.
    host::web::MountPersistentFolder(host::DataFolder(), StartGame);
    return 0;
}
