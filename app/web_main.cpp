// web_main.cpp: the browser game: the page's canvas, input, storage and lifecycle around the game's loop.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_drawing.h"
#include "app/game_setup.h"
#include "app/view_report.h"
#include "app/web_links.h"
#include "game/puzzle_library.h"
#include "host/loop/game_app.h"
#include "host/render/gl.h"
#include "host/render/renderer.h"
#include "host/render/sprites.h"
#include "host/render/text_layout.h"
#include "host/render_components.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "host/web/web_access.h"
#include "host/web/web_folders.h"
#include "host/web/web_input.h"
#include "host/web/web_loop.h"
#include "host/web/web_next_task.h"
#include "host/web/web_page.h"
#include "host/web/web_resources.h"
#include "host/web/web_screen.h"
#include "host/web/web_storage.h"
#include "host/web/web_visibility.h"
#include "host/web/web_wake_lock.h"
#include "solver/house_table.h"
#include "solver/human_solver.h"
#include "solver/library_compact.h"
#include "solver/step_replay.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// Samples per pixel of the cube, as a browser's own antialiasing takes (the renderer keeps to the most
// the device has).
constexpr int kSamples = 4;

struct WebGame {
    host::web::WebScreen screen;
    host::web::WebInput input;
    host::web::WebLoop loop;
    host::web::WebWakeLock wakeLock;
    host::render::FontData fonts;
    std::unique_ptr<host::render::Renderer> renderer;
    std::unique_ptr<host::GameApp> game;
    // Held between the steps of the start.
    std::string sceneJson;
    std::vector<std::pair<host::render::FontStyle, uint32_t>> glyphsToMake;
    size_t glyphsMade = 0;
    bool shown = false;
    // The saved games' folder is read from the browser's storage while the scene loads; the scene's
    // components start (and read it) only once both are done.
    bool storageReady = false;
    bool sceneLoaded = false;
    bool handedOver = false;  // another tab took the saved game over: this one neither plays nor saves
};

WebGame& Game()
{
    static WebGame web;
    return web;
}

// The browser's next idle time (a timer where it has no idle callbacks) makes a slice of the glyphs the
// first frame did not need.
EM_JS(void, RequestIdleGlyphs, (), {
    var run = function(deadline) { _hexalume_idle_glyphs(deadline && deadline.timeRemaining ? deadline.timeRemaining() : 4); };
    if (typeof requestIdleCallback === 'function') requestIdleCallback(run, { timeout: 1000 }); else setTimeout(run, 50);
});

// The canvas is kept out of the page's picture until the game's first frame is on it: the loading notice
// covers it meanwhile, and the browser would otherwise compose the empty drawing buffer (the size of the
// screen) at each frame of the start, a long piece of work on a phone's page thread. Its layout stays, so
// the game still reads its size.
EM_JS(void, SetCanvasShown, (const char* selector, int shown), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (canvas) canvas.style.visibility = shown ? "" : "hidden";
});

