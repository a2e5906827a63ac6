// kept_scene_test.cpp: the loop asks the renderer to draw the cube again only when something the cube pass
// reads changed; a change of the canvases alone (the play timer's second) is composed over the kept cube.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_setup.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/stats/play_statistics.h"
#include "host/loop/game_app.h"
#include "host/storage.h"
#include "host/ui.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr double kIteration = 1.0 / 30.0;

// Counts whole drawings and compositions over the kept cube pass, and notes the timer's text at each.
class PassCountingRenderer : public host::FrameRenderer {
public:
    host::DrawStats Draw(const host::Scene& scene, int, int) override
    {
        ++wholes;
        Note(scene, true);
        return {};
    }
    host::DrawStats Recompose(const host::Scene& scene, int, int) override
    {
        ++recomposed;
        Note(scene, false);
        return {};
    }
    std::vector<uint8_t> ReadPixels(int, int) const override { return {}; }
    void Finish() const override {}

    int wholes = 0, recomposed = 0;
    std::vector<bool> whole;  // of each drawing
    std::vector<std::string> timerTexts;

private:
    void Note(const host::Scene& scene, bool wasWhole)
    {
        whole.push_back(wasWhole);
        const host::Node* timer = scene.FindActive("TimerText");
        timerTexts.push_back(timer ? timer->Get<host::UIText>()->text : "");
    }
};

class KeptScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousData_ = host::DataFolder();
        host::SetDataFolder(data_.Path());
        std::string error;
        ASSERT_TRUE(app::LoadGame(app_, testing_support::ReadResource("scene.json"), error)) << error;
        app_.AttachRenderer(&renderer_);
        app_.Resize(540, 960);
        Frames(1);
        Tap("NewGameButton");
        Tap("StartPuzzleButton");
        if (Scene().FindActive("InstructionsCloseButton")) Tap("InstructionsCloseButton");
        cube_ = Scene().FindComponent<PuzzleCubeController>();
        ASSERT_NE(cube_, nullptr);
        Scene().FindComponent<PlayerController>()->Feature<PlayStatistics>()->SetPlayTimerShown(true);
        Frames(14 * 30);  // past every full-rate window: only the timer changes the picture now
    }
    void TearDown() override { host::SetDataFolder(previousData_); }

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
    void Key(const char* key, int iterationsHeld)
    {
        app_.KeyChanged(*host::ParseKeyChord(key), true);
        Frames(iterationsHeld);
        app_.KeyChanged(*host::ParseKeyChord(key), false);
    }
    // Iterations until the next drawing, at most `limit`: which kind it was.
    enum class Next { None, Whole, Recomposed };
    Next NextDrawing(int limit)
    {
        const auto& r = *static_cast<const PassCountingRenderer*>(app_.GetRenderer());
        const int wholes = r.wholes, recomposed = r.recomposed;
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (r.wholes != wholes) return Next::Whole;
            if (r.recomposed != recomposed) return Next::Recomposed;
        }
        return Next::None;
    }
    // The picture settles back to the timer alone: its seconds are composed over the kept cube.
    void ExpectOnlyTheTimerDrawn(const std::string& after)
    {
        Frames(5 * 30);  // past the change's full-rate window
        const int wholes = renderer_.wholes, recomposed = renderer_.recomposed;
        Frames(4 * 30);
        EXPECT_EQ(renderer_.wholes, wholes) << after << ": the still cube was drawn again";
        EXPECT_GE(renderer_.recomposed - recomposed, 3) << after << ": the timer's seconds were not drawn";
    }

    testing_support::TempFolder data_;
    std::string previousData_;
    double now_ = 0;
    host::GameApp app_{[this] { return now_; }};
    PassCountingRenderer renderer_;
    PuzzleCubeController* cube_ = nullptr;
};

TEST_F(KeptScene, TheTimerTicksOverTheKeptCubeWithoutDrawingItAgain)
{
    const int wholes = renderer_.wholes;
    const size_t noted = renderer_.timerTexts.size();
    Frames(6 * 30);
    EXPECT_EQ(renderer_.wholes, wholes) << "an unchanged cube was drawn again";
    ASSERT_GE(renderer_.recomposed, 5);
    EXPECT_EQ(app_.RecomposedFrames(), renderer_.recomposed);
    // Every composition showed a second of its own.
    for (size_t i = noted + 1; i < renderer_.timerTexts.size(); ++i) {
        EXPECT_NE(renderer_.timerTexts[i], renderer_.timerTexts[i - 1]) << "drawing " << i;
    }
}

