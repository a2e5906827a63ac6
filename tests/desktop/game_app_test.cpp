// game_app_test.cpp: the shared game loop without a window: pointer edges per frame, the key conveniences
// going through the on-screen buttons, and the pause that closing the window makes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/support/temp_folder.h"

namespace {

// Both events are queued before the first ApplyTo, which hands over only the press at (10, 20);
// the release at (12, 20) waits for the second. Merged into one frame, the button would never be
// seen as held. The earlier move to (5, 5) takes no frame of its own.
TEST(PointerQueue, APressAndReleaseBetweenTwoFramesReachTheGameInTwoFrames)
{
    app::PointerQueue queue;
    host::InputState input;
    queue.Moved({5, 5});
    queue.Pressed({10, 20});
    queue.Released({12, 20});
    queue.ApplyTo(input);
    EXPECT_TRUE(input.mouseDown && input.mouseHeld && !input.mouseUp);
    EXPECT_EQ(input.mousePosition, host::Vec2(10, 20));
    input.EndFrame();
    queue.ApplyTo(input);
    EXPECT_TRUE(input.mouseUp && !input.mouseHeld && !input.mouseDown);
    EXPECT_EQ(input.mousePosition, host::Vec2(12, 20));
    EXPECT_TRUE(queue.Empty());
}

// Runs the game's own scene on a clock that moves only when Frames is called, so the tests do not
// depend on real time.
class GameLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the scene is loaded, so that the game works on this test's own folder and not
        // on a save left by another test.
        host::SetDataFolder(data_.Path());
        std::ifstream in(host::ResourceFolder() + "/scene.json");
        std::ostringstream s;
        s << in.rdbuf();
        std::string error;
        ASSERT_TRUE(app_.Load(s.str(), error)) << error;
        app_.Resize(540, 960);
        Frames(10);
    }
    void Frames(int n)
    {
        // Each frame adds a thirtieth of a second, so ten make a third of a second. The clock is
        // advanced while the argument is evaluated, so Frame and the clock callback see the same
        // time.
        for (int i = 0; i < n; ++i) app_.Frame(now_ += 1.0 / 30.0);
    }
    // Presses and releases at the centre of the button's laid-out rectangle. The two events need a
    // frame each, so at least two frames must follow. A failed ASSERT leaves only this helper; the
    // caller goes on.
    void Tap(const std::string& button)
    {
        host::Node* node = app_.GetScene().FindActive(button);
        ASSERT_NE(node, nullptr) << button;
        const host::Vec2 p = host::ScreenRectOf(*node).Centre();
        app_.PointerPressed(p);
        app_.PointerReleased(p);
        Frames(4);
    }
    void StartPuzzle()
    {
        Tap("NewGameButton");
        Tap("StartPuzzleButton");
        // Tapped only if it is showing, because Tap fails on a button that is not active.
        if (app_.GetScene().FindActive("InstructionsCloseButton")) Tap("InstructionsCloseButton");
        cube_ = app_.GetScene().FindComponent<PuzzleCubeController>();
    }
    // A cell the player may fill: neither a given digit nor holding anything yet.
    PuzzleElement* EmptyCell() const
    {
        // Searches face 0 only, column by column, and gives null if no cell fits, which callers
        // have to check. Needs cube_ to be set.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                PuzzleElement* c = cube_->cubeGrid[0]->grid[x][y];
                if (c->isEmpty() && (c->flag & PuzzleGrid::FLAGS::HINT) == 0) return c;
            }
        return nullptr;
    }
    // The key is down for one frame and up for the next, so a following call counts as a new
    // press.
    void Key(app::Key key)
    {
        app_.KeyChanged(key, true);
        Frames(1);
        app_.KeyChanged(key, false);
        Frames(1);
    }

    testing_support::TempFolder data_;
    double now_ = 0;
    // Declared after data_ and now_, so the clock is initialised before the app can ask for it,
    // and the app is destroyed before its folder.
    app::GameApp app_{[this] { return now_; }};
    PuzzleCubeController* cube_ = nullptr;
};

TEST_F(GameLoop, DigitClearAndPencilKeysActLikeTheirButtonsOnlyWhileThoseCanBePressed)
{
    cube_ = app_.GetScene().FindComponent<PuzzleCubeController>();
    ASSERT_NE(cube_, nullptr);
    EXPECT_FALSE(app_.ClickBinding("PlayerController.OnNumber5Pressed")) << "the main menu covers the digits";

    StartPuzzle();
    PuzzleElement* cell = EmptyCell();
    ASSERT_NE(cell, nullptr);
    // The digit, clear and pencil keys are then checked on this one cell. Clear has to empty it
    // before the pencil marks, so that 3 and 7 are shown to stand side by side.
    cube_->selectElement(cell);
    Key(app::DigitKey(5));
    EXPECT_TRUE(cell->ContainsValue(5));
    Key(app::Key::Clear);
    EXPECT_TRUE(cell->isEmpty());
    Key(app::Key::Pencil);
    EXPECT_TRUE(cube_->IsPencilMode());
    Key(app::DigitKey(3));
    Key(app::DigitKey(7));
    EXPECT_TRUE(cell->ContainsValue(3) && cell->ContainsValue(7));
}

TEST_F(GameLoop, HeldDirectionKeysDriveTheAxesUntilReleased)
{
    app_.KeyChanged(app::Key::Left, true);
    app_.KeyChanged(app::Key::Up, true);
    Frames(1);
    EXPECT_EQ(app_.GetScene().input.Axis("Horizontal"), -1.0f);
    EXPECT_EQ(app_.GetScene().input.Axis("Vertical"), 1.0f);
    app_.KeyChanged(app::Key::Right, true);  // both ways at once cancel out
    Frames(1);
    EXPECT_EQ(app_.GetScene().input.Axis("Horizontal"), 0.0f);
    // No frame runs between the three releases, so the loop sees only the state with all keys up.
    app_.KeyChanged(app::Key::Left, false);
    app_.KeyChanged(app::Key::Right, false);
    app_.KeyChanged(app::Key::Up, false);
    Frames(1);
    EXPECT_EQ(app_.GetScene().input.Axis("Horizontal"), 0.0f);
    EXPECT_EQ(app_.GetScene().input.Axis("Vertical"), 0.0f);
}

TEST_F(GameLoop, PausingSavesThePuzzleAndStopsTheLoopUntilResumed)
{
    StartPuzzle();
    const long before = app_.Iterations();
    app_.SetPaused(true);
    // Checked before any further frame, so the save must be made within SetPaused itself.
    EXPECT_TRUE(host::FileExists(host::DataFolder() + "/puzzledata.json")) << "closing the window would lose the game";
    Frames(3);
    EXPECT_EQ(app_.Iterations(), before);
    app_.SetPaused(false);
    Frames(3);
    // Exactly three more: the frames asked for during the pause are dropped, not made up. A count
    // of 40 stays 40 while paused and then becomes 43.
    EXPECT_EQ(app_.Iterations(), before + 3);
}

}  // namespace
