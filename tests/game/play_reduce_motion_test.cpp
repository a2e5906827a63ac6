// play_reduce_motion_test.cpp: with reduced motion, asked for by the setting or by the system, every turn
// the cube makes by itself is done within the frame that asks for it; without it the same turns run over
// several frames, as before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/keys/desktop_keys.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// How reduced motion is asked for, if at all.
enum class Ask { Nobody, Setting, System };

struct Playing {
    GameFolders folders;
    std::unique_ptr<PlaySession> s;
    explicit Playing(Ask ask)
    {
        if (ask == Ask::Setting) folders.WriteRaw("settings.json", "{\"reduceMotion\":true}");
        s = std::make_unique<PlaySession>(1080, 1920, [ask](host::HeadlessHost& app) {
            app.GetScene().device.prefersReducedMotion = ask == Ask::System;
        });
        EXPECT_TRUE(s->Press("NewGameButton"));
        EXPECT_TRUE(s->Press("StartPuzzleButton"));
        s->Press("InstructionsCloseButton");
        // Looking at a corner: no face is turned to the player, so every turn below has a long way to go.
        s->cube->GetNode().localRotation =
            host::AxisAngle({1, 0, 0}, 35.26f) * host::AxisAngle({0, 1, 0}, 45.0f);
        s->Step(2);
    }
};

// A cell in view away from its face's edges, on the first face that shows one.
PuzzleElement* VisibleCell(PlaySession& s)
{
    for (int face = 0; face < 6; ++face)
        for (int x = 2; x <= 6; ++x)
            for (int y = 2; y <= 6; ++y)
                if (s.Visible(s.Cell(face, x, y))) return s.Cell(face, x, y);
    ADD_FAILURE() << "no cell in view";
    return s.Cell(0, 4, 4);
}

struct TurnKind {
    const char* what;
    std::function<void(PlaySession&)> start;  // the player's action that makes the cube turn by itself
};

const std::vector<TurnKind>& TurnKinds()
{
    static const std::vector<TurnKind> kinds = {
        {"a double tap turns the cell's face forward", [](PlaySession& s) { s.DoubleTapCell(VisibleCell(s)); }},
        {"the face view turns the selected face forward",
         [](PlaySession& s) {
             s.TapCell(VisibleCell(s));
             EXPECT_TRUE(s.Press("FaceViewButton"));
         }},
        {"Shift and an arrow move the selection and turn its face forward",
         [](PlaySession& s) {
             s.TapCell(VisibleCell(s));
             EXPECT_TRUE(s.App().PressKey("Shift+ArrowRight"));
         }},
        {"an explained step turns the face it speaks of forward",
         [](PlaySession& s) { EXPECT_TRUE(s.Press("ExplainStepButton")); }},
        {"a hint turns the hinted cell forward",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("MenuButton"));
             EXPECT_TRUE(s.Press("GetAHintButton"));
         }},
        {"a restart turns the first cell forward",
         [](PlaySession& s) {
             EXPECT_TRUE(s.Press("MenuButton"));
             EXPECT_TRUE(s.Press("ResetPuzzleButton"));
             EXPECT_TRUE(s.Press("OkCancelOkButton"));
         }},
    };
    return kinds;
}

bool Same(const host::Quat& a, const host::Quat& b) { return std::abs(glm::dot(a, b)) > 0.999999f; }

// Frames after the action in which the cube still turned, over the next two seconds.
int FramesStillTurning(PlaySession& s)
{
    int turning = 0;
    host::Quat last = s.cube->GetNode().localRotation;
    for (int frame = 0; frame < 60; ++frame) {
        s.Step();
        const host::Quat now = s.cube->GetNode().localRotation;
        if (!Same(now, last)) ++turning;
        last = now;
    }
    return turning;
}

TEST(PlayReduceMotion, EveryAutomaticTurnEndsInOneStepWhenTheSettingOrTheSystemAsks)
{
    for (const TurnKind& kind : TurnKinds()) {
        for (Ask ask : {Ask::Nobody, Ask::Setting, Ask::System}) {
            SCOPED_TRACE(std::string(kind.what) + (ask == Ask::Nobody    ? ", motion as usual"
                                                   : ask == Ask::Setting ? ", reduced by the setting"
                                                                         : ", reduced by the system"));
            Playing g(ask);
            PlaySession& s = *g.s;
            const host::Quat before = s.cube->GetNode().localRotation;
            kind.start(s);
            const host::Quat right = s.cube->GetNode().localRotation;
            const int turning = FramesStillTurning(s);
            EXPECT_FALSE(s.game->IsAutoRotating());
            EXPECT_FALSE(s.Find<DesktopKeys>().Turning());
            if (ask == Ask::Nobody) {
                EXPECT_GE(turning, 2) << "the turn runs over several frames";
            } else {
                EXPECT_FALSE(Same(right, before)) << "the cube turned";
                EXPECT_EQ(turning, 0) << "and was at rest at once";
            }
        }
    }
}

// A turn in reduced motion ends where the animated one ends: the double-tapped face straight at the
// player and upright.
TEST(PlayReduceMotion, TheTurnAtOnceEndsWhereTheAnimatedOneEnds)
{
    host::Quat ends[2];
    for (Ask ask : {Ask::Nobody, Ask::Setting}) {
        Playing g(ask);
        PlaySession& s = *g.s;
        s.DoubleTapCell(s.Cell(0, 4, 4));
        s.SettleRotation();
        ends[ask == Ask::Setting] = s.cube->GetNode().localRotation;
        const host::Vec3 toCamera = glm::normalize(s.Scene().mainCamera->WorldPosition());
        EXPECT_LT(host::AngleBetween(s.WorldNormal(0), toCamera), 0.1f);
    }
    EXPECT_TRUE(std::abs(glm::dot(ends[0], ends[1])) > 0.99999f);
}

// The settings panel tells the player when the system reduces motion; the setting's button then adds the
// player's own wish, which stays when the system stops asking.
TEST(PlayReduceMotion, TheSettingsPanelSaysWhenTheSystemReducesMotion)
{
    GameFolders folders;
    PlaySession s(1080, 1920, [](host::HeadlessHost& app) { app.GetScene().device.prefersReducedMotion = true; });
    const std::string label = "MenuCanvas/SettingsPanel/ReduceMotionButton/Label";
    ASSERT_TRUE(s.Press("SettingsButton"));
    EXPECT_EQ(s.Text(label), "Reduce motion: On (system)");
    EXPECT_FALSE(s.Find<PlaySettings>().Settings().reduceMotion) << "the file keeps the player's own choice";
    ASSERT_TRUE(s.Press("ReduceMotionButton"));
    EXPECT_EQ(s.Text(label), "Reduce motion: On");
    EXPECT_TRUE(s.Find<PlaySettings>().Settings().reduceMotion);
    ASSERT_TRUE(s.Press("ReduceMotionButton"));
    EXPECT_EQ(s.Text(label), "Reduce motion: On (system)");
    s.Scene().device.prefersReducedMotion = false;
    ASSERT_TRUE(s.Press("ReduceMotionButton"));
    EXPECT_EQ(s.Text(label), "Reduce motion: On");
    ASSERT_TRUE(s.Press("ReduceMotionButton"));
    EXPECT_EQ(s.Text(label), "Reduce motion: Off");
}

}  // namespace
