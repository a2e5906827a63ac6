// play_mistakes_test.cpp: a wrong last digit, the mistakes panel, the turn to the mistake and its flashing.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// A saved game of library puzzle 1 with every open cell entered correctly but `open`.
SerializablePuzzleGameData AlmostDone(const GameFolders& folders, const std::vector<int>& open)
{
    SerializablePuzzleGameData record;
    record.currentPuzzle = 1;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[1], open);
    return record;
}

// An open interior cell near the middle of `face`, in puzzle-string order.
int OpenInteriorCell(const std::string& puzzle, int face)
{
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 6; ++x) {
            const int i = face * 81 + y * 9 + x;
            if (puzzle[size_t(i)] <= '9') return i;
        }
    return -1;
}

// The tile colours seen over `seconds` of play.
std::set<std::vector<float>> ColoursSeen(PlaySession& s, const PuzzleElement* cell, float seconds)
{
    std::set<std::vector<float>> seen;
    for (float t = 0; t < seconds; t += 1.0f / 30.0f) {
        s.Step();
        const host::Color c = cell->elementBackground->Get<host::MeshRenderer>()->material->color;
        seen.insert({c.r, c.g, c.b});
    }
    return seen;
}

TEST(PlayMistakes, WrongLastDigitOpensThePanelAndClosingItTurnsTheCubeToTheFlashingCell)
{
    GameFolders folders;
    const int last = OpenInteriorCell(folders.Puzzles()[1], 3);  // the left face, seen at an angle at the start
    ASSERT_GE(last, 0);
    folders.WriteRecord(AlmostDone(folders, {last}));
    const int right = folders.Solution(1)[size_t(last)];
    const int wrong = right % 9 + 1;

    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #2\n");
    PuzzleElement* cell = s.CellAt(last);
    ASSERT_TRUE(s.Visible(cell));
    EXPECT_LT(glm::dot(s.WorldNormal(3), host::Vec3(0, 0, -1)), 0.9f);

    s.Enter(cell, wrong);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"ErrorCountPanel"});
    EXPECT_EQ(s.Text("MenuCanvas/ErrorCountPanel/ErrorCountMessageText"), "You have 1 mistake in the puzzle.");
    EXPECT_TRUE(cell->FlaggedForError());
    EXPECT_FALSE(s.cube->highlightErrors);

    ASSERT_TRUE(s.Press("ErrorCountOkButton"));
    EXPECT_TRUE(s.ShownPanels().empty());
    EXPECT_TRUE(s.cube->highlightErrors);
    const int frames = s.SettleRotation();
    EXPECT_GT(frames, 5) << "the turn should take several fixed steps";
    EXPECT_GT(glm::dot(s.WorldNormal(3), host::Vec3(0, 0, -1)), 0.9999f);  // face 3 looks at the camera
    EXPECT_EQ(cell->elementBackground->Get<host::MeshRenderer>()->material, s.cube->errorBackgroundMaterials[3]);
    EXPECT_GT(ColoursSeen(s, cell, 1.5f).size(), 3u) << "the marked tile should flash";

    // Filling the cube again while the mistake is highlighted does not reopen the panel.
    s.Enter(cell, wrong % 9 + 1 == right ? wrong % 9 + 2 : wrong % 9 + 1);
    EXPECT_TRUE(s.ShownPanels().empty());

    s.Enter(cell, right);
    EXPECT_FALSE(s.cube->highlightErrors);
    EXPECT_NE(cell->elementBackground->Get<host::MeshRenderer>()->material, s.cube->errorBackgroundMaterials[3]);
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_EQ(ColoursSeen(s, cell, 1.5f).size(), 1u) << "the tile should stay still once put right";
}

// The mistake count and its wording, with one, several and no wrong positions.
TEST(PlayMistakes, MistakesPanelCountsWrongPositionsInTheRightWording)
{
    struct Case {
        int wrongCells;
        const char* text;
    };
    for (const Case& c : {Case{0, "You have 0 mistakes in the puzzle."}, Case{1, "You have 1 mistake in the puzzle."},
                          Case{3, "You have 3 mistakes in the puzzle."}}) {
        SCOPED_TRACE(c.text);
        GameFolders folders;
        // Wrong entries written as a player would have saved them: the cell entered with another digit.
        std::vector<int> wrongAt;
        const std::string puzzle = folders.Puzzles()[1];
        for (int face = 0; face < c.wrongCells; ++face) wrongAt.push_back(OpenInteriorCell(puzzle, face));
        SerializablePuzzleGameData record = AlmostDone(folders, {});
        record.puzzleString.clear();
        for (int i = 0; i < 486; ++i) {
            const char ch = puzzle[size_t(i)];
            const bool wrong = std::find(wrongAt.begin(), wrongAt.end(), i) != wrongAt.end();
            if (ch >= 'A') record.puzzleString += ch;
            else record.puzzleString += std::string("0") + ch + char(wrong ? '0' + (ch - '0') % 9 + 1 : ch) + "0";
        }
        folders.WriteRecord(record);

        PlaySession s;
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("ShowMistakesButton"));
        EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"ErrorCountPanel"});
        EXPECT_EQ(s.Text("MenuCanvas/ErrorCountPanel/ErrorCountMessageText"), c.text);
        ASSERT_TRUE(s.Press("ErrorCountOkButton"));
        // Highlighting is switched on even without mistakes; the turn goes to the first marked cell.
        EXPECT_TRUE(s.cube->highlightErrors);
        EXPECT_EQ(s.game->IsAutoRotating(), c.wrongCells > 0);
        if (c.wrongCells == 0) {
            // With nothing wrong, the next digit switches the highlighting off again, even on a given cell.
            PuzzleElement* given = nullptr;
            for (int i = 0; i < 81 && given == nullptr; ++i) {
                if (s.CellAt(i)->isHint() && s.Visible(s.CellAt(i))) given = s.CellAt(i);
            }
            ASSERT_NE(given, nullptr);
            s.Enter(given, 1);
            EXPECT_FALSE(s.cube->highlightErrors);
        }
    }
}

}  // namespace
