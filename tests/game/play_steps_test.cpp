// play_steps_test.cpp: explained steps in the real game: the three stages on the cube, the whole puzzle
// solved by them, undo of a step, the panel clear of the cube, and the wrong-digit and complete cases.
#include <gtest/gtest.h>

#include <algorithm>

#include "cube_view/cube_aids_view.h"
#include "cube_view/cube_content.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "model/cube_houses.h"
#include "solver/house_names.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

void StartPuzzle(PlaySession& s, bool hardest)
{
    ASSERT_TRUE(s.Press("NewGameButton"));
    // From Fast Play one step left is the level with the fewest extra hints.
    if (hardest) {
        ASSERT_TRUE(s.PressClick("GameDifficultySelectionPanelv2,DIFFICULTYLEFT"));
    }
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    s.Press("InstructionsCloseButton");
    ASSERT_TRUE(s.ShownPanels().empty());
}

std::string StepPanelPath(PlaySession& s)
{
    return s.Scene().device.width >= s.Scene().device.height ? "PuzzleCanvas/StepPanel_LS" : "PuzzleCanvas/StepPanel";
}

std::string StepText(PlaySession& s) { return s.Text(StepPanelPath(s) + "/StepText"); }

FacesInView InView(PlaySession& s) { return ViewOfFaces(*s.cube, s.cube->GetNode(), *s.Scene().mainCamera); }

// Every copy of the position holds the digit as its single final entry.
void ExpectPlacedOnEveryCopy(const PlaySession& s, int position, int digit)
{
    for (int cell : cube::Houses().cellsOfPosition[position]) {
        const PuzzleElement* c = s.CellAt(cell);
        ASSERT_EQ(c->valueNodes.size(), 1u) << cell;
        EXPECT_EQ(c->valueNodes.front().value, digit) << cell;
        EXPECT_EQ(c->flag & PuzzleGrid::FLAGS::PENCIL, 0) << cell;
    }
}

// The pencil marks of a position as a mask, from its first copy; every copy must agree.
uint16_t MarksOf(const PlaySession& s, int position)
{
    uint16_t first = 0;
    bool seen = false;
    for (int cell : cube::Houses().cellsOfPosition[position]) {
        const PuzzleElement* c = s.CellAt(cell);
        uint16_t m = 0;
        if (c->flag & PuzzleGrid::FLAGS::PENCIL)
            for (const auto& v : c->valueNodes) m |= puzzle::DigitBit(v.value);
        if (seen) {
            EXPECT_EQ(m, first) << "copies disagree at cell " << cell;
        }
        first = m;
        seen = true;
    }
    return first;
}

TEST(PlaySteps, ThreeStagesTintTurnMarkAndEnterTheStepAsOneUndoableEdit)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, false);
    const CubeContent start = CaptureCubeContent(*s.cube);
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    ASSERT_TRUE(s.Active(StepPanelPath(s)));
    const puzzle::Step* step = s.Find<ExplainedSteps>().ExplainedStep();
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->Places());  // a fresh puzzle always has a single
    const puzzle::Step copy = *step;

    // Stage 1: the technique and its house named, the house tinted, its face turned to the player and
    // named by where it now stands.
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStage(), StepStage::Look);
    const auto& marks = s.cube->AidsView().StepMarks();
    for (int p : puzzle::CubeTable().houses[copy.houses.front()].cells) EXPECT_NE(marks[p], CubeAidsView::kStepNone);
    const int cell = puzzle::HouseCentreCell(copy.houses.front());
    const PuzzleElement* tile = s.CellAt(cell);
    const host::MeshRenderer* renderer = tile->elementBackground->Get<host::MeshRenderer>();
    EXPECT_EQ(renderer->material, s.cube->AidsView().StepMaterial(CubeAidsView::kStepHouse, tile->side, tile->isHint()))
        << "the house's tiles are tinted";
    s.SettleRotation();
    const int face = puzzle::LabelOfHouse(copy.houses.front()).face;
    EXPECT_LT(s.WorldNormal(face).z, -0.99f) << "the house's face looks at the camera";
    s.Step();
    const FacesInView view = InView(s);
    EXPECT_EQ(view.words[face], "the face in front");
    const std::string look = StepText(s);
    EXPECT_NE(look.find(puzzle::HouseName(copy.houses.front(), view.words)), std::string::npos) << look;
    EXPECT_EQ(look.find("front face"), std::string::npos) << "no home names while the cube is turned: " << look;

    // Stage 2: the cell that makes the step marked, the reason told.
    ASSERT_TRUE(s.Press("StepNextButton"));
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStage(), StepStage::Why);
    EXPECT_EQ(s.cube->AidsView().StepMarks()[copy.cells.front()], CubeAidsView::kStepCell);
    EXPECT_NE(StepText(s), look);
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == start) << "nothing is entered before the third stage";

    // Stage 3: the digit on every copy, the result marked, one step of the undo history.
    ASSERT_TRUE(s.Press("StepNextButton"));
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStage(), StepStage::Result);
    ExpectPlacedOnEveryCopy(s, copy.placeCell, copy.placeDigit);
    EXPECT_EQ(s.cube->AidsView().StepMarks()[copy.placeCell], CubeAidsView::kStepResult);
    EXPECT_EQ(StepText(s), std::to_string(copy.placeDigit) + (copy.technique == puzzle::Technique::FullHouse
                                                                 ? " goes in the last empty cell."
                                                                 : " goes here."));
    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == start) << "undo takes the step back";
    EXPECT_FALSE(s.Active(StepPanelPath(s))) << "a changed cube closes the explanation";
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
    for (uint8_t m : s.cube->AidsView().StepMarks()) ASSERT_EQ(m, CubeAidsView::kStepNone);

    // The menu's entry opens the same explanation; the close button ends it and its marks.
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("ExplainStepMenuButton"));
    ASSERT_NE(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
    EXPECT_EQ(StepText(s), look);
    // Pressed again while a step shows, the explain button goes on to the next stage.
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStage(), StepStage::Why);
    ASSERT_TRUE(s.Press("StepCloseButton"));
    EXPECT_FALSE(s.Active(StepPanelPath(s)));
    EXPECT_EQ(renderer->material == s.cube->AidsView().StepMaterial(CubeAidsView::kStepHouse, tile->side, tile->isHint()),
              false);

    // Leaving for the main menu ends an explanation too: a continued game starts without it.
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    ASSERT_TRUE(s.Active(StepPanelPath(s)));
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    EXPECT_FALSE(s.Active(StepPanelPath(s)));
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
}

