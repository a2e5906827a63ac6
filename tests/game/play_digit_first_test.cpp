// play_digit_first_test.cpp: digit-first mode played through the real scene: a digit button picks the digit,
// every tapped cell takes it (as a final entry, or as a pencil mark in pencil mode) on all of its copies, the
// picked button stays marked, and the same button again ends the mode.
#include <gtest/gtest.h>

#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "host/ui.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// The first open cell of face 0 of each kind: inside the face, on an edge (two faces), at a corner (three).
std::vector<PuzzleElement*> OpenCellsOfEachKind(const PlaySession& s)
{
    std::vector<PuzzleElement*> found(3, nullptr);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            PuzzleElement* c = s.Cell(0, x, y);
            if (!c->isEmpty() || c->isHint()) continue;
            const int borders = (x == 0 || x == 8) + (y == 0 || y == 8);
            if (found[size_t(borders)] == nullptr) found[size_t(borders)] = c;
        }
    return found;
}

std::vector<const PuzzleElement*> Copies(const PlaySession& s, const PuzzleElement* cell)
{
    std::vector<const PuzzleElement*> copies{cell};
    for (const PuzzleElement* m = s.cube->MappedElement(cell); m != nullptr && m != cell; m = s.cube->MappedElement(m))
        copies.push_back(m);
    return copies;
}

host::Color ButtonColour(const PlaySession& s, int digit)
{
    const host::Node* button = s.cube->CanvasController()->NumberButtons[size_t(digit - 1)].Get();
    return button->Get<host::UIImage>()->color;
}

TEST(PlayDigitFirst, APickedDigitGoesIntoEveryTappedCellInsideOnAnEdgeAndAtACorner)
{
    GameFolders folders;
    folders.WriteRaw("settings.json", R"({"digitFirst":true})");
    folders.WriteRecord(play_test::AllOpenRecord(folders));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.BringFaceToFront(0);
    const std::vector<PuzzleElement*> cells = OpenCellsOfEachKind(s);
    for (const PuzzleElement* c : cells) ASSERT_NE(c, nullptr) << "library puzzle 0 lacks an open cell of a kind";

    ASSERT_TRUE(s.Press("NumberButton6"));
    EXPECT_EQ(s.game->PickedDigit(), 6);
    EXPECT_TRUE(cells[0]->isEmpty()) << "picking a digit enters nothing";
    const size_t expectedCopies[3] = {1, 2, 3};
    for (size_t kind = 0; kind < cells.size(); ++kind) {
        s.TapCell(cells[kind]);
        EXPECT_EQ(s.cube->selectedElement, cells[kind]);
        const std::vector<const PuzzleElement*> copies = Copies(s, cells[kind]);
        EXPECT_EQ(copies.size(), expectedCopies[kind]);
        for (const PuzzleElement* c : copies) {
            ASSERT_EQ(c->valueNodes.size(), 1u) << "face " << c->side << " (" << c->x << ", " << c->y << ")";
            EXPECT_EQ(c->valueNodes.front().value, 6);
            EXPECT_EQ(c->flag & PuzzleGrid::FLAGS::PENCIL, 0);
        }
        // The picked digit keeps its own colour over the selected cell's digits.
        EXPECT_EQ(ButtonColour(s, 6), s.cube->PickedButtonColour());
    }
    // Taps in quick succession on different cells each enter the digit; a double tap on one cell turns its
    // face and enters nothing more than its first tap did.
    PuzzleElement* more[2] = {nullptr, nullptr};
    for (int y = 1, found = 0; y < 8 && found < 2; ++y)
        for (int x = 1; x < 8 && found < 2; ++x)
            if (s.Cell(0, x, y)->isEmpty() && !s.Cell(0, x, y)->isHint()) more[found++] = s.Cell(0, x, y);
    ASSERT_NE(more[1], nullptr);
    s.App().AdvanceRealtime(1.0);
    s.App().Tap(s.ScreenPointOf(more[0]));
    s.App().Tap(s.ScreenPointOf(more[1]));
    for (const PuzzleElement* c : more) {
        ASSERT_EQ(c->valueNodes.size(), 1u) << "(" << c->x << ", " << c->y << ")";
        EXPECT_EQ(c->valueNodes.front().value, 6);
    }
    EXPECT_FALSE(s.game->IsAutoRotating());
    s.DoubleTapCell(more[1]);
    EXPECT_TRUE(more[1]->isEmpty()) << "the first tap of the pair took the 6 out, the second changed nothing";
    EXPECT_TRUE(s.game->IsAutoRotating());
    s.SettleRotation();

    // A tap on a cell holding the picked digit takes it out again, as its button would.
    s.TapCell(cells[0]);
    EXPECT_TRUE(cells[0]->isEmpty());

    // Another digit takes the pick over; in pencil mode the cells take pencil marks.
    ASSERT_TRUE(s.Press("NumberButton2"));
    EXPECT_EQ(s.game->PickedDigit(), 2);
    EXPECT_NE(ButtonColour(s, 6), s.cube->PickedButtonColour());
    s.game->OnTogglePencilMode();
    s.TapCell(cells[0]);
    s.TapCell(cells[2]);
    ASSERT_EQ(cells[0]->valueNodes.size(), 1u);
    EXPECT_EQ(cells[0]->valueNodes.front().value, 2);
    EXPECT_NE(cells[0]->flag & PuzzleGrid::FLAGS::PENCIL, 0);
    for (const PuzzleElement* c : Copies(s, cells[2])) {
        ASSERT_EQ(c->valueNodes.size(), 2u) << "the corner's 6 stays and the 2 joins it as a mark";
        EXPECT_EQ(c->valueNodes[1].value, 2);
        EXPECT_NE(c->flag & PuzzleGrid::FLAGS::PENCIL, 0);
    }
    s.game->OnTogglePencilMode();

    // The picked digit's button again ends the mode: taps select and enter nothing, digits go in as before.
    ASSERT_TRUE(s.Press("NumberButton2"));
    EXPECT_EQ(s.game->PickedDigit(), 0);
    EXPECT_NE(ButtonColour(s, 2), s.cube->PickedButtonColour());
    s.TapCell(cells[1]);
    EXPECT_EQ(s.cube->selectedElement, cells[1]);
    EXPECT_EQ(cells[1]->valueNodes.front().value, 6) << "a tap without a picked digit changes nothing";
    ASSERT_TRUE(s.Press("NumberButton4"));
    EXPECT_EQ(s.game->PickedDigit(), 4) << "the setting is still on: a digit picks again";
}

TEST(PlayDigitFirst, WithTheSettingOffADigitButtonEntersIntoTheSelectedCell)
{
    GameFolders folders;
    folders.WriteRecord(play_test::AllOpenRecord(folders));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.BringFaceToFront(0);
    PuzzleElement* cell = OpenCellsOfEachKind(s)[0];
    ASSERT_NE(cell, nullptr);
    s.Enter(cell, 6);
    EXPECT_EQ(s.game->PickedDigit(), 0);
    ASSERT_EQ(cell->valueNodes.size(), 1u);
    EXPECT_EQ(cell->valueNodes.front().value, 6);
}

}  // namespace
