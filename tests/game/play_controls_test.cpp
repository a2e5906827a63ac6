// play_controls_test.cpp: hints, the restart dialog, double taps, drags and keys on the cube.
#include <gtest/gtest.h>

#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

const host::Vec3 kTowardCamera{0, 0, -1};

SerializablePuzzleGameData Saved(const GameFolders& folders, const std::vector<int>& open)
{
    SerializablePuzzleGameData record;
    record.currentPuzzle = 0;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[0], open);
    return record;
}

// Open cells of library puzzle 0 on several faces.
std::vector<int> SomeOpenCells(const GameFolders& folders)
{
    std::vector<int> open;
    const std::string& p = folders.Puzzles()[0];
    for (int i = 0; i < 486; i += 7) {
        if (p[size_t(i)] <= '9') open.push_back(i);
    }
    return open;
}

int IncorrectCells(const PlaySession& s)
{
    int n = 0;
    for (int i = 0; i < 486; ++i) n += s.CellAt(i)->IsCorrect() ? 0 : 1;
    return n;
}

// The face looks straight at the camera and stands upright (its table axis along the world's x).
void ExpectFacingUpright(const PlaySession& s, int face)
{
    EXPECT_GT(glm::dot(s.WorldNormal(face), kTowardCamera), 0.9999f) << "face " << face;
    const host::Vec3 local = face == 1 || face == 3 ? host::Vec3(0, 0, 1) : host::Vec3(1, 0, 0);
    const host::Vec3 world = face == 2 || face == 3 ? host::Vec3(-1, 0, 0) : host::Vec3(1, 0, 0);
    EXPECT_GT(glm::dot(s.cube->GetNode().TransformVector(local), world), 0.9999f) << "face " << face;
}

TEST(PlayControls, HintFillsOneCellTurnsToItAndUpdatesTheTitle)
{
    GameFolders folders;
    folders.WriteRecord(Saved(folders, SomeOpenCells(folders)));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    const int before = IncorrectCells(s);
    const std::string title = s.Title();
    ASSERT_TRUE(s.Press("MenuButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"InGameMenuPanel"});
    ASSERT_TRUE(s.Press("GetAHintButton"));
    EXPECT_TRUE(s.ShownPanels().empty());
    PuzzleElement* hinted = s.cube->selectedElement;
    ASSERT_NE(hinted, nullptr);
    EXPECT_TRUE(hinted->IsCorrect());
    EXPECT_FALSE(hinted->isHint()) << "a hinted cell stays editable";
    EXPECT_LT(IncorrectCells(s), before);
    EXPECT_NE(s.Title(), title);
    s.SettleRotation();
    ExpectFacingUpright(s, hinted->side);
}

TEST(PlayControls, HintOnAnAllCorrectCubeChangesNothing)
{
    GameFolders folders;
    folders.WriteRecord(Saved(folders, {}));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    const std::string cube = s.cube->CreatePuzzleSaveGameString();
    const host::Quat orientation = s.cube->GetNode().localRotation;
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("GetAHintButton"));
    EXPECT_FALSE(s.game->IsAutoRotating());
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), cube);
    EXPECT_EQ(s.cube->GetNode().localRotation, orientation);
    EXPECT_EQ(s.Title(), "Hexalume- #1\n100.0% complete");
}

TEST(PlayControls, RestartAsksFirstCancelKeepsEverythingOkClearsTheEntries)
{
    GameFolders folders;
    folders.WriteRecord(Saved(folders, {}));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    const std::string cube = s.cube->CreatePuzzleSaveGameString();
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("ResetPuzzleButton"));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"OkCancelDialogPanel"});
    EXPECT_EQ(s.Text("MenuCanvas/OkCancelDialogPanel/OkCancelDialogMessageText"),
              "You will lose all of your progress if you restart the puzzle. Do you wish to continue?");
    ASSERT_TRUE(s.Press("OkCancelCancelButton"));
    EXPECT_TRUE(s.ShownPanels().empty());
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), cube);

    // Turn the cube away first, so the restart's turn back to face 0 has work to do.
    s.Drag({540, 960}, {300, 0});
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("ResetPuzzleButton"));
    ASSERT_TRUE(s.Press("OkCancelOkButton"));
    EXPECT_TRUE(s.ShownPanels().empty());
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), folders.Puzzles()[0]);
    EXPECT_EQ(s.cube->selectedElement, s.Cell(0, 0, 0));
    EXPECT_TRUE(s.game->IsAutoRotating());
    EXPECT_GT(s.SettleRotation(), 5);
    ExpectFacingUpright(s, 0);
    const int filled = 486 - s.cube->GetEmptySpaces();
    char title[64];
    std::snprintf(title, sizeof title, "Hexalume- #1\n%.1f%% complete", double(float(filled) / 486.0f * 100.0f));
    EXPECT_EQ(s.Title(), title);
}