// The hardest level's first library puzzle needs eliminations; tapping through the panel alone solves it,
// every placed digit and every removed mark agreeing with the solution, and ends in the congratulation.
TEST(PlaySteps, TappingThroughThePanelSolvesAWholePuzzle)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, true);
    int placements = 0, eliminations = 0, markedDigits = 0;
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    for (int guard = 0; guard < 2000 && !s.Shown("MessageBoxPanel"); ++guard) {
        const puzzle::Step* step = s.Find<ExplainedSteps>().ExplainedStep();
        ASSERT_NE(step, nullptr) << StepText(s);
        const puzzle::Step copy = *step;
        ASSERT_TRUE(s.Press("StepNextButton"));
        // The second stage: the step's digits stand out among the pencil marks of its cells.
        for (int p : copy.cells) {
            for (int cell : cube::Houses().cellsOfPosition[p]) {
                const PuzzleElement* c = s.CellAt(cell);
                if ((c->flag & PuzzleGrid::FLAGS::PENCIL) == 0) continue;
                for (const auto& v : c->valueNodes) {
                    if (!(copy.digits & puzzle::DigitBit(v.value))) continue;
                    ++markedDigits;
                    EXPECT_EQ(v.numberObj->Get<host::MeshRenderer>()->material, s.cube->AidsView().PencilHighlightMaterial());
                }
            }
        }
        ASSERT_TRUE(s.Press("StepNextButton"));
        if (copy.Places()) {
            ++placements;
            ExpectPlacedOnEveryCopy(s, copy.placeCell, copy.placeDigit);
            EXPECT_EQ(s.CellAt(cube::Houses().cellsOfPosition[copy.placeCell].front())->solvedValue, copy.placeDigit);
        } else {
            ++eliminations;
            for (const puzzle::Elimination& e : copy.eliminations) {
                const uint16_t marks = MarksOf(s, e.cell);
                EXPECT_EQ(marks & e.digits, 0) << "removed marks are gone";
                const int solution = s.CellAt(cube::Houses().cellsOfPosition[e.cell].front())->solvedValue;
                EXPECT_NE(marks & puzzle::DigitBit(solution), 0) << "the solution stays among the marks";
            }
        }
        if (s.Shown("MessageBoxPanel")) break;
        ASSERT_TRUE(s.Press("StepNextButton")) << guard << " " << StepText(s) << " " << s.ShownPanels().front();  // the next step
    }
    ASSERT_TRUE(s.Shown("MessageBoxPanel"));
    EXPECT_NE(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText").find("Congratulations"), std::string::npos);
    EXPECT_TRUE(s.cube->IsPuzzleComplete());
    EXPECT_GT(placements, 0);
    EXPECT_GT(eliminations, 0) << "the puzzle should have needed an eliminating step";
    EXPECT_GT(markedDigits, 0) << "steps on noted cells should have shown their digits";
}

