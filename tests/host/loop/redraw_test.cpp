// redraw_test.cpp: a still game is not drawn again, and every kind of change to the picture is drawn within
// one render-frame interval, in the real scene on the main menu and in a puzzle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/player_controller.h"
#include "game/stats/play_statistics.h"
#include "host/ui.h"
#include "tests/host/loop/game_loop_fixture.h"

namespace {

constexpr int kRestInterval = 10;  // the frame-rate service's render-frame interval at rest

class Redraw : public loop_test::GameLoopTest {
protected:
    void StartPuzzle()
    {
        GameLoopTest::StartPuzzle();
        // The play timer changes the picture once a second; the still picture is the one without it.
        Scene().FindComponent<PlayerController>()->Feature<PlayStatistics>()->SetPlayTimerShown(false);
    }
    // Past every full-rate window (start-up's 10 s, a press's 3 s): the service asks for every tenth iteration.
    void Settle()
    {
        Frames(14 * 30);
        ASSERT_EQ(Scene().device.renderFrameInterval, kRestInterval);
    }
    // The iterations until the next drawing, at most `limit`; -1 when none came.
    int IterationsUntilDrawn(int limit)
    {
        const long before = app_.DrawnFrames();
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (app_.DrawnFrames() != before) return i;
        }
        return -1;
    }
    // Once any full-rate window a change opened has passed, nothing is drawn while nothing changes.
    void ExpectStill(const std::string& where)
    {
        for (int i = 0; i < 10 * 30 && Scene().device.renderFrameInterval != kRestInterval; ++i) Frames(1);
        const long drawn = app_.DrawnFrames(), due = app_.DueFrames();
        Frames(100);
        EXPECT_EQ(app_.DrawnFrames(), drawn) << where << ": an unchanged picture was drawn again";
        EXPECT_EQ(app_.DueFrames() - due, 100 / kRestInterval) << where << ": the service's rhythm is kept";
    }
    host::Node& Named(const std::string& name)
    {
        host::Node* n = Scene().FindActive(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
};

TEST_F(Redraw, AStillPictureIsNotDrawnAgainOnTheMenuOrInAPuzzle)
{
    Settle();
    ExpectStill("main menu");
    StartPuzzle();
    Settle();
    ExpectStill("puzzle");
}

// With the timer shown, each second of play is drawn, and nothing between them.
TEST_F(Redraw, TheShownTimerIsDrawnOnceASecond)
{
    StartPuzzle();
    Scene().FindComponent<PlayerController>()->Feature<PlayStatistics>()->SetPlayTimerShown(true);
    Settle();
    const long drawn = app_.DrawnFrames();
    Frames(5 * 30);
    EXPECT_GE(app_.DrawnFrames() - drawn, 4);
    EXPECT_LE(app_.DrawnFrames() - drawn, 6);
}

TEST_F(Redraw, EveryKindOfChangeIsDrawnWithinOneRenderInterval)
{
    StartPuzzle();
    Settle();
    host::Node& cube = cube_->GetNode();
    host::Node& tile = *cube_->cubeGrid[0]->grid[4][4]->elementBackground;
    PuzzleElement* empty = nullptr;
    for (PuzzleElement* c : cube_->cubeGrid[0]->PuzzleElementList()) {
        if (empty == nullptr && c->isEmpty()) empty = c;
    }
    ASSERT_NE(empty, nullptr);
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the cube moved", [&] { cube.localPosition.x += 0.01f; }},
        {"the cube turned", [&] { cube.RotateAround(host::Vec3(0.0f), {0, 1, 0}, 0.5f); }},
        {"a tile scaled", [&] { tile.localScale *= 0.99f; }},
        {"the title's text changed", [&] { Named("TitleText").Get<host::UIText>()->text += "!"; }},
        {"a text's colour changed", [&] { Named("TitleText").Get<host::UIText>()->color.g *= 0.5f; }},
        {"a shared material's colour changed", [&] { Scene().materials.at("Face0")->color.b *= 0.9f; }},
        {"a tile's material swapped", [&] {
             tile.Get<host::MeshRenderer>()->material = Scene().materials.at("Selected");
         }},
        {"a digit entered (glyph nodes made)", [&] { cube_->ToggleNumberForPuzzleElement(empty, 3, false, true); }},
        {"a node hidden", [&] { Named("PuzzleCanvasButtons").SetActive(false); }},
        {"a node shown", [&] { Scene().FindActive("PuzzleCanvas")->Find("PuzzleCanvasButtons")->SetActive(true); }},
        {"a node destroyed", [&] { Scene().Destroy(cube.Find("GridFace3")->Ref()); }},
        {"a layout rectangle resized", [&] {
             Named("TitleText").Get<host::RectTransform>()->sizeDelta.x += 10.0f;
         }},
        {"the camera's field of view", [&] { Scene().mainCamera->Get<host::Camera>()->fieldOfView += 1.0f; }},
        {"the window resized", [&] { app_.Resize(600, 900); }},
    };
    for (const Case& c : cases) {
        c.make();
        const int after = IterationsUntilDrawn(kRestInterval);
        EXPECT_NE(after, -1) << c.change << ": not drawn within " << kRestInterval << " iterations";
        ExpectStill(std::string("after ") + c.change);
    }
}

TEST_F(Redraw, AChangeAndItsUndoInOneIntervalLeaveThePictureUndrawn)
{
    Settle();
    while (Scene().clock.frameCount % kRestInterval != 0) Frames(1);  // the last iteration was due
    host::UIText& title = *Scene().FindActive("PuzzleCanvas")->Find("TitleText")->Get<host::UIText>();
    const std::string was = title.text;
    title.text = "changed";
    Frames(3);
    title.text = was;
    const int after = IterationsUntilDrawn(3 * kRestInterval);
    EXPECT_EQ(after, -1) << "the picture on the screen never changed";
}

TEST_F(Redraw, AskedRedrawsAndANewRendererDrawTheSamePictureAgain)
{
    Settle();
    struct Case {
        const char* reason;
        std::function<void()> make;
    };
    app_test::CountingRenderer other;
    const Case cases[] = {
        {"a redraw asked for (the window lost its content)", [&] { app_.RequestRedraw(); }},
        {"a new renderer (the context came back)", [&] { app_.AttachRenderer(&other); }},
        {"the game resumed", [&] {
             app_.SetPaused(true);
             app_.SetPaused(false);
         }},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(IterationsUntilDrawn(1), 1) << c.reason << ": drawn at the next iteration";
        Frames(5 * 30);  // a resume opens a full-rate window of its own
        ExpectStill(std::string("after ") + c.reason);
    }
    EXPECT_EQ(other.draws, 2) << "the new renderer drew the asked picture and the resumed one";
}

}  // namespace