// A double tap on a cell of a face seen at an angle selects it and turns its face to the camera, upright,
// over several fixed steps.
TEST(PlayControls, DoubleTapTurnsTheCellsFaceToTheCamera)
{
    for (int face : {3, 4}) {
        SCOPED_TRACE(face);
        GameFolders folders;
        PlaySession s;
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        PuzzleElement* cell = s.Cell(face, 4, 4);
        ASSERT_TRUE(s.Visible(cell));
        EXPECT_LT(glm::dot(s.WorldNormal(face), kTowardCamera), 0.8f);
        s.TapCell(cell);
        EXPECT_EQ(s.cube->selectedElement, cell);
        EXPECT_FALSE(s.game->IsAutoRotating()) << "a single tap only selects";
        s.DoubleTapCell(cell);
        EXPECT_EQ(s.cube->selectedElement, cell);
        const int frames = s.SettleRotation();
        EXPECT_GT(frames, 5);
        EXPECT_LT(frames, 200);
        ExpectFacingUpright(s, face);
        // Once it faces the camera upright, another double tap has nothing left to turn.
        const host::Quat settled = s.cube->GetNode().localRotation;
        s.DoubleTapCell(cell);
        EXPECT_LE(s.SettleRotation(), 1);
        EXPECT_LT(glm::degrees(glm::angle(s.cube->GetNode().localRotation * glm::inverse(settled))), 0.01f);
    }
}

TEST(PlayControls, DragTurnsTheCubeAQuarterDegreePerPixelAndSelectsNothing)
{
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    PuzzleElement* selected = s.cube->selectedElement;
    const host::Vec3 before = s.WorldNormal(0);
    const host::Quat start = s.cube->GetNode().localRotation;
    s.Drag({400, 960}, {200, 0});
    const host::Quat turn = s.cube->GetNode().localRotation * glm::inverse(start);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 50.0f, 0.05f);
    EXPECT_GT(glm::dot(glm::axis(turn), host::Vec3(0, -1, 0)), 0.9999f) << "a sideways drag turns about the vertical";
    EXPECT_GT(s.WorldNormal(0).x, before.x) << "the near face follows the pointer to the right";
    EXPECT_EQ(s.cube->selectedElement, selected);

    // A press that moves no farther than the dead zone is a tap: it turns nothing and selects.
    const host::Quat orientation = s.cube->GetNode().localRotation;
    PuzzleElement* target = nullptr;
    for (int i = 0; i < 486 && target == nullptr; ++i) {
        if (s.Visible(s.CellAt(i)) && s.CellAt(i) != selected) target = s.CellAt(i);
    }
    ASSERT_NE(target, nullptr);
    s.Drag(s.ScreenPointOf(target), {6, 8}, 2);
    EXPECT_EQ(s.cube->GetNode().localRotation, orientation);
    EXPECT_EQ(s.cube->selectedElement, target);
}

TEST(PlayControls, KeysTurnOneStepPerFramePastTheDeadZone)
{
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    struct Case {
        const char* axis;
        float value;
        float degreesOver10Frames;
    };
    for (const Case& c : {Case{"Horizontal", 0.1f, 0}, Case{"Horizontal", -0.1f, 0}, Case{"Horizontal", 0.11f, 10},
                          Case{"Vertical", -1.0f, 10}}) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
        const host::Quat before = s.cube->GetNode().localRotation;
        s.App().SetAxis(c.axis, c.value);
        s.Step(10);
        s.App().SetAxis(c.axis, 0);
        const host::Quat turn = s.cube->GetNode().localRotation * glm::inverse(before);
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), c.degreesOver10Frames, 0.05f);
    }
}

}  // namespace

namespace {

// A face pointing exactly away from the camera gives the first stage no axis of its own; the turn must still
// finish. The cube stands unturned at the main menu, so face 2 looks exactly away.
TEST(PlayControls, TurnTowardAFacePointingExactlyAwayCompletes)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        GameFolders folders;
        PlaySession s;
        ASSERT_EQ(s.WorldNormal(2), host::Vec3(0, 0, 1));
        int calls = 1;
        while (!s.game->RotateElementToFaceUser(s.Cell(2, 4, 4), full) && calls < 200) {
            s.Step();
            ++calls;
        }
        EXPECT_EQ(calls == 1, full);
        EXPECT_LT(calls, 200);
        ExpectFacingUpright(s, 2);
    }
}

}  // namespace

