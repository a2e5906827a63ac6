// play_desktop_keys_test.cpp: Shift and the arrows move the selection cell by cell across every edge and
// corner of the cube, turning the new face to the player; Escape closes the open panel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/keys/desktop_keys.h"
#include "model/cube_houses.h"
#include "model/cube_topology.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

const char* const kArrows[] = {"Shift+ArrowLeft", "Shift+ArrowRight", "Shift+ArrowUp", "Shift+ArrowDown"};
const char* Opposite(const std::string& arrow)
{
    if (arrow == kArrows[0]) return kArrows[1];
    if (arrow == kArrows[1]) return kArrows[0];
    if (arrow == kArrows[2]) return kArrows[3];
    return kArrows[2];
}

struct Playing {
    GameFolders folders;
    PlaySession s;
    Playing() : s(1280, 800)
    {
        EXPECT_TRUE(s.Press("NewGameButton"));
        EXPECT_TRUE(s.Press("StartPuzzleButton"));
        EXPECT_TRUE(s.Press("InstructionsCloseButton"));
    }
    // One press, and the frames its turn takes.
    void Press(const std::string& key)
    {
        ASSERT_TRUE(s.App().PressKey(key));
        s.Step(2);
        for (int i = 0; i < 120 && s.Find<DesktopKeys>().Turning(); ++i) s.Step();
    }
};

int PositionOf(const PuzzleElement& cell)
{
    return cube::Houses().position[cube::CellIndex(cell.side, cell.x, cell.y)];
}

host::Vec3 Tile(const PuzzleElement* cell) { return cell->elementBackground->WorldPosition(); }

// The copy of `cell` on `face`, or null.
const PuzzleElement* CopyOn(PlaySession& s, const PuzzleElement* cell, int face)
{
    for (const PuzzleElement* c = cell; c != nullptr;) {
        if (c->side == face) return c;
        c = s.cube->MappedElement(c);
        if (c == cell) break;
    }
    return nullptr;
}

float DegreesFromCamera(PlaySession& s, int face)
{
    const host::Vec3 toCamera = s.Scene().mainCamera->WorldPosition() - s.cube->GetNode().WorldPosition();
    return host::AngleBetween(s.WorldNormal(face), toCamera);
}

// Every edge, from both faces: from a face's centre each of the four arrows runs to its own edge and over
// it onto the neighbouring face, four different faces in all; the first cell there lies next to the last
// cell's copy on that face, the new face is turned to the player, and the opposite arrow steps back.
TEST(PlayDesktopKeys, ShiftAndAnArrowCrossEveryEdgeOntoTheNextFace)
{
    Playing g;
    PlaySession& s = g.s;
    const float pitch = glm::length(Tile(s.Cell(0, 0, 0)) - Tile(s.Cell(0, 1, 0)));
    for (int face = 0; face < 6; ++face) {
        std::set<int> reached;
        for (const char* arrow : kArrows) {
            SCOPED_TRACE("face " + std::to_string(face) + " " + arrow);
            s.BringFaceToFront(face);
            s.cube->selectElement(4, 4, face);
            const PuzzleElement* last = nullptr;
            int presses = 0;
            while (s.cube->selectedElement->side == face && presses < 9) {
                last = s.cube->selectedElement;
                g.Press(arrow);
                ++presses;
            }
            const PuzzleElement* first = s.cube->selectedElement;
            ASSERT_NE(first->side, face) << "never left the face";
            EXPECT_EQ(presses, 5) << "four cells to the edge, the fifth press over it";
            reached.insert(first->side);
            const PuzzleElement* copy = CopyOn(s, last, first->side);
            ASSERT_NE(copy, nullptr) << "the last cell is an edge cell of the new face";
            EXPECT_NEAR(glm::length(Tile(first) - Tile(copy)), pitch, 0.05f * pitch);
            EXPECT_LT(DegreesFromCamera(s, first->side), 1.0f) << "the new face turned to the player";
            // Square to the screen: its grid runs across and up the screen.
            const host::Vec3 across = first->elementBackground->WorldRotation() * host::Vec3(1, 0, 0);
            const host::Vec3 up = s.Scene().mainCamera->WorldRotation() * host::Vec3(0, 1, 0);
            const float lean = std::abs(glm::dot(glm::normalize(across), up));
            EXPECT_TRUE(lean < 0.02f || lean > 0.9998f) << "the face stands askew: " << lean;
            g.Press(Opposite(arrow));
            EXPECT_EQ(PositionOf(*s.cube->selectedElement), PositionOf(*last)) << "back where it came from";
        }
        EXPECT_EQ(reached.size(), 4u);
    }
}

