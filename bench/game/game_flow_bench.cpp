// game_flow_bench.cpp: what the player waits for (start-up, launching a puzzle, a tap, a digit entry) and what a
// still game costs per loop iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/register_components.h"
#include "host/loop/headless.h"
#include "host/loop/frame_renderer.h"
#include "host/picture_digest.h"
#include "host/resources.h"
#include "host/storage.h"

namespace {

// A data folder of its own, emptied before every start so that each run is a first start.
const std::string& DataFolder()
{
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "hexalume-bench-game";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

struct Game {
    std::unique_ptr<host::HeadlessHost> app;
    PuzzleCubeController* cube = nullptr;

    Game()
    {
        host::SetResourceFolder(HEXALUME_RESOURCES);
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        host::SetDataFolder(DataFolder());
        host::ComponentRegistry registry;
        RegisterGameComponents(registry);
        app = std::make_unique<host::HeadlessHost>();
        const auto scene = host::LoadTextResource("scene");
        if (!scene || !app->Load(*scene, registry).ok) throw std::runtime_error("the scene data does not load");
        app->Step();
        cube = app->GetScene().FindActive("PuzzleCube")->Get<PuzzleCubeController>();
    }
    void Press(const std::string& button)
    {
        if (!app->PressButton(button)) throw std::runtime_error("no button " + button);
    }
    void Launch()
    {
        Press("NewGameButton");
        Press("StartPuzzleButton");
        Press("InstructionsCloseButton");
    }
};

void BM_StartUpToMainMenu(benchmark::State& state)
{
    for (auto _ : state) {
        Game game;
        benchmark::DoNotOptimize(game.cube);
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

// "STARTPUZZLE": a puzzle taken from the library (9,999 puzzles, read on the first Start of the run), the
// cube filled and its glyphs built.
void BM_LaunchLibraryPuzzle(benchmark::State& state)
{
    Game game;
    game.Press("NewGameButton");
    for (auto _ : state) {
        game.Press("StartPuzzleButton");
        state.PauseTiming();
        game.app->PressButton("InstructionsCloseButton");  // shown on the first play only
        game.Press("MenuButton");
        game.Press("SaveAndExitButton");
        game.Press("NewGameButton");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchLibraryPuzzle)->Unit(benchmark::kMillisecond);

// Two frames of a tap on a tile: the pointer dispatch, the ray cast over 486 tiles and the selection.
void BM_TapSelectsCell(benchmark::State& state)
{
    Game game;
    game.Launch();
    const host::Vec2 a = game.app->ScreenPointOf(game.cube->cubeGrid[0]->grid[4][4]->elementBackground->WorldPosition());
    const host::Vec2 b = game.app->ScreenPointOf(game.cube->cubeGrid[0]->grid[5][4]->elementBackground->WorldPosition());
    bool flip = false;
    for (auto _ : state) {
        game.app->AdvanceRealtime(1.0);  // never a double tap
        game.app->Tap(flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_TapSelectsCell)->Unit(benchmark::kMicrosecond);

// Two frames of a press on a digit button: the toggle on every copy, the glyph rebuild, the checks, the title.
void BM_DigitButtonEntry(benchmark::State& state)
{
    Game game;
    game.Launch();
    for (auto _ : state) {
        game.app->AdvanceRealtime(1.0);
        game.Press("NumberButton5");
    }
}
BENCHMARK(BM_DigitButtonEntry)->Unit(benchmark::kMicrosecond);

// A renderer that draws nothing, so that an iteration's figure is the loop's own work.
class NoDrawing : public host::FrameRenderer {
public:
    host::DrawStats Draw(const host::Scene&, int, int) override
    {
        ++draws;
        return {};
    }
    std::vector<uint8_t> ReadPixels(int, int) const override { return {}; }
    void Finish() const override {}
    long draws = 0;
};

// One loop iteration while nothing moves, once the full-rate windows have passed: on the main menu (0) and in
// a new puzzle (1). Every tenth iteration is due for drawing at rest; the renderer itself draws nothing.
void BM_IterationAtRest(benchmark::State& state)
{
    Game game;
    NoDrawing renderer;
    game.app->App().AttachRenderer(&renderer);
    if (state.range(0) == 1) game.Launch();
    game.app->StepFor(12.0f);  // the start-up's 10 s window and the last press's 3 s
    const long drawsBefore = renderer.draws;
    for (auto _ : state) game.app->Step();
    state.counters["drawn_per_iteration"] =
        benchmark::Counter(double(renderer.draws - drawsBefore) / double(state.iterations()));
}
BENCHMARK(BM_IterationAtRest)->Arg(0)->Arg(1)->ArgNames({"in_puzzle"})->Unit(benchmark::kMicrosecond);

// The digest of the picture that a due iteration compares with the one on the screen, over the whole scene of
// a puzzle whose every cell holds nine pencil marks (the most nodes the game makes).
void BM_PictureDigestFullCube(benchmark::State& state)
{
    Game game;
    game.Launch();
    for (int s = 0; s < PuzzleCubeController::SIDES; ++s)
        for (PuzzleElement* cell : game.cube->cubeGrid[s]->PuzzleElementList())
            for (int d = 1; d <= 9; ++d) {
                if (!cell->ContainsValue(d)) game.cube->ToggleNumberForPuzzleElement(cell, d, true, true);
            }
    game.app->Step();
    long nodes = 0;
    std::vector<const host::Node*> stack;
    for (const auto& root : game.app->GetScene().Roots()) stack.push_back(root.get());
    while (!stack.empty()) {
        const host::Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        for (const auto& c : n->Children()) stack.push_back(c.get());
    }
    for (auto _ : state) benchmark::DoNotOptimize(host::DigestOfPicture(game.app->GetScene()));
    state.counters["nodes"] = benchmark::Counter(double(nodes));
}
BENCHMARK(BM_PictureDigestFullCube)->Unit(benchmark::kMicrosecond);

}  // namespace
