// play_steps_test.cpp: explained steps in the real game: the three stages on the cube, the whole puzzle
// solved by them, undo of a step, the panel clear of the cube, and the wrong-digit and complete cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cube_view/cube_aids_view.h"
#include "cube_view/cube_content.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "model/cube_houses.h"
#include "solver/house_names.h"
#include "solver/step_words.h"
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
    // The names agree with the screen (origin bottom left): the face on the right has its centre right of the
    // front's, and so on.
    const host::Vec2 front = s.ScreenPointOf(s.Cell(face, 4, 4));
    for (int f = 0; f < 6; ++f) {
        const host::Vec2 p = s.ScreenPointOf(s.Cell(f, 4, 4));
        const std::string& w = view.words[f];
        EXPECT_TRUE(w == "the face on the right"  ? p.x > front.x + 50
                    : w == "the face on the left" ? p.x < front.x - 50
                    : w == "the face on top"      ? p.y > front.y + 50
                    : w == "the face underneath"  ? p.y < front.y - 50
                                                  : true)
            << w << " at " << p.x << ", " << p.y << "; the front's centre at " << front.x << ", " << front.y;
    }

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
// every placed digit and every removed mark agreeing with the solution, and ends in the congratulation. The
// player keeps notes on two faces: there a removal takes out the named marks, elsewhere it strikes the
// digits through and writes no marks, and is not offered again.
TEST(PlaySteps, TappingThroughThePanelSolvesAWholePuzzle)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, true);
    int placements = 0, eliminations = 0, markedDigits = 0, hiddenReasonsTold = 0, struckRemovals = 0;
    // The player keeps notes on two faces and none elsewhere: their candidates, the solution among them.
    {
        const auto candidates = puzzle::Candidates(puzzle::CubeTable(), ReadCubeForSteps(*s.cube).board);
        for (int p = 0; p < cube::kPositions; ++p) {
            PuzzleElement* cell = s.CellAt(cube::Houses().cellsOfPosition[p].front());
            if (cell->side > 1 || !cell->isEmpty()) continue;
            for (int d = 1; d <= 9; ++d)
                if (candidates[p] & puzzle::DigitBit(d)) s.cube->ToggleNumberForPuzzleElement(cell, d, true, true);
        }
    }
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    for (int guard = 0; guard < 2000 && !s.Shown("MessageBoxPanel"); ++guard) {
        const puzzle::Step* step = s.Find<ExplainedSteps>().ExplainedStep();
        ASSERT_NE(step, nullptr) << StepText(s);
        const puzzle::Step copy = *step;
        ASSERT_TRUE(s.Press("StepNextButton"));
        // The second stage: the reasons tinted, and those on no face in sight told by the face they are on.
        s.Step();
        const FacesInView view = InView(s);
        const std::string why = StepText(s);
        for (int p : copy.reasons) {
            EXPECT_EQ(s.cube->AidsView().StepMarks()[p], CubeAidsView::kStepReason);
            const int cell = cube::Houses().cellsOfPosition[p].front();
            const PuzzleElement* tile = s.CellAt(cell);
            EXPECT_EQ(tile->elementBackground->Get<host::MeshRenderer>()->material,
                      s.cube->AidsView().StepMaterial(CubeAidsView::kStepReason, tile->side, tile->isHint()));
            bool seen = false;
            for (int c : cube::Houses().cellsOfPosition[p]) seen = seen || view.inSight[cube::DecodeCell(c).face];
            if (!seen) {
                ++hiddenReasonsTold;
                EXPECT_NE(why.find("Out of sight"), std::string::npos) << why;
                EXPECT_NE(why.find(view.words[cube::DecodeCell(cell).face]), std::string::npos) << why;
            }
        }
        // The step's digits stand out among the pencil marks of its cells.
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
        const CubeContent beforeResult = CaptureCubeContent(*s.cube);
        std::array<uint16_t, cube::kPositions> marksBefore{};
        for (int p = 0; p < cube::kPositions; ++p) marksBefore[p] = MarksOf(s, p);
        ASSERT_TRUE(s.Press("StepNextButton"));
        if (copy.Places()) {
            ++placements;
            ExpectPlacedOnEveryCopy(s, copy.placeCell, copy.placeDigit);
            EXPECT_EQ(s.CellAt(cube::Houses().cellsOfPosition[copy.placeCell].front())->solvedValue, copy.placeDigit);
        } else {
            ++eliminations;
            // Noted cells lose just the named digits, unnoted ones show them struck through and stay unnoted,
            // and no other cell changes.
            const CubeContent afterResult = CaptureCubeContent(*s.cube);
            std::array<uint16_t, cube::kPositions> removed{};
            for (const puzzle::Elimination& e : copy.eliminations) removed[e.cell] = e.digits;
            bool struck = false;
            for (int p = 0; p < cube::kPositions; ++p) {
                if (removed[p] == 0) {
                    EXPECT_TRUE(afterResult.positions[p] == beforeResult.positions[p]) << "an unnamed cell changed: " << p;
                    EXPECT_EQ(s.cube->AidsView().StepStruck()[p], 0);
                    continue;
                }
                const uint16_t marks = MarksOf(s, p);
                const int solution = s.CellAt(cube::Houses().cellsOfPosition[p].front())->solvedValue;
                EXPECT_EQ(removed[p] & puzzle::DigitBit(solution), 0) << "a step never removes the cell's digit";
                if (marksBefore[p] != 0) {
                    EXPECT_EQ(marks, marksBefore[p] & ~removed[p]) << "only the named marks go";
                    EXPECT_NE(marks & puzzle::DigitBit(solution), 0) << "the solution stays among the marks";
                    EXPECT_EQ(s.cube->AidsView().StepStruck()[p], 0);
                } else {
                    EXPECT_EQ(marks, 0) << "a cell without notes is not filled with marks";
                    EXPECT_EQ(s.cube->AidsView().StepStruck()[p], removed[p]) << "the digits that go are struck through";
                    struck = true;
                }
            }
            if (struck) {
                ++struckRemovals;
                EXPECT_FALSE(s.cube->AidsView().StruckGlyphs().empty());
                EXPECT_NE(StepText(s).find("struck through"), std::string::npos) << StepText(s);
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
    EXPECT_GT(hiddenReasonsTold, 0) << "some single should have had a reason on a face out of sight";
    EXPECT_GT(struckRemovals, 0) << "some removal should have fallen in cells without notes";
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

// For a step of every technique with one of its marked cells (a single's reason, a pattern's cell) on the
// back face while only the front face is in sight: the cell is marked at the second stage and the panel
// names the face it stands on, by what the player sees.
TEST(PlaySteps, EveryTechniquesMarksOutOfSightAreToldWhereTheyStand)
{
    const auto position = [](int face, int x, int y) { return cube::Houses().position[cube::CellIndex(face, x, y)]; };
    FacesInView view;
    view.inSight = {true, false, false, false, false, false};
    view.words[2] = "the face at the back";
    const int hidden = position(2, 4, 4);
    for (int t = 0; t < puzzle::kTechniqueCount; ++t) {
        puzzle::Step step;
        step.technique = static_cast<puzzle::Technique>(t);
        SCOPED_TRACE(puzzle::StepTechniqueName(step.technique));
        step.houses = {0};
        step.cells = {position(0, 4, 4), position(0, 5, 5), position(0, 3, 3)};
        step.cellDigits = {3, 5, 6};
        step.digits = 4;
        const bool single = t <= static_cast<int>(puzzle::Technique::NakedSingle);
        if (single) {
            step.cells.resize(1);
            step.placeCell = step.cells.front();
            step.placeDigit = 7;
            step.reasons = {hidden};
        } else {
            step.cells.push_back(hidden);
            step.eliminations = {{position(0, 1, 1), 4}};
        }
        const auto marks = StepMarksFor(step, StepStage::Why);
        EXPECT_NE(marks[hidden], CubeAidsView::kStepNone);
        if (single) {
            EXPECT_EQ(marks[hidden], CubeAidsView::kStepReason);
        }
        EXPECT_EQ(OutOfSightText(step, StepStage::Why, view),
                  "Out of sight: a mark on the face at the back.");
        view.inSight[2] = true;
        EXPECT_EQ(OutOfSightText(step, StepStage::Why, view), "") << "nothing to tell when it can be seen";
        view.inSight[2] = false;
    }
}

// Marks that leave out a cell's digit are read as no marks, and the step says so.
TEST(PlaySteps, NotesThatLeaveOutADigitAreToldAsNotComplete)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, false);
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    const puzzle::Step* step = s.Find<ExplainedSteps>().ExplainedStep();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(StepText(s).find("not complete"), std::string::npos) << "no notice without notes";
    const puzzle::Step first = *step;
    ASSERT_TRUE(s.Press("StepCloseButton"));
    // One wrong mark on the cell the step fills.
    PuzzleElement* cell = s.CellAt(cube::Houses().cellsOfPosition[first.placeCell].front());
    s.cube->ToggleNumberForPuzzleElement(cell, cell->solvedValue % 9 + 1, true, true);
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    step = s.Find<ExplainedSteps>().ExplainedStep();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->placeCell, first.placeCell) << "the marks are not trusted, so the step is the same";
    EXPECT_NE(StepText(s).find("Your notes for one of these cells are not complete"), std::string::npos) << StepText(s);
    ASSERT_TRUE(s.Press("StepNextButton"));
    EXPECT_NE(StepText(s).find("not complete"), std::string::npos) << StepText(s);
}

