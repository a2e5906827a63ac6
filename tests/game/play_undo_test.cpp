// play_undo_test.cpp: undo and redo over every kind of edit on the real game, across save, continue and a
// new run, and the history file.
#include <gtest/gtest.h>

#include <algorithm>

#include "cube_view/cube_content.h"
#include "host/ui.h"
#include "model/cube_houses.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Index of a cell over the whole cube, six faces of 81 cells in rows of nine: side 1, y 2, x 3
// gives 81 + 18 + 3 = 102. The tests use it for the solution list and the house table, and
// OpenVisibleCells walks a face by the same numbering.
int IndexOf(const PuzzleElement* c) { return c->side * 81 + c->y * 9 + c->x; }

void StartPuzzle(PlaySession& s)
{
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    // The result is not asserted, because a caller may start a second puzzle in the same session,
    // when the instructions need not come up again.
    s.Press("InstructionsCloseButton");
}

// Lists the face's cells in rising index order, so front() is the first open cell a tap reaches.
// The list is a snapshot: a cell that is filled later stays in it.
std::vector<PuzzleElement*> OpenVisibleCells(PlaySession& s, int face)
{
    std::vector<PuzzleElement*> cells;
    for (int i = face * 81; i < face * 81 + 81; ++i) {
        PuzzleElement* c = s.CellAt(i);
        if (c->isEmpty() && s.Visible(c)) cells.push_back(c);
    }
    return cells;
}

// Two open cells that a tap reaches and that share a house.
std::pair<PuzzleElement*, PuzzleElement*> OpenPeers(const std::vector<PuzzleElement*>& open,
                                                    const std::vector<PuzzleElement*>& avoid)
{
    // The table works with positions, not cell indices, so both cells go through h.position before
    // they are compared.
    const cube::HouseTable& h = cube::Houses();
    for (PuzzleElement* a : open)
        for (PuzzleElement* b : open) {
            if (a == b || std::count(avoid.begin(), avoid.end(), a) || std::count(avoid.begin(), avoid.end(), b)) continue;
            const auto& peers = h.peers[h.position[IndexOf(a)]];
            // The binary search relies on each peer list being sorted. The first pair found wins.
            if (std::binary_search(peers.begin(), peers.end(), h.position[IndexOf(b)])) return {a, b};
        }
    // With no such pair both pointers are null, and the caller must check before it enters
    // anything.
    return {nullptr, nullptr};
}

// What the player sees after one edit, held by value so that it can be compared after later edits
// and even after the session that made it has ended.
struct Moment {
    std::string what;
    CubeContent content;
    std::string title;
};

Moment Now(PlaySession& s, const std::string& what) { return {what, CaptureCubeContent(*s.cube), s.Title()}; }

// Uses EXPECT, so a mismatch names the moment and the test goes on to the next one.
void ExpectAt(PlaySession& s, const Moment& m)
{
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == m.content) << "not back at: " << m.what;
    EXPECT_EQ(s.Title(), m.title) << m.what;
}

void TurnOnAutoRemoval(PlaySession& s)
{
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SettingsMenuButton"));
    // A single press has to leave the option on. The last assertion of this function checks it,
    // since the removal step of the edit sequence depends on it.
    ASSERT_TRUE(s.Press("AutoRemoveButton"));
    ASSERT_TRUE(s.Press("SettingsCloseButton"));
    ASSERT_TRUE(s.Shown("InGameMenuPanel")) << "the settings panel goes back where it came from";
    ASSERT_TRUE(s.Press("InGameMenuCloseButton"));
    ASSERT_TRUE(s.Find<PlaySettings>().Settings().aids.autoRemovePencilMarks);
}