// Every corner, from each of its three faces and both ways out: the press leaves the corner for a cell of
// another face next to the corner's copy there, and the opposite press comes back to the corner.
TEST(PlayDesktopKeys, ShiftAndAnArrowCrossEveryCorner)
{
    Playing g;
    PlaySession& s = g.s;
    const float pitch = glm::length(Tile(s.Cell(0, 0, 0)) - Tile(s.Cell(0, 1, 0)));
    std::set<int> cornersCrossed;
    for (int face = 0; face < 6; ++face) {
        for (int x : {0, 8}) {
            for (int y : {0, 8}) {
                s.BringFaceToFront(face);
                PuzzleElement* corner = s.Cell(face, x, y);
                int crossings = 0;
                for (const char* arrow : kArrows) {
                    SCOPED_TRACE("face " + std::to_string(face) + " cell " + std::to_string(x) + "," +
                                 std::to_string(y) + " " + arrow);
                    s.BringFaceToFront(face);
                    s.cube->selectElement(corner);
                    g.Press(arrow);
                    const PuzzleElement* next = s.cube->selectedElement;
                    if (next->side == face) continue;  // inward, along the face
                    ++crossings;
                    const PuzzleElement* copy = CopyOn(s, corner, next->side);
                    ASSERT_NE(copy, nullptr);
                    EXPECT_NEAR(glm::length(Tile(next) - Tile(copy)), pitch, 0.05f * pitch);
                    g.Press(Opposite(arrow));
                    EXPECT_EQ(PositionOf(*s.cube->selectedElement), PositionOf(*corner));
                }
                EXPECT_EQ(crossings, 2) << "two of the four ways lead off the face";
                cornersCrossed.insert(PositionOf(*corner));
            }
        }
    }
    EXPECT_EQ(cornersCrossed.size(), 8u);
}

// The arrows alone still turn the cube and leave the selection where it is.
TEST(PlayDesktopKeys, TheArrowsAloneStillTurnTheCube)
{
    Playing g;
    PlaySession& s = g.s;
    const PuzzleElement* selected = s.cube->selectedElement;
    const host::Quat before = s.cube->GetNode().localRotation;
    s.App().KeyDown("ArrowLeft");
    s.Step(5);
    s.App().KeyUp("ArrowLeft");
    s.Step();
    EXPECT_NE(s.cube->GetNode().localRotation, before);
    EXPECT_EQ(s.cube->selectedElement, selected);
}

// Escape does what the open panel's close, back or cancel button does.
TEST(PlayDesktopKeys, EscapeClosesTheOpenPanel)
{
    Playing g;
    PlaySession& s = g.s;
    // The desktop window is wide: the sideways variants are on show.
    const auto shown = [&](const std::string& panel) { return s.Shown(panel + "_LS"); };
    const auto escape = [&] {
        ASSERT_TRUE(s.App().PressKey("Escape"));
        s.Step(2);
    };
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(shown("InGameMenuPanel"));
    ASSERT_TRUE(s.Press("SettingsMenuButton"));
    ASSERT_TRUE(shown("SettingsPanel"));
    escape();
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_TRUE(shown("InGameMenuPanel")) << "back where the settings came from, as Done goes";
    escape();
    EXPECT_TRUE(s.ShownPanels().empty());
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("HowToPlayButton"));
    ASSERT_TRUE(shown("GameInstructionsPanel"));
    escape();
    EXPECT_TRUE(s.ShownPanels().empty());
    // The explained step's panel, on the canvas.
    ASSERT_TRUE(s.Press("ExplainStepButton"));
    s.SettleRotation();
    ASSERT_NE(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
    escape();
    EXPECT_EQ(s.Find<ExplainedSteps>().ExplainedStep(), nullptr);
    // The restart question: Escape answers Cancel and the cube stays.
    const std::string cube = s.cube->CreatePuzzleSaveGameString();
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("ResetPuzzleButton"));
    ASSERT_TRUE(shown("OkCancelDialogPanel"));
    escape();
    EXPECT_FALSE(shown("OkCancelDialogPanel"));
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), cube);
    // The puzzle chooser goes back to the main menu.
    if (!s.ShownPanels().empty()) escape();
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(shown("GameDifficultySelectionPanelv2"));
    escape();
    EXPECT_FALSE(shown("GameDifficultySelectionPanelv2"));
    EXPECT_TRUE(shown("MainMenuPanel"));
}

}  // namespace
