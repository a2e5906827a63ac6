// game_loop_fixture.h: the real game on the loop without a window, in a data folder of its own: the loop
// with a renderer that counts its drawings, or the headless back end, and the cells a test plays in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/loop/game_app.h"
#include "host/storage.h"
#include "tests/host/loop/fake_renderer.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace loop_test {

// Points the data folder at a fresh temporary folder while it lives.
class OwnDataFolder {
public:
    OwnDataFolder() : previous_(host::DataFolder()) { host::SetDataFolder(folder_.Path()); }
    ~OwnDataFolder() { host::SetDataFolder(previous_); }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    testing_support::TempFolder folder_;
    std::string previous_;
};

// A cell of face 0 the player may fill: neither a given digit nor holding anything yet.
inline PuzzleElement* EmptyCell(const PuzzleCubeController& cube)
{
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            PuzzleElement* c = cube.cubeGrid[0]->grid[x][y];
            if (c->isEmpty() && (c->flag & PuzzleGrid::FLAGS::HINT) == 0) return c;
        }
    return nullptr;
}

// The game loaded into the loop on a 540 x 960 screen, one iteration run; iterations come 1/30 s apart.
class GameLoopTest : public ::testing::Test {
protected:
    static constexpr double kIteration = 1.0 / 30.0;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(app::LoadGame(app_, testing_support::ReadResource("scene.json"), error)) << error;
        app_.AttachRenderer(&renderer_);
        app_.Resize(540, 960);
        Frames(1);
        cube_ = Scene().FindComponent<PuzzleCubeController>();
        ASSERT_NE(cube_, nullptr);
    }

    host::Scene& Scene() { return app_.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_.Frame(now_ += kIteration);
    }
    void Tap(const std::string& button)
    {
        ASSERT_TRUE(app_.PressButton(button).Pressable()) << button;
        Frames(4);
    }
    void StartPuzzle()
    {
        Tap("NewGameButton");
        Tap("StartPuzzleButton");
        if (Scene().FindActive("InstructionsCloseButton")) Tap("InstructionsCloseButton");
    }
    PuzzleElement* EmptyCell() const { return loop_test::EmptyCell(*cube_); }

    OwnDataFolder data_;
    double now_ = 0;
    host::GameApp app_{[this] { return now_; }};
    app_test::CountingRenderer renderer_;
    PuzzleCubeController* cube_ = nullptr;
};

}  // namespace loop_test