// Plays a digit, pencil marks, a clear, a hint, a digit that takes marks away and a restart; the moment
// after each edit, oldest first.
std::vector<Moment> PlayEveryKindOfEdit(PlaySession& s, const GameFolders& folders)
{
    // Ten moments when all goes well: 0 the start, 1 to 4 the digit, two marks and the clear, 5
    // the hint, 6 and 7 the marks 4 and 8, 8 the digit with its removal, 9 the restart. The tests
    // refer to them by these indices, so a new edit in between shifts their numbers.
    std::vector<Moment> m;
    m.push_back(Now(s, "the start"));
    const std::vector<int> solution = folders.Solution(0);
    const auto open = OpenVisibleCells(s, 0);
    // EXPECT rather than ASSERT in this function, because ASSERT returns without a value and can't
    // be used where a result is returned.
    EXPECT_GE(open.size(), 6u);
    s.Enter(open[0], solution[size_t(IndexOf(open[0]))]);
    m.push_back(Now(s, "a digit"));
    // Pencil mode stays on from here through the hint and the settings, so the later 4 and 8 are
    // entered as marks too, until the button is pressed again.
    EXPECT_TRUE(s.Press("PencilButton"));
    s.Enter(open[1], 3);
    m.push_back(Now(s, "a pencil mark"));
    s.Enter(open[1], 5);
    m.push_back(Now(s, "a second pencil mark"));
    // Entering 0 clears the cell. Both marks go in one step, so a single undo has to bring back 3
    // and 5 together.
    s.Enter(open[1], 0);
    m.push_back(Now(s, "a clear"));
    EXPECT_TRUE(s.Press("MenuButton"));
    EXPECT_TRUE(s.Press("GetAHintButton"));
    s.SettleRotation();
    m.push_back(Now(s, "a hint"));

    // Changing a setting records no moment: the undo loop expects exactly one undo for each moment
    // after the start, so this must not count as an edit.
    TurnOnAutoRemoval(s);
    // The hint may have turned another face to the front.
    std::vector<PuzzleElement*> reachable;
    for (int face = 0; face < 6; ++face)
        for (PuzzleElement* c : OpenVisibleCells(s, face)) reachable.push_back(c);
    const auto [a, b] = OpenPeers(reachable, {open[1]});
    EXPECT_NE(a, nullptr);
    // Returns only six moments here. The callers assert a size of ten, which stops them before
    // they index further.
    if (a == nullptr) return m;
    s.Enter(b, 4);
    m.push_back(Now(s, "mark 4"));
    s.Enter(b, 8);
    m.push_back(Now(s, "mark 8"));
    // Pencil mode off, so that the 4 below is a digit and triggers the removal. Mark 8 in the same
    // cell is the control: it must stay.
    EXPECT_TRUE(s.Press("PencilButton"));
    s.Enter(a, 4);
    EXPECT_FALSE(b->ContainsValue(4)) << "the digit took its mark out of the house";
    EXPECT_TRUE(b->ContainsValue(8));
    m.push_back(Now(s, "a digit with its automatic removal"));

    EXPECT_TRUE(s.Press("MenuButton"));
    EXPECT_TRUE(s.Press("ResetPuzzleButton"));
    EXPECT_TRUE(s.Press("OkCancelOkButton"));
    s.SettleRotation();
    m.push_back(Now(s, "a restart"));
    return m;
}