// A removal takes out of the player's marks only the digits it names; a cell without marks gets none, the
// removal is remembered for the next reading of the cube instead, and no other cell is touched.
TEST(PlaySteps, ARemovalLeavesThePlayersOtherMarksAlone)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s, false);
    const CubeReading reading = ReadCubeForSteps(*s.cube);
    const auto candidates = puzzle::Candidates(puzzle::CubeTable(), reading.board);
    // Three open positions: one the player noted with a few digits (the solution among them), one noted
    // without its solution (marks the step does not trust), one unnoted that has more than one candidate.
    std::vector<int> open;
    for (int p = 0; p < cube::kPositions && open.size() < 3; ++p)
        if (s.CellAt(cube::Houses().cellsOfPosition[p].front())->isEmpty() &&
            (open.size() < 2 || puzzle::CountDigits(candidates[p]) > 1))
            open.push_back(p);
    ASSERT_EQ(open.size(), 3u);
    PuzzleElement* noted = s.CellAt(cube::Houses().cellsOfPosition[open[0]].front());
    const int solution = noted->solvedValue;
    const int a = solution % 9 + 1, b = a % 9 + 1;
    for (int d : {solution, a, b}) s.cube->ToggleNumberForPuzzleElement(noted, d, true, true);
    PuzzleElement* doubtful = s.CellAt(cube::Houses().cellsOfPosition[open[1]].front());
    const int c = doubtful->solvedValue % 9 + 1, e = c % 9 + 1;
    for (int d : {c, e}) s.cube->ToggleNumberForPuzzleElement(doubtful, d, true, true);
    const CubeContent before = CaptureCubeContent(*s.cube);
    puzzle::Step step;
    step.technique = puzzle::Technique::NakedPair;
    const PuzzleElement* plain = s.CellAt(cube::Houses().cellsOfPosition[open[2]].front());
    // A candidate of the unnoted cell that is not its digit.
    int gone = 0;
    for (int d = 1; d <= 9 && gone == 0; ++d)
        if (d != plain->solvedValue && (candidates[open[2]] & puzzle::DigitBit(d))) gone = d;
    ASSERT_NE(gone, 0);
    step.eliminations = {{open[0], puzzle::DigitBit(a)}, {open[1], puzzle::DigitBit(c)}, {open[2], puzzle::DigitBit(gone)}};
    EXPECT_EQ(StruckWithoutMarks(*s.cube, step)[open[2]], puzzle::DigitBit(gone));
    EXPECT_EQ(StruckWithoutMarks(*s.cube, step)[open[0]], 0);
    RuledOut ruledOut{};
    EnterStepResult(*s.cube, step, ruledOut);
    EXPECT_EQ(MarksOf(s, open[0]), puzzle::DigitBit(solution) | puzzle::DigitBit(b)) << "only the named digit goes";
    EXPECT_EQ(MarksOf(s, open[1]), puzzle::DigitBit(e)) << "marks it does not trust are not filled up either";
    EXPECT_EQ(MarksOf(s, open[2]), 0) << "a cell without marks is not filled with them";
    const CubeContent after = CaptureCubeContent(*s.cube);
    for (int p = 0; p < cube::kPositions; ++p)
        if (p != open[0] && p != open[1] && p != open[2]) {
            EXPECT_TRUE(after.positions[p] == before.positions[p]) << p;
        }
    // Read again with what was ruled out, the unnoted cell has lost the digit; read without, it has not.
    EXPECT_EQ(ruledOut[open[2]], puzzle::DigitBit(gone));
    const CubeReading again = ReadCubeForSteps(*s.cube, &ruledOut);
    EXPECT_EQ(again.board.notes[open[2]], candidates[open[2]] & ~puzzle::DigitBit(gone));
    EXPECT_EQ(ReadCubeForSteps(*s.cube).board.notes[open[2]], 0);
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
