// error_flashing_test.cpp: flagged mistakes flash between the normal and selected tile colours.
#include <gtest/gtest.h>

#include <string>

#include "display/on_demand_rendering_controller.h"
#include "tests/cube_view/play_scene.h"

namespace {

using Quorvane::Utility::OnDemandRenderingController;
using testing_support::PlayScene;

// A cube whose corner face 3 (8, 0) holds a wrong digit on all three copies, marked as a mistake.
struct Flashing : ::testing::Test {
    void SetUp() override
    {
        // A corner, so the flashing has to reach three faces, each with its own material.
        corner = s.Cell(3, 8, 0);
        for (PuzzleElement* copy : s.Copies(corner)) {
            copy->solvedValue = 4;
            copy->AddValue(6);
        }
        s.cube->CreateAllNumberNodeInstances();
        // Marks the wrong copies but starts no flashing; that also needs highlightErrors, which
        // each test sets for itself.
        s.cube->ToggleErrorCellsForHighlighting();
        rendering = s.Scene().FindComponent<OnDemandRenderingController>();
        ASSERT_NE(rendering, nullptr);
        // Rendering runs at full rate for a while after start-up. Waiting until that is over means
        // that a fast rate seen later comes from the flashing.
        s.app->StepFor(0.5f);  // the start-up window has passed
        ASSERT_FALSE(rendering->IsRenderingFast());
        // Colours are copied here, before any flashing, so they stay valid as references even if a
        // material were changed later. Face0's colour serves as the normal end for all three
        // copies.
        normal = s.Material("Face0")->color;
        selected = s.Material("Selected")->color;
    }
    // Runs one frame of the cube at a chosen time without stepping the app, so the colour depends
    // on that time alone.
    void FrameAt(float fixedTime)
    {
        s.Scene().clock.fixedTime = fixedTime;
        s.cube->OnFrame();
    }
    std::string Face(const PuzzleElement* c) const { return "Face" + std::to_string(c->side); }