TEST(PlayUndo, EveryKindOfEditIsUndoneAndRedoneBackToTheSameCube)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s);
    const std::vector<Moment> m = PlayEveryKindOfEdit(s, folders);
    ASSERT_EQ(m.size(), 10u);
    // Makes sure the restart really changed the cube, as undoing it would otherwise show nothing.
    EXPECT_FALSE(CaptureCubeContent(*s.cube) == m[8].content);

    // The test compares i before lowering it, so the body runs with 8 down to 0: nine undos for
    // ten moments, with no use of an unsigned value below zero.
    for (size_t i = m.size() - 1; i-- > 0;) {
        ASSERT_TRUE(s.Press("UndoButton"));
        ExpectAt(s, m[i]);
    }
    ASSERT_TRUE(s.Press("UndoButton"));  // nothing left to undo
    ExpectAt(s, m[0]);
    for (size_t i = 1; i < m.size(); ++i) {
        ASSERT_TRUE(s.Press("RedoButton"));
        ExpectAt(s, m[i]);
    }
    ASSERT_TRUE(s.Press("RedoButton"));  // nothing left to redo
    ExpectAt(s, m.back());

    // A new edit after some undos drops the steps that could have been redone.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Press("UndoButton"));
    std::vector<PuzzleElement*> reachable;
    for (int face = 0; face < 6; ++face)
        for (PuzzleElement* c : OpenVisibleCells(s, face)) reachable.push_back(c);
    ASSERT_FALSE(reachable.empty());
    // Three undos led from moment 9 to moment 6, so this edit branches off there. The redo after
    // it must change nothing, and one undo must land on moment 6 again.
    s.Enter(reachable.front(), 1);
    const Moment branched = Now(s, "a new edit");
    ASSERT_TRUE(s.Press("RedoButton"));
    ExpectAt(s, branched);
    ASSERT_TRUE(s.Press("UndoButton"));
    ExpectAt(s, m[6]);
}

TEST(PlayUndo, UndoSelectsTheCellAndUpdatesItsButtons)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s);
    const auto open = OpenVisibleCells(s, 0);
    ASSERT_GE(open.size(), 2u);
    ASSERT_TRUE(s.Press("PencilButton"));
    s.Enter(open[0], 2);
    s.Enter(open[0], 6);
    // Moves the selection away, so that the check below can only pass if the undo itself selects
    // the first cell again.
    s.TapCell(open[1]);
    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_EQ(s.cube->selectedElement, open[0]);
    // The colour of a number button whose digit the selected cell holds. The undo takes back mark
    // 6 and leaves 2, so only button 2 may have it.
    const host::Color amber{1.0f, 0.769f, 0.272f, 1.0f};
    auto colour = [&](int d) { return s.Node("PuzzleCanvas/PuzzleCanvasButtons/NumberButton" + std::to_string(d))->Get<host::UIImage>()->color; };
    EXPECT_EQ(colour(2), amber);
    EXPECT_NE(colour(6), amber);
}

// The keyboard's shortcuts reach the same undo and redo as the buttons, through the game's key table.
TEST(PlayUndo, CtrlZUndoesAndCtrlShiftZOrCtrlYRedo)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s);
    PuzzleElement* cell = OpenVisibleCells(s, 0).front();
    s.Enter(cell, 4);
    ASSERT_TRUE(cell->ContainsValue(4));
    // Each round ends with the 4 back in the cell, which is the state the next round starts from.
    for (const char* redo : {"Ctrl+Shift+Z", "Ctrl+Y"}) {
        ASSERT_TRUE(s.App().PressKey("Ctrl+Z"));
        EXPECT_TRUE(cell->isEmpty()) << "after Ctrl+Z";
        ASSERT_TRUE(s.App().PressKey(redo));
        EXPECT_TRUE(cell->ContainsValue(4)) << "after " << redo;
    }
    // Z alone is no shortcut: it changes nothing.
    ASSERT_TRUE(s.App().PressKey("Z"));
    EXPECT_TRUE(cell->ContainsValue(4));
}

TEST(PlayUndo, UndoingTheLastMistakeStopsTheFlashing)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s);
    const std::vector<int> solution = folders.Solution(0);
    PuzzleElement* cell = OpenVisibleCells(s, 0).front();
    // A digit that is surely wrong and still within 1 to 9: a solution of 4 gives 5, and 9 wraps
    // round to 1.
    s.Enter(cell, solution[size_t(IndexOf(cell))] % 9 + 1);
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("ShowMistakesButton"));
    ASSERT_TRUE(s.Press("ErrorCountOkButton"));
    s.SettleRotation();
    ASSERT_TRUE(s.cube->highlightErrors);
    ASSERT_EQ(s.cube->GetErrorCount(), 1);
    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_EQ(s.cube->GetErrorCount(), 0);
    EXPECT_FALSE(s.cube->highlightErrors);
    EXPECT_TRUE(cell->isEmpty());
}

