// aids_bench.cpp: one digit entry on a corner cell with every play aid on (highlights, conflicts, automatic
// pencil-mark removal, fixed slots, digits left, the undo step), and undo and redo of that entry. Each
// figure includes the aids' redraw and the release of the glyphs the edit destroyed, as a frame would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "cube_view/puzzle_cube_controller.h"
#include "game/aids/undo_feature.h"
#include "game/player_controller.h"
#include "game/register_components.h"
#include "host/loop/headless.h"
#include "host/resources.h"
#include "host/scene.h"
#include "host/storage.h"
#include "model/cube_houses.h"

namespace {

struct AidedGame {
    std::unique_ptr<host::HeadlessHost> app;
    PuzzleCubeController* cube = nullptr;
    PlayerController* game = nullptr;
    UndoFeature* undo = nullptr;
    PuzzleElement* corner = nullptr;
    int digit = 0;
    int marks = 0;  // pencil marks the entry takes away

    AidedGame()
    {
        host::SetResourceFolder(HEXALUME_RESOURCES);
        const auto folder = std::filesystem::temp_directory_path() / "hexalume-bench-aids";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host::SetDataFolder(folder.string());
        host::ComponentRegistry registry;
        RegisterGameComponents(registry);
        app = std::make_unique<host::HeadlessHost>();
        const auto scene = host::LoadTextResource("scene");
        if (!scene || !app->Load(*scene, registry).ok) throw std::runtime_error("the scene data does not load");
        app->Step();
        host::Scene& s = app->GetScene();
        cube = s.FindActive("PuzzleCube")->Get<PuzzleCubeController>();
        game = s.FindComponent<PlayerController>();
        undo = game->Feature<UndoFeature>();
        // Expert, the level with the fewest givens, so that a corner is open.
        for (const char* b : {"NewGameButton", "DifficultyLeftButton", "StartPuzzleButton", "InstructionsCloseButton"})
            if (!app->PressButton(b)) throw std::runtime_error(std::string("no button ") + b);
        cube->aids = {true, true, true, true, true};

        // An open corner cell; every open cell of its houses gets a pencil mark of its solution digit.
        for (int face = 0; face < 6 && corner == nullptr; ++face)
            for (int x : {0, 8})
                for (int y : {0, 8}) {
                    PuzzleElement* e = cube->cubeGrid[face]->grid[x][y];
                    if (corner == nullptr && !e->isHint() && e->solvedValue != 0) corner = e;
                }
        if (corner == nullptr) throw std::runtime_error("every corner is a given");
        digit = corner->solvedValue;
        const cube::HouseTable& h = cube::Houses();
        for (int p : h.peers[h.position[cube::CellIndex(corner->side, corner->x, corner->y)]]) {
            const cube::CellCoord at = cube::DecodeCell(h.cellsOfPosition[p].front());
            PuzzleElement* e = cube->cubeGrid[at.face]->grid[at.x][at.y];
            if (!e->isEmpty()) continue;
            cube->ToggleNumberForPuzzleElement(e, digit, true, true);
            cube->ToggleNumberForPuzzleElement(e, digit % 9 + 1, true, true);
            ++marks;
        }
        cube->selectElement(corner);
        Frame();
    }
    void Frame()
    {
        cube->RefreshAids();
        app->GetScene().ReleaseDestroyed();
    }
};

void BM_DigitEntryOnACornerWithEveryAid(benchmark::State& state)
{
    AidedGame g;
    for (auto _ : state) {
        g.game->NumberPressed(g.digit);
        g.Frame();
        state.PauseTiming();
        if (!g.corner->ContainsValue(g.digit)) state.SkipWithError("the digit was not entered");
        g.undo->OnUndoPressed();
        g.Frame();
        state.ResumeTiming();
    }
    state.counters["marks_removed"] = g.marks;
}
BENCHMARK(BM_DigitEntryOnACornerWithEveryAid)->Unit(benchmark::kMicrosecond);

// Undo and redo of that entry (the digit on three copies and every mark it took away).
void BM_UndoAndRedoOfTheEntry(benchmark::State& state)
{
    AidedGame g;
    g.game->NumberPressed(g.digit);
    g.Frame();
    for (auto _ : state) {
        g.undo->OnUndoPressed();
        g.Frame();
        g.undo->OnRedoPressed();
        g.Frame();
    }
    if (!g.corner->ContainsValue(g.digit)) state.SkipWithError("redo lost the digit");
    state.counters["per_undo_or_redo"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoAndRedoOfTheEntry)->Unit(benchmark::kMicrosecond);

// The aids' redraw alone after a change of selection, the share of it in every edit.
void BM_AidsRedrawAfterASelection(benchmark::State& state)
{
    AidedGame g;
    PuzzleElement* other = g.cube->cubeGrid[2]->grid[4][4];
    for (auto _ : state) {
        g.cube->selectElement(other);
        g.Frame();
        g.cube->selectElement(g.corner);
        g.Frame();
    }
    state.counters["per_redraw"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AidsRedrawAfterASelection)->Unit(benchmark::kMicrosecond);

}  // namespace