    PlayScene s;
    PuzzleElement* corner = nullptr;
    OnDemandRenderingController* rendering = nullptr;
    host::Color normal{}, selected{};
};

TEST_F(Flashing, OffMeansNoRequestAndNoChange)
{
    // One second of ordinary steps and a direct frame, both with highlightErrors off: the flag on
    // the corner alone must neither raise the frame rate nor recolour a tile.
    s.app->StepFor(1.0f);
    FrameAt(0.5f);
    EXPECT_FALSE(rendering->IsRenderingFast());
    EXPECT_EQ(s.Scene().device.renderFrameInterval, rendering->OnDemandFrameRateInterval);
    for (PuzzleElement* copy : s.Copies(corner)) EXPECT_EQ(s.TileMaterial(copy), s.Material(Face(copy)));
}

TEST_F(Flashing, ColourSwingsBetweenNormalAndSelectedOnEveryFlaggedCopy)
{
    // Taken before the first flashing frame, to show at the end that the blend is written to
    // separate error materials and not to the shared face materials, which would tint the whole
    // cube.
    const host::Color faceColours[6] = {s.Material("Face0")->color, s.Material("Face1")->color,
                                        s.Material("Face2")->color, s.Material("Face3")->color,
                                        s.Material("Face4")->color, s.Material("Face5")->color};
    s.cube->highlightErrors = true;
    // The colour swings over a period of 2: up to the selected colour in the first unit, back in
    // the second. At 3.5 the phase is 1.5, halfway back. The times jump backwards too, so a blend
    // that added up from frame to frame would fail.
    const struct {
        float t;
        host::Color expected;
    } frames[] = {
        {0.25f, normal + (selected - normal) * 0.25f},
        {1.25f, selected + (normal - selected) * 0.25f},
        {2.0f, normal},
        {0.75f, normal + (selected - normal) * 0.75f},
        {3.5f, selected + (normal - selected) * 0.5f},
    };
    for (const auto& f : frames) {
        FrameAt(f.t);
        for (PuzzleElement* copy : s.Copies(corner)) {
            const host::MaterialRef tile = s.TileMaterial(copy);
            EXPECT_EQ(tile, s.cube->errorBackgroundMaterials[copy->side]) << "face " << copy->side;
            EXPECT_LT(glm::length(tile->color - f.expected), 1e-5f) << "t " << f.t << " face " << copy->side;
        }
    }
    EXPECT_TRUE(rendering->IsRenderingFast());
    // An interval of 1 renders each frame, in place of the longer on-demand interval.
    EXPECT_EQ(s.Scene().device.renderFrameInterval, 1);
    for (int side = 0; side < 6; ++side)
        EXPECT_EQ(s.cube->normalBackGroundMaterials[side]->color, faceColours[side]) << "face " << side;
    EXPECT_EQ(s.Material("Selected")->color, selected);
}

TEST_F(Flashing, OnlyFlaggedCellsThatAreStillWrongFlash)
{
    // Each of these three misses one condition for flashing: the first has no value, the second
    // holds the right digit, and the third is wrong but not flagged. The corner meets them all and
    // shows that flashing is on.
    PuzzleElement* emptyFlagged = s.Cell(1, 4, 4);
    PuzzleElement* rightFlagged = s.Cell(2, 4, 4);
    PuzzleElement* wrongUnflagged = s.Cell(5, 4, 4);
    emptyFlagged->SetFlaggedForError(true);
    rightFlagged->solvedValue = 3;
    rightFlagged->AddValue(3);
    rightFlagged->SetFlaggedForError(true);
    wrongUnflagged->solvedValue = 3;
    wrongUnflagged->AddValue(2);
    s.cube->highlightErrors = true;
    FrameAt(0.5f);
    for (PuzzleElement* c : {emptyFlagged, rightFlagged, wrongUnflagged}) EXPECT_EQ(s.TileMaterial(c), s.Material(Face(c)));
    EXPECT_EQ(s.TileMaterial(corner), s.cube->errorBackgroundMaterials[3]);
}

TEST_F(Flashing, ASelectedFlaggedCellFlashesAndAnEditStopsItOnEveryCopy)
{
    s.cube->selectElement(corner);
    s.cube->highlightErrors = true;
    // Flashing wins over the selection: the copies show the error materials, not Selected.
    FrameAt(0.5f);
    for (PuzzleElement* copy : s.Copies(corner))
        EXPECT_EQ(s.TileMaterial(copy), s.cube->errorBackgroundMaterials[copy->side]);

    // The edit clears the flags and puts the face materials back at once, without waiting for a
    // frame.
    s.cube->ToggleNumberForPuzzleElement(corner, 4, false, false);
    for (PuzzleElement* copy : s.Copies(corner)) EXPECT_EQ(s.TileMaterial(copy), s.Material(Face(copy)));
    // With the highlights on, the next frame draws them: the copies are the selected cell's again, not
    // flashing.
    s.cube->aids.highlights = true;
    FrameAt(0.6f);
    for (PuzzleElement* copy : s.Copies(corner)) EXPECT_EQ(s.TileMaterial(copy), s.cube->selectedElementBackgroundMaterial);
    // Without highlights (the default) the edited copies keep the normal material the edit gave them.
    s.cube->aids.highlights = false;
    FrameAt(0.7f);
    // The earlier edit cleared the flags, so they are set again by hand to repeat the edit with
    // the highlights off.
    for (PuzzleElement* copy : s.Copies(corner)) copy->SetFlaggedForError(true);
    s.cube->ToggleNumberForPuzzleElement(corner, 4, false, false);
    FrameAt(0.8f);
    for (PuzzleElement* copy : s.Copies(corner)) EXPECT_EQ(s.TileMaterial(copy), s.Material(Face(copy)));
}

TEST_F(Flashing, FullRateLastsWhileFlashingAndEndsShortlyAfter)
{
    s.cube->highlightErrors = true;
    s.app->StepFor(2.0f);
    EXPECT_TRUE(rendering->IsRenderingFast());
    s.cube->highlightErrors = false;
    // The full rate outlives the last request a little: it still holds after 0.05 seconds and is
    // over by 0.15.
    s.app->Step(0.05f);
    EXPECT_TRUE(rendering->IsRenderingFast());
    s.app->Step(0.1f);
    EXPECT_FALSE(rendering->IsRenderingFast());
}

}  // namespace