TEST(PlayUndo, NothingIsUndoneWhileAMenuIsUp)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s);
    s.Enter(OpenVisibleCells(s, 0).front(), 1);
    const CubeContent before = CaptureCubeContent(*s.cube);
    ASSERT_TRUE(s.Press("MenuButton"));
    s.Find<UndoFeature>().OnUndoPressed();  // as the desktop's Ctrl+Z would
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == before);
    ASSERT_TRUE(s.Press("InGameMenuCloseButton"));
    // The same call with the menu closed does undo, which shows that the menu was what held back
    // the first one.
    s.Find<UndoFeature>().OnUndoPressed();
    EXPECT_FALSE(CaptureCubeContent(*s.cube) == before);
}

TEST(PlayUndo, TheHistoryIsKeptAcrossSaveContinueAndANewRun)
{
    GameFolders folders;
    std::vector<Moment> m;
    {
        PlaySession s;
        StartPuzzle(s);
        m = PlayEveryKindOfEdit(s, folders);
        ASSERT_EQ(m.size(), 10u);
        ASSERT_TRUE(s.Press("UndoButton"));  // one step already undone: it must stay redoable
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        ExpectAt(s, m[8]);
        ASSERT_TRUE(s.Press("UndoButton"));
        ExpectAt(s, m[7]);
        // This run ends without Save and Exit, so the next one depends on what the pause wrote:
        // moment 7 with two steps still to redo.
        s.App().Pause(true);  // the save on pause keeps the history too
    }
    {
        PlaySession s;
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        EXPECT_TRUE(CaptureCubeContent(*s.cube) == m[7].content);
        ASSERT_TRUE(s.Press("UndoButton"));
        EXPECT_TRUE(CaptureCubeContent(*s.cube) == m[6].content);
        // The undo above went to moment 6, so the first redo gives 7. The last gives 9, the
        // restart that was undone before the first save.
        for (size_t i = 7; i < m.size(); ++i) {
            ASSERT_TRUE(s.Press("RedoButton"));
            EXPECT_TRUE(CaptureCubeContent(*s.cube) == m[i].content) << m[i].what;
        }
    }
    EXPECT_EQ(folders.ReadRaw("puzzledata.json").find("undo"), std::string::npos) << "the history is not in the saved game";
}

TEST(PlayUndo, AnotherPuzzleStartsWithoutHistory)
{
    GameFolders folders;
    PlaySession s;
    StartPuzzle(s);
    s.Enter(OpenVisibleCells(s, 0).front(), 1);
    // Without a history here, the check after the second start would pass for no reason.
    ASSERT_TRUE(s.Find<UndoFeature>().History().CanUndo());
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    StartPuzzle(s);
    EXPECT_FALSE(s.Find<UndoFeature>().History().CanUndo());
    const CubeContent fresh = CaptureCubeContent(*s.cube);
    ASSERT_TRUE(s.Press("UndoButton"));
    EXPECT_TRUE(CaptureCubeContent(*s.cube) == fresh);
}

