// play_fill_candidates_test.cpp: every empty cell's candidates written as pencil marks in one undoable
// edit, by the C key or the game menu, kept true by the automatic removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cube_view/cube_content.h"
#include "model/cube_topology.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

bool Final(const PuzzleElement& c) { return !c.isEmpty() && (c.flag & PuzzleGrid::FLAGS::PENCIL) == 0; }

// Every cell without a final digit holds its solution's digit as a mark, and no mark that a final digit of
// its row or column on its face rules out; the final digits are as they were.
void ExpectCandidatesEverywhere(PlaySession& s, const std::vector<int>& solution)
{
    int marked = 0;
    for (int face = 0; face < 6; ++face) {
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                const PuzzleElement& c = *s.Cell(face, x, y);
                if (Final(c)) continue;
                ++marked;
                ASSERT_TRUE(c.ContainsValue(solution[size_t(cube::CellIndex(face, x, y))]))
                    << "face " << face << " cell " << x << "," << y << " lacks its solution";
                for (int k = 0; k < 9; ++k) {
                    for (const PuzzleElement* peer : {s.Cell(face, k, y), s.Cell(face, x, k)}) {
                        if (peer == &c || !Final(*peer)) continue;
                        EXPECT_FALSE(c.ContainsValue(peer->valueNodes.front().value))
                            << "face " << face << " cell " << x << "," << y << " keeps a digit its line holds";
                    }
                }
            }
        }
    }
    EXPECT_GT(marked, 100);
}

TEST(PlayFillCandidates, FillsEveryEmptyCellAsOneStepThatUndoes)
{
    GameFolders folders;
    PlaySession s(1080, 1920);
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    const std::vector<int> solution = folders.Solution(0);
    PuzzleElement* open = nullptr;
    for (int i = 0; i < 486 && open == nullptr; ++i)
        if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) open = s.CellAt(i);
    ASSERT_NE(open, nullptr);
    const CubeContent start = CaptureCubeContent(*s.cube);

    ASSERT_TRUE(s.App().PressKey("C"));
    s.Step(2);
    ExpectCandidatesEverywhere(s, solution);
    const CubeContent filled = CaptureCubeContent(*s.cube);
    EXPECT_TRUE(s.ShownPanels().empty()) << "a cube of marks is not full";

    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == start) << "one undo takes every mark back out";
    ASSERT_TRUE(s.Press("RedoButton"));
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == filled);
    EXPECT_TRUE(s.ShownPanels().empty()) << "no mistakes panel for a cube of marks";
    ASSERT_TRUE(s.Press("UndoButton"));

    // From the game menu, with the automatic removal on: a right digit takes its marks out of its houses,
    // and the candidates stay true.
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SettingsMenuButton"));
    ASSERT_TRUE(s.Press("AutoRemoveButton"));
    ASSERT_TRUE(s.Press("SettingsCloseButton"));
    ASSERT_TRUE(s.Press("FillCandidatesButton"));
    EXPECT_TRUE(s.ShownPanels().empty());
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == filled);
    const int digit = solution[size_t(cube::CellIndex(open->side, open->x, open->y))];
    // A digit that stands among a cell's marks takes the mark out first (the cell's toggle), then goes in.
    s.Enter(open, digit);
    s.App().AdvanceRealtime(1.0);
    s.Enter(open, digit);
    ASSERT_TRUE(Final(*open));
    ExpectCandidatesEverywhere(s, solution);
    ASSERT_TRUE(s.Press("UndoButton"));
    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == filled);
    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == start);
}

}  // namespace
