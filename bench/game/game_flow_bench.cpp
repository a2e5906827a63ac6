// game_flow_bench.cpp: what the player waits for: start-up, launching a puzzle, a tap and a digit entry.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/register_components.h"
#include "host/headless.h"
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

}  // namespace