TEST(PlayUndo, AHistoryThatDoesNotFitTheSavedGameIsNotUsed)
{
    GameFolders folders;
    {
        PlaySession s;
        StartPuzzle(s);
        s.Enter(OpenVisibleCells(s, 0).front(), 1);
        ASSERT_TRUE(s.Press("MenuButton"));
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
    }
    const std::string history = folders.ReadRaw("undohistory.json");
    ASSERT_FALSE(history.empty());
    // A damaged file is told once, at the start, and kept aside; one of an older build that names another
    // cube is simply not used.
    const struct {
        std::string text;
        bool told;
    } cases[] = {{history.substr(0, history.size() / 2), true},
                 {"[]", true},
                 {"{\"puzzle\":0,\"cube\":\"other\",\"cursor\":0,\"steps\":[]}", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Written before the session is created, as a damaged file is reported at the start. Each
        // case gets a session of its own on the same saved game.
        folders.WriteRaw("undohistory.json", c.text);
        PlaySession s;
        EXPECT_EQ(s.Shown("MessageBoxPanel"), c.told);
        if (c.told) {
            EXPECT_NE(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText").find("undo history"), std::string::npos);
            ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        }
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        EXPECT_FALSE(s.Find<UndoFeature>().History().CanUndo());
        EXPECT_FALSE(s.Shown("MessageBoxPanel"));
    }
}

TEST(UndoHistoryFile, RoundTripAndRefusals)
{
    // Builds a packed cell: the count in the low four bits, the pencil flag in bit 4, then four
    // bits per value from bit 8 up. A digit 5 is 1 + 5 * 256 = 1281. Nine marks reach bit 43, so
    // the values are widened to PackedCell before the shift.
    const auto pack = [](std::vector<int> values, bool pencil) {
        PackedCell p = PackedCell(values.size()) | (pencil ? PackedCell(1) << 4 : 0);
        for (size_t n = 0; n < values.size(); ++n) p |= PackedCell(values[n]) << (8 + 4 * n);
        return p;
    };
    UndoHistoryRecord r;
    r.puzzle = 12;
    r.cube = "A1b:2:3";
    // Covers the limits: 385 is accepted as a position while 386 is refused below, a cell holds
    // nine marks that don't start in order, and a focus of -1 is allowed. The cursor of 1 leaves
    // one step on either side.
    r.steps = {{5, {{0, 0, pack({5}, false)}, {385, pack({9, 1, 2, 3, 4, 5, 6, 7, 8}, true), 0}}},
               {-1, {{17, pack({6, 7}, false), pack({7}, true)}}}};
    r.cursor = 1;
    UndoHistoryRecord back;
    ASSERT_TRUE(ReadGameDataText(WriteGameDataText(r), back));
    EXPECT_EQ(back, r);

    // Each text breaks one rule. A focus of 486 is one past the last cell, 6 * 81 - 1 = 485, and a
    // packed 1 claims one value but holds 0 in its place.
    const std::string cases[] = {
        "",
        "{\"puzzle\":1,\"cube\":\"\",\"cursor\":2,\"steps\":[]}",                       // cursor past the steps
        "{\"puzzle\":1,\"cube\":\"\",\"cursor\":0,\"steps\":[{\"focus\":0,\"changes\":[[386,0,0]]}]}",  // no position
        "{\"puzzle\":1,\"cube\":\"\",\"cursor\":0,\"steps\":[{\"focus\":486,\"changes\":[]}]}",         // no cell
        "{\"puzzle\":1,\"cube\":\"\",\"cursor\":0,\"steps\":[{\"focus\":0,\"changes\":[[0,1,0]]}]}",    // value 0
        "{\"puzzle\":1,\"cube\":\"\",\"cursor\":0,\"steps\":[{\"focus\":0,\"changes\":[[0,530,0]]}]}",  // 2 twice
        "{\"puzzle\":1,\"cube\":\"\",\"cursor\":0,\"steps\":[{\"focus\":0,\"changes\":[[0,-1,0]]}]}",
        "{\"puzzle\":\"1\",\"cube\":\"\",\"cursor\":0,\"steps\":[]}",
    };
    for (const std::string& text : cases) {
        // Starts from a filled record, so that a reader that stores some members before it refuses
        // the text would be noticed.
        UndoHistoryRecord kept = r;
        EXPECT_FALSE(ReadGameDataText(text, kept)) << text;
        EXPECT_EQ(kept, r) << "a refused text leaves the record alone: " << text;
    }
}

}  // namespace
