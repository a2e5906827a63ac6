// headless_play_test.cpp: the headless back end plays the game through the loop's own paths: scripted keys
// through the game's key table, touches and taps through the input queue, and scripts in the same terms.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/script.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/loop/headless.h"
#include "host/storage.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Plays a real game without a window. SetUp loads the scene data into the headless host, presses
// its way from the menu into a running puzzle and finds the cube; the fixture's tests then send
// keys or touches through that host and read the result from the cube's cells. Steps of frames
// separate the presses, so that each press meets the screen the last one led to. Script parsing is
// checked apart, without a host.
class HeadlessPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is set for the whole process, so the old one is kept for TearDown, and
        // the temporary one is in place before the game loads.
        previousData_ = host::DataFolder();
        host::SetDataFolder(data_.Path());
        std::string error;
        ASSERT_TRUE(app::LoadGame(host_.App(), testing_support::ReadResource("scene.json"), error)) << error;
        host_.StepFor(0.5f);
        ASSERT_TRUE(host_.PressButton("NewGameButton"));
        host_.StepFor(0.3f);
        ASSERT_TRUE(host_.PressButton("StartPuzzleButton"));
        host_.StepFor(0.3f);
        // No assertion here: the instructions may not be showing, and then there is nothing to
        // close.
        if (host_.PressButton("InstructionsCloseButton")) host_.StepFor(0.3f);
        cube_ = host_.GetScene().FindComponent<PuzzleCubeController>();
        ASSERT_NE(cube_, nullptr);
    }
    void TearDown() override { host::SetDataFolder(previousData_); }
    PuzzleElement* EmptyCell() const
    {
        // Scans the first grid with y running fastest and skips empty cells flagged HINT; null
        // means no cell qualified, which the caller must check.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                PuzzleElement* c = cube_->cubeGrid[0]->grid[x][y];
                if (c->isEmpty() && (c->flag & PuzzleGrid::FLAGS::HINT) == 0) return c;
            }
        return nullptr;
    }

    // Declared before the host and so destroyed after it.
    testing_support::TempFolder data_;
    std::string previousData_;
    host::HeadlessHost host_{540, 960};
    PuzzleCubeController* cube_ = nullptr;
};

TEST_F(HeadlessPlay, KeysGoThroughTheGameTable)
{
    PuzzleElement* cell = EmptyCell();
    ASSERT_NE(cell, nullptr);
    // The digit key names no cell, so one is selected first; Delete then empties that same cell.
    cube_->selectElement(cell);
    ASSERT_TRUE(host_.PressKey("8"));
    EXPECT_TRUE(cell->ContainsValue(8));
    ASSERT_TRUE(host_.PressKey("Delete"));
    EXPECT_TRUE(cell->isEmpty());
    EXPECT_FALSE(host_.PressKey("Hyper+8")) << "not a key";
}

TEST_F(HeadlessPlay, ATouchTapSelectsTheCellUnderTheFinger)
{
    host_.SetMousePresent(false);
    PuzzleElement* cell = cube_->cubeGrid[0]->grid[4][4];
    const host::Vec2 p = host_.ScreenPointOf(cell->elementBackground->WorldPosition());
    host_.AdvanceRealtime(1.0);
    // Began and ended between two iterations: the queue still hands them over in frames of their own.
    host_.SetTouch(host::TouchPhase::Began, p);
    host_.SetTouch(host::TouchPhase::Ended, p);
    host_.Step();
    // Both touches are queued by now, yet the first frame sees a single one; the end of the touch
    // waits for a later step.
    EXPECT_EQ(host_.GetScene().input.touches.size(), 1u);
    host_.Step();
    host_.Step();
    EXPECT_EQ(cube_->selectedElement, cell);
}

TEST(ScriptParsing, KeysAreNamedAsInTheKeyTable)
{
    struct Case {
        const char* line;
        bool valid;
    };
    const Case cases[] = {
        {"key 7", true},          {"key Ctrl+Z", true},        {"hold ArrowRight 12", true},
        {"key Ctrl+Shift+Z", true}, {"key clear", false},       {"hold right 3", false},
        {"key", false},           {"press NewGameButton", true}, {"teleport 1 2", false},
    };
    for (const Case& c : cases) {
        app::Script script;
        std::string error;
        EXPECT_EQ(script.Parse(c.line, error), c.valid) << c.line << ": " << error;
        // Holds both ways: a valid line leaves the reason empty, and a refused one must give a
        // reason.
        EXPECT_EQ(error.empty(), c.valid) << c.line;
    }
}

}  // namespace