// Whatever the cube pass reads draws the whole picture at the next drawing, also when the timer's second
// changes in the same iteration; what only the canvases read is composed over the kept cube.
TEST_F(KeptScene, EveryChangeOfTheCubeDrawsItAgainAndCanvasChangesDoNot)
{
    host::Node& cube = cube_->GetNode();
    PuzzleElement* empty = nullptr;
    for (PuzzleElement* c : cube_->cubeGrid[0]->PuzzleElementList()) {
        if (empty == nullptr && c->isEmpty()) empty = c;
    }
    ASSERT_NE(empty, nullptr);
    PassCountingRenderer other;
    struct Case {
        const char* change;
        bool cubeChanged;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the cube turned by the arrow key", true, [&] { Key("ArrowLeft", 3); }},
        {"the cube turned in place", true, [&] { cube.RotateAround(host::Vec3(0.0f), {0, 1, 0}, 0.25f); }},
        {"zoomed in with the + key", true, [&] { Key("Plus", 1); }},
        {"the camera's field of view", true, [&] { Scene().mainCamera->Get<host::Camera>()->fieldOfView += 1.0f; }},
        {"the background's colour", true, [&] { Scene().mainCamera->Get<host::Camera>()->background.r += 0.1f; }},
        {"a shared material's colour", true, [&] { Scene().materials.at("Face0")->color.b *= 0.9f; }},
        {"a digit entered", true, [&] { cube_->ToggleNumberForPuzzleElement(empty, 3, false, true); }},
        {"a face hidden", true, [&] { cube.Find("GridFace3")->SetActive(false); }},
        {"the window resized", true, [&] { app_.Resize(600, 900); }},
        {"a redraw asked for", true, [&] { app_.RequestRedraw(); }},
        {"a new renderer (the context lost and back)", true, [&] {
             app_.AttachRenderer(nullptr);
             Frames(2);
             app_.AttachRenderer(&other);
         }},
        {"the title's text", false, [&] { Scene().FindActive("TitleText")->Get<host::UIText>()->text += "!"; }},
        {"a text's colour", false, [&] { Scene().FindActive("TitleText")->Get<host::UIText>()->color.g *= 0.5f; }},
        {"the buttons hidden", false, [&] { Scene().FindActive("PuzzleCanvasButtons")->SetActive(false); }},
    };
    for (const Case& c : cases) {
        if (&other == app_.GetRenderer()) app_.AttachRenderer(&renderer_);
        ExpectOnlyTheTimerDrawn(std::string("before ") + c.change);
        const size_t mark = renderer_.whole.size();
        c.make();
        Frames(20);  // the change's drawings, a key's turn included
        const auto& drawings = (&other == app_.GetRenderer() ? other : renderer_).whole;
        const size_t first = &other == app_.GetRenderer() ? 0 : mark;
        ASSERT_GT(drawings.size(), first) << c.change << ": not drawn";
        // A change of the cube is drawn whole at once; one of the canvases never is.
        if (c.cubeChanged) {
            EXPECT_TRUE(drawings[first]) << c.change << ": its first drawing was composed over the old cube";
        } else {
            for (size_t i = first; i < drawings.size(); ++i) EXPECT_FALSE(drawings[i]) << c.change << ": drawing " << i;
        }
    }
    EXPECT_GE(other.wholes, 1) << "the new renderer drew the whole picture first";
    ExpectOnlyTheTimerDrawn("after every change");
}

// The renderer keeps the scene pass of any drawing, a screenshot's too: a cube changed, drawn out of the
// loop's rhythm and changed back is not the loop's kept picture any more.
TEST_F(KeptScene, ADrawingOutsideTheLoopIsWhatTheRendererKeeps)
{
    host::Node& cube = cube_->GetNode();
    while (NextDrawing(30) != Next::Recomposed) {
    }
    const host::Quat was = cube.localRotation;
    cube.RotateAround(host::Vec3(0.0f), {0, 1, 0}, 20.0f);
    app_.Draw();  // a screenshot of the turned cube
    cube.localRotation = was;
    EXPECT_EQ(NextDrawing(40), Next::Whole) << "the timer's next second over the screenshot's cube";
    EXPECT_EQ(NextDrawing(40), Next::Recomposed);
}

}  // namespace