// While the panel shows, the cube keeps its size and no tile of the face turned to the player lies under the
// panel, upright, sideways and square.
TEST(PlaySteps, PanelNeverCoversTheTurnedFace)
{
    for (auto [w, h] : std::vector<std::pair<int, int>>{
             {1080, 1920}, {1170, 2532}, {1536, 2048}, {1920, 1080}, {1280, 800}, {2048, 1536}, {1080, 1080}, {2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameFolders folders;
        PlaySession s(w, h);
        StartPuzzle(s, false);
        const float fieldOfView = s.Scene().mainCamera->Get<host::Camera>()->fieldOfView;
        ASSERT_TRUE(s.Press("ExplainStepButton"));
        s.SettleRotation();
        s.Step(3);
        // Upright screens and sideways ones from 21:9 have room beside the face; on a squarer screen the
        // panel takes its least width (two finger-sized buttons side by side) and the cube shrinks just enough.
        const float shown = s.Scene().mainCamera->Get<host::Camera>()->fieldOfView;
        if (h > w || w * 9 >= h * 21) {
            EXPECT_NEAR(shown, fieldOfView, 0.01f) << "the cube kept its size";
        } else {
            EXPECT_GE(shown, fieldOfView - 0.01f);
        }
        const host::Rect panel = host::ScreenRectOf(*s.Node(StepPanelPath(s)));
        const int face = puzzle::LabelOfHouse(s.Find<ExplainedSteps>().ExplainedStep()->houses.front()).face;
        int seen = 0;
        for (int i = face * 81; i < face * 81 + 81; ++i) {
            const PuzzleElement* c = s.CellAt(i);
            ASSERT_TRUE(s.Visible(c)) << "cell " << i << " of the turned face";
            ++seen;
            // The whole tile, not only its middle: its corners lie half a unit from the centre.
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f}) {
                    const host::Vec3 corner = c->elementBackground->WorldPosition() +
                                              host::Vec3(dx, dy, 0.0f);  // the face looks along the view axis
                    const host::Vec2 p = s.App().ScreenPointOf(corner);
                    EXPECT_FALSE(p.x > panel.x && p.x < panel.x + panel.width && p.y > panel.y &&
                                 p.y < panel.y + panel.height)
                        << "cell " << i << " lies under the panel";
                }
        }
        EXPECT_EQ(seen, 81);
        // The text and both buttons inside the panel, the buttons side by side without touching.
        const auto inside = [&](const host::Rect& r) {
            return r.x >= panel.x - 0.5f && r.y >= panel.y - 0.5f && r.x + r.width <= panel.x + panel.width + 0.5f &&
                   r.y + r.height <= panel.y + panel.height + 0.5f;
        };
        const host::Rect close = host::ScreenRectOf(*s.Node(StepPanelPath(s) + "/StepCloseButton"));
        const host::Rect next = host::ScreenRectOf(*s.Node(StepPanelPath(s) + "/StepNextButton"));
        EXPECT_TRUE(inside(close));
        EXPECT_TRUE(inside(next));
        EXPECT_TRUE(inside(host::ScreenRectOf(*s.Node(StepPanelPath(s) + "/StepText"))));
        EXPECT_LT(close.x + close.width, next.x) << "the buttons touch";
    }
}

TEST(PlaySteps, AWrongDigitIsToldAndTheMistakesCheckOffered)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, false);
    PuzzleElement* open = nullptr;
    for (int i = 0; i < 486 && open == nullptr; ++i)
        if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) open = s.CellAt(i);
    ASSERT_NE(open, nullptr);
    s.Enter(open, open->solvedValue % 9 + 1);
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    EXPECT_EQ(StepText(s), "A digit on the cube is wrong.");
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
    EXPECT_FALSE(s.Active(StepPanelPath(s) + "/StepNextButton"));
    ASSERT_TRUE(s.Press("StepMistakesButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"ErrorCountPanel"});
    EXPECT_EQ(s.Text("MenuCanvas/ErrorCountPanel/ErrorCountMessageText"), "You have 1 mistake in the puzzle.");
    EXPECT_FALSE(s.Active(StepPanelPath(s)));
}

TEST(PlaySteps, PencilMarksThatLeaveOutTheDigitAreNotTrusted)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, false);
    // Every open cell noted with one wrong digit only: steps must still come from the digits alone.
    s.game->OnTogglePencilMode();
    for (int i = 0; i < 486; ++i) {
        PuzzleElement* c = s.CellAt(i);
        if (c->isEmpty()) s.cube->ToggleNumberForPuzzleElement(c, c->solvedValue % 9 + 1, true, true);
    }
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    const puzzle::Step* step = s.Find<ExplainedSteps>().ExplainedStep();
    ASSERT_NE(step, nullptr) << StepText(s);
    ASSERT_TRUE(step->Places());
    EXPECT_EQ(s.CellAt(cube::Houses().cellsOfPosition[step->placeCell].front())->solvedValue, step->placeDigit);
}

TEST(PlaySteps, ACompleteCubeIsSaidToBeComplete)
{
    GameFolders folders;
    SerializablePuzzleGameData record;
    record.currentPuzzle = 0;
    record.isPuzzleComplete = false;
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[0], {});
    folders.WriteRecord(record);
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.Press("InstructionsCloseButton");
    ASSERT_TRUE(s.ShownPanels().empty());
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    EXPECT_EQ(StepText(s), "The cube is complete.");
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
    EXPECT_FALSE(s.Active(StepPanelPath(s) + "/StepNextButton"));
    EXPECT_FALSE(s.Active(StepPanelPath(s) + "/StepMistakesButton"));
}

}  // namespace