// Follows the page's size; the safe area is set after any resize, which resets it to the whole screen.
// The page is read after the window reports a change, and once a second besides, for a browser that moves
// its insets without telling (and for the system's reduced-motion wish, which may change at any time).
void FollowScreen(WebGame& web)
{
    constexpr long kIterationsBetweenReadings = 30;
    if (!web.screen.TakeChange() && web.game->Iterations() % kIterationsBetweenReadings != 0) return;
    if (web.screen.Update()) web.game->Resize(web.screen.Width(), web.screen.Height());
    web.game->GetScene().device.safeArea = web.screen.SafeArea();
    web.game->GetScene().device.prefersReducedMotion = web.screen.PrefersReducedMotion();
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
        // The queue hands the scene one edge per pointer an iteration, and a quick tap's press and release
        // arrive together: the release's iteration follows at once in this callback, so that what the lift
        // changes is drawn now rather than a display refresh or an iteration later. A few at most, for a
        // burst of edges; the rest come at the next callback.
        constexpr int kQueuedIterations = 4;
        for (int i = 0; i < kQueuedIterations && !game.Input().Empty(); ++i) {
            web.input.BeginFrame(scene.input);
            drew = game.Frame(host::web::WebLoop::Now()) || drew;
        }
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game stopped: ") + e.what());
        return false;
    }
    if (!game.Input().Empty()) web.loop.RunSoon();
    web.wakeLock.Follow(scene.device.sleepTimeout);
    if (drew && !web.shown) {
        web.shown = true;
        SetCanvasShown(kCanvas, 1);
        host::web::ShowStarted();
        RequestIdleGlyphs();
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

// A canvas that keeps its buffer needs no clear before the kept cube's copy and is redrawn only where it
// changed; one the browser clears after each frame needs the clear (see Renderer::SetClearBeforeCopy).
void UseCanvasBuffer(host::render::Renderer& renderer)
{
    constexpr bool kept = host::web::WebScreen::kKeepsDrawingBuffer;
    renderer.SetOutputKept(kept);
    renderer.SetClearBeforeCopy(!kept);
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
    renderer->SetSceneSamples(web.screen.Antialias() ? kSamples : 0);
    UseCanvasBuffer(*renderer);
    web.renderer = std::move(renderer);
    web.game->AttachRenderer(web.renderer.get());
    web.game->RequestRedraw();
}

using GlyphList = std::vector<std::pair<host::render::FontStyle, uint32_t>>;

// The glyphs of the scene's texts and pictures, each once: with `drawnNow`, only those of the nodes
// shown now (what the first frame draws); otherwise those of every node, the panels not open yet
// included, and the digits in both faces and every picture.
GlyphList SceneGlyphs(const host::Scene& scene, bool drawnNow)
{
    using host::render::FontStyle;
    std::set<std::pair<FontStyle, uint32_t>> seen;
    GlyphList glyphs;
    const auto add = [&](FontStyle style, uint32_t codepoint) {
        if (seen.insert({style, codepoint}).second) glyphs.push_back({style, codepoint});
    };
    const auto addText = [&](bool bold, const std::string& text) {
        for (uint32_t codepoint : host::render::DecodeUtf8(text)) add(bold ? FontStyle::Bold : FontStyle::Regular, codepoint);
    };
    const std::vector<host::render::Sprite> pictures = app::GamePictures();
    std::vector<const host::Node*> stack;
    for (const auto& root : scene.Roots()) stack.push_back(root.get());
    while (!stack.empty()) {
        const host::Node* node = stack.back();
        stack.pop_back();
        if (drawnNow && !node->ActiveSelf()) continue;
        if (const auto* text = node->Get<host::UIText>()) addText(text->bold, text->text);
        if (const auto* text = node->Get<host::TextMesh>()) addText(text->bold, text->text);
        if (const auto* image = node->Get<host::UIImage>()) {
            if (const host::render::Sprite* picture = host::render::FindSprite(pictures, image->sprite))
                add(FontStyle::Regular, picture->codepoint);
        }
        for (const auto& child : node->Children()) stack.push_back(child.get());
    }
    if (!drawnNow) {
        addText(false, "0123456789");
        addText(true, "0123456789");
        for (const host::render::Sprite& picture : pictures) add(FontStyle::Regular, picture.codepoint);
    }
    return glyphs;
}

// The milliseconds of work one step of the start may take before it hands the page back: short enough
// that a phone, several times slower, still answers a tap at once.
constexpr double kStepBudgetMs = 8.0;
// Where the browser tells whether input is waiting, a step goes on past its budget while none is, up to
// this: each hand-back costs the start a little, but a phone four times slower must still see no step
// longer than a long task's 50 ms (a step of 40 ms here held a phone's page for 160).
constexpr double kStepLimitMs = 12.0;

// 1 when input waits for the page, or when the browser cannot tell.
EM_JS(int, InputWaiting, (), {
    var scheduling = navigator.scheduling;
    return scheduling && scheduling.isInputPending ? (scheduling.isInputPending() ? 1 : 0) : 1;
});

// Whether a step of the start that began at `start` (emscripten_get_now) may do more in the same task.
bool StepMayGoOn(double start)
{
    const double spent = emscripten_get_now() - start;
    if (spent < kStepBudgetMs) return true;
    return spent < kStepLimitMs && InputWaiting() == 0;
}

// Makes glyphs of web.glyphsToMake while `mayGoOn(start)` allows, `start` being when it began; true when
// all are made.
template <typename MayGoOn>
bool MakeGlyphsWhile(WebGame& web, MayGoOn mayGoOn)
{
    if (!web.renderer) return true;
    const double start = emscripten_get_now();
    while (web.glyphsMade < web.glyphsToMake.size() && mayGoOn(start)) {
        const auto& [style, codepoint] = web.glyphsToMake[web.glyphsMade++];
        web.renderer->Atlas().Find(style, codepoint);  // made once; a glyph made already is only looked up
    }
    return web.glyphsMade >= web.glyphsToMake.size();
}


// Once the library has arrived, it is read and indexed and the cube's house table built, each in a task
// of its own between the loop's, so that the first Start finds them ready.
void PrepareLibraryWhenArrived(void*)
{
    if (!PrepareLibrary()) {
        emscripten_async_call(PrepareLibraryWhenArrived, nullptr, 250);
        return;
    }
    emscripten_async_call([](void*) { (void)puzzle::CubeTable(); }, nullptr, 0);
}

// The last step of the start: input, page events and the loop.
void BeginPlay(WebGame& web)
{
    // CSS pixels from the canvas's top left to buffer pixels from its bottom left, at the current scale.
    auto toPixels = [&web](float x, float y) {
        const float scale = web.screen.PixelScale();
        return host::Vec2(x * scale, float(web.screen.Height()) - y * scale);
    };
    auto wantsKey = [&web](const host::KeyChord& key) { return host::FindBinding(web.game->Bindings(), key) != nullptr; };
    web.input.Attach(kCanvas, web.game->Input(), toPixels, wantsKey);
    // An edge is taken and drawn in its own event's task (see WebLoop::RunNow).
    web.input.WakeOnEdges([&web] { web.loop.RunNow(); });
    host::web::StartAccessMirror([&web] { return web.screen.PixelScale(); }, [&web] { return web.screen.Height(); },
                                 [&web] { web.loop.RunSoon(); });
    host::web::WatchVisibility([&web](bool visible) { OnVisibility(web, visible); });
    web.screen.WatchContext([&web] { web.game->AttachRenderer(nullptr); }, [&web] { RestoreRenderer(web); });
    web.loop.Start([&web] { return web.game->FrameInterval(); }, [&web](double now) { return Iterate(web, now); },
                   [&web] { return web.game->GetScene().device.renderFrameInterval <= 1; });
    emscripten_async_call(PrepareLibraryWhenArrived, nullptr, 0);
}

// The renderer takes its programs, which the driver compiled while the scene was built, and the game
// gets it; then play begins.
void TakeRenderer(void*)
{
    WebGame& web = Game();
    std::string error;
    if (web.renderer && !web.renderer->Complete(error)) {
        host::web::ShowError("The game cannot draw: " + error);
        return;
    }
    web.game->AttachRenderer(web.renderer.get());
    BeginPlay(web);
}

// The glyphs the first frame draws, as many as fit in a step's budget, each batch its own task: made all in
// the first frame they would hold a phone's page for a long task. The rest waits for idle time after it.
void MakeGlyphs(void*)
{
    WebGame& web = Game();
    if (!MakeGlyphsWhile(web, StepMayGoOn)) {
        host::web::RunInNextTask(MakeGlyphs, nullptr);
        return;
    }
    web.glyphsToMake = SceneGlyphs(web.game->GetScene(), false);
    web.glyphsMade = 0;
    host::web::RunInNextTask(TakeRenderer, nullptr);
}

// The first iteration's update (the components' start, the first layout), in a task of its own with no
// renderer attached yet, so that the first frame's task only draws; it shows what the first frame draws.
void FirstUpdate(void*)
{
    WebGame& web = Game();
    try {
        web.game->Frame(emscripten_get_now() / 1000.0);
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game could not start: ") + e.what());
        return;
    }
    web.glyphsToMake = SceneGlyphs(web.game->GetScene(), true);
    web.glyphsMade = 0;
    host::web::RunInNextTask(MakeGlyphs, nullptr);
}

// The scene's components are created (what the first iteration would do first), in a task of their own
// so that the first frame's task is shorter.
void AwakeScene(void*)
{
    WebGame& web = Game();
    try {
        web.game->GetScene().Awake();
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game could not start: ") + e.what());
        return;
    }
    host::web::RunInNextTask(FirstUpdate, nullptr);
}

// The third step of the start: the scene built from its data, a few nodes a task.
void LoadScene(void*)
{
    WebGame& web = Game();
    try {
        const double start = emscripten_get_now();
        host::SceneLoadResult result;
        // Several of the load's steps a call: each call costs the page more than a step.
        constexpr int kStepsPerCall = 32;
        while (web.game->ContinueLoad(result, kStepsPerCall)) {
            if (!StepMayGoOn(start)) {
                host::web::RunInNextTask(LoadScene, nullptr);
                return;
            }
        }
        if (!result.ok) {
            host::web::ShowError("The scene data cannot be used: " + result.error);
            return;
        }
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game could not start: ") + e.what());
        return;
    }
    web.sceneLoaded = true;
    if (web.storageReady) host::web::RunInNextTask(AwakeScene, nullptr);
}

// The saved games are in place: the game may read them. A storage that could not be opened leaves the
// folder empty and unsaved (the player is told), and the game starts all the same.
void StorageReady(bool loaded)
{
    WebGame& web = Game();
    if (loaded) host::SetAfterWriteHook([] { host::web::PersistFolder(); });
    web.storageReady = true;
    if (web.sceneLoaded) host::web::RunInNextTask(AwakeScene, nullptr);
}

// The cube's targets made at the canvas's size, in a task of its own: the driver makes them (the multisampled
// target is the costliest buffer of the start) while the scene loads.
void WarmUpRenderer(void*)
{
    WebGame& web = Game();
    if (web.renderer) web.renderer->WarmUp(web.screen.Width(), web.screen.Height());
    host::web::RunInNextTask(LoadScene, nullptr);
}

// The second step of the start: the game takes the canvas's size (its drawing buffer was made at that
// size with the context) and the scene's load begins.
void SizeCanvas(void*)
{
    WebGame& web = Game();
    web.screen.Update();
    web.game->Resize(web.screen.Width(), web.screen.Height());
    app::StartLoadingGame(*web.game, std::move(web.sceneJson));
    web.sceneJson = std::string();
    host::web::RunInNextTask(WarmUpRenderer, nullptr);
}

// The start in steps, each its own task, so that the page answers in between: the renderer's fonts and
// buffers (the driver compiles its programs meanwhile), the canvas's size, the cube's targets, the scene a
// few nodes a task, the scene's components created and its first update, the glyphs the first frame
// draws, the renderer's programs, then play; the other glyphs in idle time after the first frame.
void StartGame()
{
    WebGame& web = Game();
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
        auto sceneJson = host::ReadTextFile(app::SceneDataPath());
        if (!sceneJson) {
            host::web::ShowError("The scene data is missing from the download.");
            return;
        }
        web.sceneJson = std::move(*sceneJson);
        std::string error;
        web.fonts = app::GameFonts();
        web.renderer = std::make_unique<host::render::Renderer>();
        if (!web.renderer->Begin(web.fonts, app::GamePictures(), error)) {
            host::web::ShowError("The game cannot draw: " + error);
            return;
        }
        web.renderer->SetSceneSamples(web.screen.Antialias() ? kSamples : 0);
        UseCanvasBuffer(*web.renderer);
    } catch (const std::exception& e) {
        host::web::ShowError(std::string("The game could not start: ") + e.what());
        return;
    }
    host::web::RunInNextTask(SizeCanvas, nullptr);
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

// A slice of the glyphs made in the browser's idle time, for at most `budgetMs` (RequestIdleGlyphs).
EMSCRIPTEN_KEEPALIVE void hexalume_idle_glyphs(double budgetMs)
{
    const double budget = std::min(budgetMs, kStepBudgetMs);
    if (!MakeGlyphsWhile(Game(), [budget](double start) { return emscripten_get_now() - start < budget; }))
        RequestIdleGlyphs();
}

// Replays `perGrade` library puzzles of each grade by explained steps and times every step's search: the
// report line of the step benchmark, or "" while the library is still on its way.
EMSCRIPTEN_KEEPALIVE const char* hexalume_step_benchmark(int perGrade)
{
    static std::string answer;
    answer = "";
    // The first `perGrade` of each grade in library order, as the desktop benchmark takes them from the XML;
    // only those have their solutions found. The parts are read in library order until every grade has them.
    std::vector<puzzle::LabelledPuzzle> picked;
    std::map<std::string, int> taken;
    std::string error;
    for (int part = 0; part * puzzle::kLibraryPartPuzzles < PUZZLE_LIBRARY_PUZZLES; ++part) {
        const std::optional<std::string> library = host::LoadTextResource(puzzle::LibraryPartName(PUZZLE_LIBRARY_RESOURCE, part));
        std::vector<puzzle::CompactPuzzle> puzzles;
        if (!library || !puzzle::ReadLibraryPart(*library, puzzles, error)) return answer.c_str();
        for (const puzzle::CompactPuzzle& compact : puzzles) {
            puzzle::LibraryEntry entry;
            if (taken[puzzle::GradeLabel(compact.rating)]++ >= perGrade) continue;
            if (!puzzle::ExpandCompactPuzzle(compact, entry, error)) return answer.c_str();
            picked.push_back({entry.label, entry.text});
        }
        if (picked.size() >= static_cast<std::size_t>(5 * perGrade)) break;
    }
    answer = puzzle::StepBenchmarkReport(puzzle::PickAcrossGrades(picked, perGrade));
    return answer.c_str();
}

// "iterations drawn refreshes timers recomposed": how many loop iterations have run, how many of them drew,
// how many animation-frame and timer callbacks woke the page, and how many drawings composed the canvases
// over the kept cube without drawing it, for rate figures.
EMSCRIPTEN_KEEPALIVE const char* hexalume_loop_counts()
{
    static std::string answer;
    WebGame& web = Game();
    answer = web.game ? std::to_string(web.game->Iterations()) + " " + std::to_string(web.game->DrawnFrames()) + " " +
                            std::to_string(web.loop.Refreshes()) + " " + std::to_string(web.loop.Timers()) + " " +
                            std::to_string(web.game->RecomposedFrames())
                      : "";
    return answer.c_str();
}

// What the screen shows, as app::ViewReport writes it (CSS pixels).
EMSCRIPTEN_KEEPALIVE const char* hexalume_view_report()
{
    static std::string answer;
    WebGame& web = Game();
    answer = web.game ? app::ViewReport(web.game->GetScene(), web.screen.PixelScale()) : "";
    return answer.c_str();
}

}  // extern "C"

int main()
{
    WebGame& web = Game();
    host::web::UsePreloadedResources();
    host::SetDataFolder(host::PlatformDataFolder(app::kApplicationFolder));
    app::InstallWebPuzzleServices();
    SetCanvasShown(kCanvas, 0);
    if (!web.screen.CreateContext(kCanvas)) {
        host::web::ShowError("This browser cannot show the game: it has no WebGL 2.");
        return 0;
    }
    // Fetched after start rather than preloaded: the main menu needs only the scene and the fonts. The part
    // with a new player's first puzzle comes first, the rest when the page is idle.
    const std::vector<std::string> parts = LibraryPartResources(0);
    for (const std::string& part : parts) host::ExpectResource(part);
    host::web::FetchFilesInBackground(parts, host::ResourceFolder());
    // Saved games must be in place before the game reads them at start-up, which waits for them after
    // the scene's load (StorageReady); opening the browser's storage runs meanwhile.
    host::web::MountPersistentFolder(host::DataFolder(), StorageReady);
    StartGame();
    return 0;
}