namespace {

// A hint runs no completion check: the message waits for the next digit, even one pressed on a given cell;
// the clear button never brings it.
TEST(PlayControls, HintOnTheLastCellLeavesTheCongratulationToTheNextDigit)
{
    GameFolders folders;
    const std::string& puzzle = folders.Puzzles()[0];
    int open = -1, given = -1;
    for (int i = 0; i < 81; ++i) {
        if (puzzle[size_t(i)] <= '9' && open < 0) open = i;
        if (puzzle[size_t(i)] >= 'A' && given < 0) given = i;
    }
    folders.WriteRecord(Saved(folders, {open}));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("GetAHintButton"));
    s.SettleRotation();
    EXPECT_EQ(s.cube->GetEmptySpaces(), 0);
    EXPECT_TRUE(s.ShownPanels().empty());

    PuzzleElement* hintCell = s.CellAt(given);
    ASSERT_TRUE(s.Visible(hintCell));
    s.Enter(hintCell, 0);
    EXPECT_TRUE(s.ShownPanels().empty());
    s.Enter(hintCell, hintCell->solvedValue % 9 + 1);
    EXPECT_EQ(hintCell->valueNodes.size(), 1u);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), "Congratulations, you have completed the puzzle!");
}

}  // namespace

namespace {

// Each face in turn, reached by drags and a double tap as a player would, ends up facing the camera upright.
TEST(PlayControls, EveryFaceComesToTheFrontUpright)
{
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    for (int face : {1, 5, 2, 4, 0, 3}) {
        SCOPED_TRACE(face);
        s.BringFaceToFront(face);
        ExpectFacingUpright(s, face);
    }
}

}  // namespace

namespace {

// The quick "digit, next cell" rhythm: a press on a canvas button is the button's, never half of a double
// tap on the cube, and a drag that begins on a button turns nothing.
TEST(PlayControls, PressesOnButtonsAreNotCubeTaps)
{
    constexpr double kFrame = 1.0 / 30.0;  // a scripted tap ends two frames after it begins
    struct Case {
        const char* name;
        bool tapFirstCellFirst;  // cell, digit, next cell; otherwise digit, next cell
        double secondsAfterDigit;
    };
    for (const Case& c : {Case{"digit, cell 150 ms later", false, 0.15}, Case{"digit, cell 250 ms later", false, 0.25},
                          Case{"digit, cell 450 ms later", false, 0.45},
                          Case{"cell, digit, next cell within half a second", true, 0.15}}) {
        SCOPED_TRACE(c.name);
        GameFolders folders;
        PlaySession s;
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        // The next cell lies on a face seen at an angle, so that a double tap on it would turn the cube.
        PuzzleElement* next = s.Cell(3, 4, 4);
        ASSERT_TRUE(s.Visible(next));
        ASSERT_LT(glm::dot(s.WorldNormal(3), kTowardCamera), 0.8f);
        if (c.tapFirstCellFirst) {
            PuzzleElement* first = s.Cell(3, 4, 3);
            ASSERT_TRUE(s.Visible(first));
            s.TapCell(first);
            ASSERT_EQ(s.cube->selectedElement, first);
        } else {
            s.App().AdvanceRealtime(1.0);  // a while after the last tap, as in play
        }
        const host::Quat orientation = s.cube->GetNode().localRotation;
        ASSERT_TRUE(s.Press("NumberButton7"));
        s.App().AdvanceRealtime(c.secondsAfterDigit - 2 * kFrame);
        s.App().Tap(s.ScreenPointOf(next));
        EXPECT_EQ(s.cube->selectedElement, next);
        EXPECT_FALSE(s.game->IsAutoRotating()) << "the tap on the cell counted as the second tap of a double tap";
        s.Step(30);
        EXPECT_EQ(s.cube->GetNode().localRotation, orientation);
    }

    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    const host::Quat orientation = s.cube->GetNode().localRotation;
    const host::Vec2 button = host::ScreenRectOf(*s.Node("PuzzleCanvas/PuzzleCanvasButtons/NumberButton5")).Centre();
    s.Drag(button, {0, 400});
    EXPECT_EQ(s.cube->GetNode().localRotation, orientation) << "a drag that began on a button turned the cube";
    // The same drag begun on the cube turns it, as before.
    s.Drag({540, 960}, {0, 400});
    EXPECT_NE(s.cube->GetNode().localRotation, orientation);
}

}  // namespace
