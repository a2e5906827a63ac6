// cube_edit_bench.cpp: what one digit toggle and a whole-cube glyph build cost on the game's scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "cube_view/puzzle_cube_controller.h"
#include "game/register_components.h"
#include "host/loop/headless.h"
#include "host/resources.h"

namespace {

struct CubeScene {
    std::unique_ptr<host::HeadlessHost> app = std::make_unique<host::HeadlessHost>();
    PuzzleCubeController* cube = nullptr;

    CubeScene()
    {
        host::SetResourceFolder(HEXALUME_RESOURCES);
        const auto text = host::LoadTextResource("scene.json");
        if (!text) throw std::runtime_error("scene.json not found under " HEXALUME_RESOURCES);
        host::ComponentRegistry registry;
        RegisterGameComponents(registry);
        const host::SceneLoadResult loaded = app->Load(*text, registry);
        if (!loaded.ok) throw std::runtime_error(loaded.error);
        app->Step();
        cube = app->GetScene().FindComponent<PuzzleCubeController>();
    }
};

// A corner cell holding all nine pencil marks on its three copies; each iteration takes mark 5 away and puts
// it back, so every toggle walks three copies and rebuilds eight or nine glyphs on each.
void BM_PencilToggleOnFullCorner(benchmark::State& state)
{
    CubeScene s;
    PuzzleElement* corner = s.cube->Get000Element();
    for (int d = 1; d <= 9; ++d) s.cube->ToggleNumberForPuzzleElement(corner, d, true, false);
    s.cube->selectElement(corner);
    host::Scene& scene = s.app->GetScene();
    for (auto _ : state) {
        s.cube->ToggleNumberForPuzzleElement(corner, 5, true, false);
        scene.ReleaseDestroyed();
        s.cube->ToggleNumberForPuzzleElement(corner, 5, true, false);
        scene.ReleaseDestroyed();
    }
    if (corner->valueNodes.size() != 9) state.SkipWithError("the corner lost its marks");
    state.counters["toggle"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PencilToggleOnFullCorner)->Unit(benchmark::kMicrosecond);

// Every cell holding one digit: all 486 glyphs destroyed and built again, as after loading a puzzle.
void BM_AllGlyphsOfAFullCube(benchmark::State& state)
{
    CubeScene s;
    for (const auto& face : s.cube->cubeGrid)
        for (PuzzleElement* cell : face->PuzzleElementList()) cell->AddValue(cell->x + 1);
    host::Scene& scene = s.app->GetScene();
    for (auto _ : state) {
        for (const auto& face : s.cube->cubeGrid)
            for (PuzzleElement* cell : face->PuzzleElementList()) cell->DestroyAllNodes();
        s.cube->CreateAllNumberNodeInstances();
        scene.ReleaseDestroyed();
    }
}
BENCHMARK(BM_AllGlyphsOfAFullCube)->Unit(benchmark::kMicrosecond);

}  // namespace
