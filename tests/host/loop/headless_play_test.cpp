// headless_play_test.cpp: the headless back end plays the game through the loop's own paths: keys through
// the game's key table, and touches and taps through the input queue.
#include <gtest/gtest.h>

#include "host/loop/headless.h"
#include "tests/host/loop/game_loop_fixture.h"

namespace {

class HeadlessPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(app::LoadGame(host_.App(), testing_support::ReadResource("scene.json"), error)) << error;
        host_.StepFor(0.5f);
        ASSERT_TRUE(host_.PressButton("NewGameButton"));
        host_.StepFor(0.3f);
        ASSERT_TRUE(host_.PressButton("StartPuzzleButton"));
        host_.StepFor(0.3f);
        if (host_.PressButton("InstructionsCloseButton")) host_.StepFor(0.3f);
        cube_ = host_.GetScene().FindComponent<PuzzleCubeController>();
        ASSERT_NE(cube_, nullptr);
    }
    PuzzleElement* EmptyCell() const { return loop_test::EmptyCell(*cube_); }

    loop_test::OwnDataFolder data_;
    host::HeadlessHost host_{540, 960};
    PuzzleCubeController* cube_ = nullptr;
};

TEST_F(HeadlessPlay, KeysGoThroughTheGameTable)
{
    PuzzleElement* cell = EmptyCell();
    ASSERT_NE(cell, nullptr);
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
    EXPECT_EQ(host_.GetScene().input.touches.size(), 1u);
    host_.Step();
    host_.Step();
    EXPECT_EQ(cube_->selectedElement, cell);
}

}  // namespace
