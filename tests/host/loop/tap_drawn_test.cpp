// tap_drawn_test.cpp: on the stepped clock, what a tap, a digit button or a key changes is drawn in the
// loop iteration that takes it, at rest as in a full-rate window: no iteration ends with a picture that
// differs from the one it drew or left on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_setup.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/stats/play_statistics.h"
#include "host/loop/headless.h"
#include "host/picture_digest.h"
#include "host/storage.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Draws nothing; notes the digest of each picture it was asked for.
class DigestNotingRenderer : public host::FrameRenderer {
public:
    host::DrawStats Draw(const host::Scene& scene, int, int) override
    {
        shown = host::DigestOfPicture(scene);
        return {};
    }
    std::vector<uint8_t> ReadPixels(int, int) const override { return {}; }
    void Finish() const override {}
    uint64_t shown = 0;
};

class TapDrawn : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousData_ = host::DataFolder();
        host::SetDataFolder(data_.Path());
        std::string error;
        ASSERT_TRUE(app::LoadGame(host_.App(), testing_support::ReadResource("scene.json"), error)) << error;
        host_.App().AttachRenderer(&renderer_);
        host_.StepFor(0.5f);
        ASSERT_TRUE(host_.PressButton("NewGameButton"));
        host_.StepFor(0.3f);
        ASSERT_TRUE(host_.PressButton("StartPuzzleButton"));
        host_.StepFor(0.3f);
        if (host_.PressButton("InstructionsCloseButton")) host_.StepFor(0.3f);
        cube_ = host_.GetScene().FindComponent<PuzzleCubeController>();
        ASSERT_NE(cube_, nullptr);
        // Only the input changes the picture: no timer ticking between.
        host_.GetScene().FindComponent<PlayerController>()->Feature<PlayStatistics>()->SetPlayTimerShown(false);
    }
    void TearDown() override { host::SetDataFolder(previousData_); }

    // Steps `n` iterations; the iterations (counted from 1) that ended with a picture other than the one
    // on the screen, and the iteration that first drew a changed picture (0 when none did).
    struct Steps {
        std::vector<int> leftUndrawn;
        int firstDrawn = 0;
    };
    Steps Step(int n)
    {
        Steps s;
        const uint64_t before = renderer_.shown;
        for (int i = 1; i <= n; ++i) {
            host_.Step();
            if (s.firstDrawn == 0 && renderer_.shown != before) s.firstDrawn = i;
            if (host::DigestOfPicture(host_.GetScene()) != renderer_.shown) s.leftUndrawn.push_back(i);
        }
        return s;
    }
    // An empty cell of the front face other than the selected one.
    PuzzleElement* OtherEmptyCell() const
    {
        for (PuzzleElement* c : cube_->cubeGrid[0]->PuzzleElementList()) {
            if (c->isEmpty() && (c->flag & PuzzleGrid::FLAGS::HINT) == 0 && c != cube_->selectedElement) return c;
        }
        return nullptr;
    }
    host::Vec2 PointOf(PuzzleElement* cell) { return host_.ScreenPointOf(cell->elementBackground->WorldPosition()); }

    testing_support::TempFolder data_;
    std::string previousData_;
    host::HeadlessHost host_{540, 960};
    DigestNotingRenderer renderer_;
    PuzzleCubeController* cube_ = nullptr;
};

TEST_F(TapDrawn, WhatAnInputChangesIsDrawnInTheIterationThatTookIt)
{
    struct Case {
        const char* input;
        int takenIn;  // the iteration by which the game has acted on it: a tap's lift is its second
        std::function<void()> give;
    };
    const auto tapACell = [&] {
        PuzzleElement* cell = OtherEmptyCell();
        ASSERT_NE(cell, nullptr);
        host_.Tap(PointOf(cell));
    };
    const Case cases[] = {
        {"a tap on a cell", 2, tapACell},
        {"a digit key", 1, [&] { host_.KeyDown("4"); }},
        {"a tap on another cell", 2, tapACell},
        {"a tap on a number button", 2, [&] { ASSERT_TRUE(host_.App().PressButton("NumberButton7").Pressable()); }},
        {"the pencil key", 1, [&] { host_.KeyDown("P"); }},
        {"a tap on the menu button", 2, [&] { ASSERT_TRUE(host_.App().PressButton("MenuButton").Pressable()); }},
        {"a tap on the menu's close button", 2, [&] {
             ASSERT_TRUE(host_.App().PressButton("InGameMenuCloseButton").Pressable());
         }},
    };
    for (bool atRest : {true, false}) {
        for (const Case& c : cases) {
            // At rest: past every full-rate window, one iteration in ten due. Otherwise in the window the
            // case before opened.
            host_.StepFor(atRest ? 5.0f : 0.1f);
            ASSERT_EQ(host::DigestOfPicture(host_.GetScene()), renderer_.shown) << c.input << ": settled";
            const std::string where = std::string(c.input) + (atRest ? ", at rest" : ", in a full-rate window");
            c.give();
            const Steps s = Step(6);
            host_.KeyUp("4");
            host_.KeyUp("P");
            EXPECT_TRUE(s.firstDrawn >= 1 && s.firstDrawn <= c.takenIn) << where << ": the change drawn in iteration " << s.firstDrawn;
            EXPECT_TRUE(s.leftUndrawn.empty()) << where << ": iteration " << (s.leftUndrawn.empty() ? 0 : s.leftUndrawn[0])
                                               << " ended with its change undrawn";
        }
    }
}

}  // namespace
