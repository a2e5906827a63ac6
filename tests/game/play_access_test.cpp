// play_access_test.cpp: the game without a pointer: Tab, Shift+Tab, Enter and Space through every panel,
// the focus kept in a modal panel and given back when it closes, the ring only after keyboard use, and
// what the accessibility output is told (the elements on screen and the announcements).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/access/access_feature.h"
#include "game/keys/desktop_keys.h"
#include "host/accessibility.h"
#include "host/ui_layout.h"
#include "model/cube_houses.h"
#include "model/cube_topology.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// The game with a recording output in place of a screen reader.
struct Reading {
    host::RecordingAccessOutput output;
    Reading() { host::SetAccessOutput(&output); }
    ~Reading() { host::SetAccessOutput(nullptr); }
    std::string Said() const
    {
        std::string all;
        for (const std::string& a : output.announcements) all += a + "\n";
        return all;
    }
};

struct Keyboard {
    PlaySession& s;
    void Press(const std::string& key, int frames = 3)
    {
        ASSERT_TRUE(s.App().PressKey(key)) << key;
        s.Step(frames);
    }
    AccessFeature& Access() { return s.Find<AccessFeature>(); }
    std::string FocusName() { return Access().FocusName(); }
    // Tabs until the focus is on the button called `name`; false when a whole round does not find it.
    bool TabTo(const std::string& name)
    {
        for (int i = 0; i < 60; ++i) {
            if (Access().RingShown() && FocusName() == name) return true;
            Press("Tab", 2);
        }
        return false;
    }
};

// The buttons of one panel, as the tree gives them.
std::set<std::string> ButtonsOf(const host::AccessTree& tree, const std::string& dialog)
{
    std::set<std::string> names;
    for (const host::AccessNode& n : tree.nodes)
        if (n.role == "button" && n.parent == dialog) names.insert(n.name);
    return names;
}

// The names Tab reaches in one round from where the focus is, each with the dialog it is in.
std::vector<std::pair<std::string, std::string>> TabRound(Keyboard& k, const std::string& key = "Tab")
{
    std::vector<std::pair<std::string, std::string>> seen;
    const std::string start = k.Access().Focus();
    for (int i = 0; i < 80; ++i) {
        k.Press(key, 2);
        std::string parent;
        for (const host::AccessNode& n : k.Access().Tree().nodes)
            if (n.id == k.Access().Focus()) parent = n.parent;
        seen.emplace_back(k.FocusName(), parent);
        if (k.Access().Focus() == start) break;
    }
    return seen;
}

TEST(PlayAccess, TabReachesEveryButtonOfAPanelKeepsToItAndEscapeGivesTheFocusBack)
{
    GameFolders folders;
    Reading reading;
    PlaySession s(1280, 800);
    Keyboard k{s};
    EXPECT_FALSE(k.Access().RingShown());
    k.Press("Tab");
    EXPECT_TRUE(k.Access().RingShown());

    // The main menu: a modal dialog named by its title, whose every button Tab reaches, in rows from the top.
    const std::string menu = "dialog-MainMenuPanel";
    const auto round = TabRound(k);
    std::vector<std::string> order;
    for (const auto& [name, parent] : round) {
        EXPECT_EQ(parent, menu) << name;
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"New Game", "Settings", "Quit", "Calendar", "Statistics", "Daily Puzzle"}));
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), ButtonsOf(reading.output.last, menu));
    // Shift+Tab goes the other way.
    k.Press("Shift+Tab");
    EXPECT_EQ(k.FocusName(), "Statistics");
    k.Press("Tab");

    // Every panel the menus open: a dialog, Tab kept inside it, Escape back to the button that opened it.
    struct Opening {
        const char* button;
        const char* dialog;
        const char* title;
    };
    for (const Opening& o : {Opening{"New Game", "dialog-GameDifficultySelectionPanelv2", "Choose a puzzle"},
                             Opening{"Settings", "dialog-SettingsPanel", "Settings"},
                             Opening{"Statistics", "dialog-StatisticsPanel", "Statistics"},
                             Opening{"Calendar", "dialog-CalendarPanel", "Daily Puzzles"}}) {
        SCOPED_TRACE(o.button);
        ASSERT_TRUE(k.TabTo(o.button));
        k.Press("Space");
        const host::AccessTree& tree = reading.output.last;
        ASSERT_FALSE(tree.nodes.empty());
        EXPECT_EQ(tree.nodes.front().id, o.dialog);
        EXPECT_EQ(tree.nodes.front().name, o.title);
        EXPECT_TRUE(tree.nodes.front().modal);
        const auto inside = TabRound(k);
        std::set<std::string> reached;
        for (const auto& [name, parent] : inside) {
            EXPECT_EQ(parent, o.dialog) << name;
            EXPECT_FALSE(name.empty());
            reached.insert(name);
        }
        EXPECT_EQ(reached, ButtonsOf(reading.output.last, o.dialog));
        EXPECT_GE(reached.size(), 1u);
        k.Press("Escape");
        EXPECT_TRUE(s.Shown("MainMenuPanel_LS"));
        EXPECT_EQ(k.FocusName(), o.button) << "the focus is back on the button that opened the panel";
    }
}

TEST(PlayAccess, TheRingComesWithTheKeyboardGoesWithATapAndSurroundsTheFocus)
{
    GameFolders folders;
    PlaySession s(1280, 800);  // no reader: the desktop game
    Keyboard k{s};
    EXPECT_EQ(s.Scene().FindActive("KeyboardFocusCanvas"), nullptr) << "a pointer player's screen is the seed's";
    ASSERT_TRUE(k.TabTo("New Game"));
    host::Node* ring = s.Scene().FindActive("KeyboardFocusCanvas");
    ASSERT_NE(ring, nullptr);
    const host::Rect button = host::ScreenRectOf(*s.Node("MenuCanvas/MainMenuPanel_LS/NewGameButton"));
    // The ring's outer bars lie just outside the button on all four sides.
    host::Rect outer{1e9f, 1e9f, 0, 0};
    float right = -1e9f, top = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const host::Rect bar = host::ScreenRectOf(*ring->Children()[size_t(i)]);
        outer.x = std::min(outer.x, bar.x);
        outer.y = std::min(outer.y, bar.y);
        right = std::max(right, bar.x + bar.width);
        top = std::max(top, bar.y + bar.height);
    }
    EXPECT_LT(outer.x, button.x);
    EXPECT_LT(outer.y, button.y);
    EXPECT_GT(right, button.x + button.width);
    EXPECT_GT(top, button.y + button.height);
    EXPECT_LT(button.x - outer.x, 0.04f * 800.0f);
    // Enter presses the focused button, as a tap would.
    k.Press("Enter");
    EXPECT_TRUE(s.Shown("GameDifficultySelectionPanelv2_LS"));
    s.App().Tap(host::Vec2(5.0f, 5.0f));
    s.Step(3);
    EXPECT_FALSE(k.Access().RingShown());
    EXPECT_EQ(s.Scene().FindActive("KeyboardFocusCanvas"), nullptr);
    // Without the ring Enter does what it does (it starts the chosen puzzle), whatever the focus.
    k.Press("Enter", 10);
    EXPECT_TRUE(s.Shown("GameInstructionsPanel_LS"));
}

// A saved game of library puzzle 1 with every cell entered but the open cells inside row 5 of the front face.
struct RowLeftOpen {
    GameFolders folders;
    std::vector<int> open;
    std::vector<int> solution = folders.Solution(1);
    RowLeftOpen()
    {
        const std::string& puzzle = folders.Puzzles()[1];
        // The cells of this face alone: an edge cell's copy on the next face would hold its digit.
        for (int x = 1; x < 8; ++x)
            if (puzzle[size_t(cube::CellIndex(0, x, 4))] <= '9') open.push_back(cube::CellIndex(0, x, 4));
        SerializablePuzzleGameData record;
        record.currentPuzzle = 1;
        record.isPuzzleComplete = false;
        record.isFirstPlay = false;
        record.puzzleString = play_test::SavedStringFromLibrary(puzzle, open);
        folders.WriteRecord(record);
    }
};

TEST(PlayAccess, TheSelectedCellAndEveryEditAreAnnouncedWithTheFacesAsSeen)
{
    RowLeftOpen game;
    ASSERT_GE(game.open.size(), 2u);
    Reading reading;
    PlaySession s(1280, 800);
    Keyboard k{s};
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.Step(3);
    reading.output.announcements.clear();
    // Down the left column of the front face to row 5: an edge cell, also on the left face.
    for (int i = 0; i < 4; ++i) k.Press("Shift+ArrowDown", 20);
    ASSERT_EQ(s.cube->selectedElement, s.Cell(0, 0, 4));
    EXPECT_NE(reading.Said().find("front face, row 5, column 1, also on the left face, row 5 column 9;"), std::string::npos)
        << reading.Said();
    EXPECT_EQ(k.FocusName().rfind("front face, row 5, column 1", 0), 0u) << k.FocusName();
    // On to the first open cell of the row, its state said.
    while (s.cube->selectedElement != s.CellAt(game.open.front())) k.Press("Shift+ArrowRight", 20);
    EXPECT_NE(reading.output.announcements.back().find("; empty."), std::string::npos) << reading.output.announcements.back();

    // A digit already in the row: entered, and the conflict named.
    int clash = 0;
    for (int x = 0; x < 9 && clash == 0; ++x)
        if (std::find(game.open.begin(), game.open.end(), cube::CellIndex(0, x, 4)) == game.open.end())
            clash = game.solution[size_t(cube::CellIndex(0, x, 4))];
    reading.output.announcements.clear();
    k.Press(std::to_string(clash));
    ASSERT_EQ(reading.output.announcements.size(), 1u);
    const std::string conflict = reading.output.announcements.front();
    EXPECT_EQ(conflict.rfind(std::to_string(clash) + " entered. Conflict: " + std::to_string(clash) + " is already in ", 0), 0u)
        << conflict;
    EXPECT_NE(conflict.find("row 5 of the face in front"), std::string::npos) << conflict;
    k.Press("Backspace");
    EXPECT_EQ(reading.output.announcements.back(), std::to_string(clash) + " removed.");
    // Pencil marks: the toggle said, each mark added and removed.
    k.Press("P");
    EXPECT_EQ(reading.output.announcements.back(), "Pencil marks on.");
    k.Press("3");
    k.Press("7");
    EXPECT_EQ(reading.output.announcements.back(), "note 7 added.");
    EXPECT_NE(k.FocusName().find("; notes 3 and 7"), std::string::npos) << k.FocusName();
    k.Press("3");
    EXPECT_EQ(reading.output.announcements.back(), "note 3 removed.");
    k.Press("P");
    k.Press("Backspace");
    EXPECT_EQ(reading.output.announcements.back(), "note 7 removed.");
    // An edit of many cells at once is counted.
    k.Press("C");
    EXPECT_EQ(reading.output.announcements.back(), std::to_string(game.open.size()) + " cells changed.");
    // The row filled: its last digit completes it, and with it the puzzle.
    for (std::size_t i = 0; i < game.open.size(); ++i) {
        while (s.cube->selectedElement != s.CellAt(game.open[i])) k.Press("Shift+ArrowRight", 20);
        k.Press("Backspace");  // the candidates out first: a digit among the notes would take that note out
        k.Press(std::to_string(game.solution[size_t(game.open[i])]), 5);
    }
    const std::string said = reading.Said();
    EXPECT_NE(said.find("Row 5 of the face in front"), std::string::npos) << said;
    EXPECT_NE(said.find(" complete."), std::string::npos) << said;
    EXPECT_NE(reading.output.announcements.back().find("Congratulations, you have completed the puzzle!"), std::string::npos)
        << reading.output.announcements.back();
}

TEST(PlayAccess, TheTreeNamesEveryButtonInPlayAndMarksThePencilToggle)
{
    RowLeftOpen game;
    Reading reading;
    PlaySession s(1080, 1920);
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.Step(3);
    const host::AccessTree& tree = reading.output.last;
    std::set<std::string> names;
    const host::AccessNode* pencil = nullptr;
    for (const host::AccessNode& n : tree.nodes) {
        if (n.role != "button") continue;
        EXPECT_FALSE(n.name.empty()) << n.id;
        EXPECT_GT(n.rect.width, 0.0f);
        names.insert(n.name);
        if (n.name == "Pencil marks") pencil = &n;
    }
    for (const char* expected : {"1", "5", "9", "Undo", "Redo", "Clear the cell", "Pencil marks", "Menu", "Explain", "Face"})
        EXPECT_TRUE(names.count(expected)) << expected;
    ASSERT_NE(pencil, nullptr);
    EXPECT_TRUE(pencil->toggle);
    EXPECT_FALSE(pencil->pressed);
    ASSERT_TRUE(s.Press("PencilButton"));
    s.Step(2);
    for (const host::AccessNode& n : reading.output.last.nodes)
        if (n.name == "Pencil marks") {
            EXPECT_TRUE(n.pressed);
        }
    // The cell is in the tree where the tile is seen.
    const host::AccessNode& cell = reading.output.last.nodes.front();
    ASSERT_EQ(cell.id, AccessFeature::kCellId);
    EXPECT_TRUE(cell.rect.Contains(s.ScreenPointOf(s.cube->selectedElement)));
}

// The faces go by where they stand: the top face turned to the player is the front face, and the face that
// was in front is then underneath.
TEST(PlayAccess, TheFacesAreNamedAsThePlayerSeesThem)
{
    RowLeftOpen game;
    Reading reading;
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.BringFaceToFront(4);
    s.SettleRotation();
    reading.output.announcements.clear();
    s.TapCell(s.Cell(4, 3, 8));
    s.Step(5);
    ASSERT_FALSE(reading.output.announcements.empty());
    const std::string& said = reading.output.announcements.back();
    EXPECT_EQ(said.rfind("front face, row 9, column 4, also on the ", 0), 0u) << said;
    EXPECT_EQ(said.find("top face"), std::string::npos) << said;
}

// A press from the reader's side reaches the button as a tap would; a focus from it moves the ring there.
TEST(PlayAccess, TheMirrorsFocusAndPressReachTheGame)
{
    GameFolders folders;
    Reading reading;
    PlaySession s(1280, 800);
    Keyboard k{s};
    std::string newGame, settings;
    for (const host::AccessNode& n : reading.output.last.nodes) {
        if (n.name == "New Game") newGame = n.id;
        if (n.name == "Settings") settings = n.id;
    }
    ASSERT_FALSE(newGame.empty());
    host::PostAccessRequest({host::AccessRequest::Kind::Focus, settings});
    s.Step(2);
    EXPECT_EQ(k.FocusName(), "Settings");
    EXPECT_TRUE(k.Access().RingShown());
    host::PostAccessRequest({host::AccessRequest::Kind::Press, newGame});
    s.Step(2);
    EXPECT_TRUE(s.Shown("GameDifficultySelectionPanelv2_LS"));
    // A press on a button no longer on the screen does nothing.
    host::PostAccessRequest({host::AccessRequest::Kind::Press, newGame});
    s.Step(2);
    EXPECT_TRUE(s.Shown("GameDifficultySelectionPanelv2_LS"));
}

}  // namespace
namespace {

// Plays the whole cube with Shift and the arrows, entering the solution in every empty cell it meets, as a
// player who only hears where the selection is: around the four faces of the belt row by row, then onto the
// bottom and the top, each swept row by row. Which key moves which way on a face is found by trying.
class KeyboardWalk {
public:
    KeyboardWalk(PlaySession& session, std::vector<int> solutionDigits) : s(session), solution(std::move(solutionDigits)) {}

    struct Cell {
        int face, x, y;
    };
    Cell Here() const
    {
        const PuzzleElement* c = s.cube->selectedElement;
        return {c->side, c->x, c->y};
    }
    void Fill()
    {
        const PuzzleElement* c = s.cube->selectedElement;
        if (!c->isEmpty()) return;
        ASSERT_TRUE(s.App().PressKey(std::to_string(solution[size_t(cube::CellIndex(c->side, c->x, c->y))])));
        s.Step(2);
    }
    void Move(const std::string& key)
    {
        ++moves;
        ASSERT_TRUE(s.App().PressKey(key));
        s.Step(2);
        for (int i = 0; i < 120 && s.Find<DesktopKeys>().Turning(); ++i) s.Step();
        Fill();
    }
    static std::string Opposite(const std::string& key)
    {
        if (key == "Shift+ArrowLeft") return "Shift+ArrowRight";
        if (key == "Shift+ArrowRight") return "Shift+ArrowLeft";
        if (key == "Shift+ArrowUp") return "Shift+ArrowDown";
        return "Shift+ArrowUp";
    }
    // The face step (dx, dy) of the key on the face in front, found by a press and a press back.
    struct Step {
        int dx = 0, dy = 0;
    };
    Step Probe(const std::string& key)
    {
        const Cell from = Here();
        Move(key);
        const Cell to = Here();
        Move(Opposite(key));
        if (to.face == from.face) return {to.x - from.x, to.y - from.y};
        // Over the edge and back: the opposite key stays on the face.
        if (Here().face != from.face) GoOnto(from.face);
        const Cell start = Here();
        Move(Opposite(key));
        const Cell back = Here();
        Move(key);
        return {start.x - back.x, start.y - back.y};
    }
    // Sweeps the face in front row by row, filling it.
    void Sweep()
    {
        const int face = Here().face;
        std::string right, down;  // the keys that step x and y up on this face
        for (const char* key : {"Shift+ArrowRight", "Shift+ArrowDown"}) {
            const Step d = Probe(key);
            std::string& x = d.dx != 0 ? right : down;
            x = (d.dx + d.dy) > 0 ? key : Opposite(key);
        }
        ASSERT_FALSE(right.empty());
        ASSERT_FALSE(down.empty());
        while (Here().x > 0) Move(Opposite(right));
        while (Here().y > 0) Move(Opposite(down));
        for (int y = 0; y < 9; ++y) {
            for (int i = 0; i < 8; ++i) Move(y % 2 == 0 ? right : Opposite(right));
            if (y < 8) Move(down);
            ASSERT_EQ(Here().face, face);
        }
    }
    // Straight on with one key until the selection is on `face`: a line over the top and the bottom meets
    // both within three edges, a line round the belt neither; then the next key, across it.
    void GoOnto(int face)
    {
        for (const char* key : {"Shift+ArrowDown", "Shift+ArrowRight", "Shift+ArrowUp", "Shift+ArrowLeft"}) {
            int crossed = 0;
            for (int i = 0; i < 40 && Here().face != face && crossed < 3; ++i) {
                const int before = Here().face;
                Move(key);
                if (Here().face != before) ++crossed;
            }
            if (Here().face == face) return;
        }
    }
    void PlayAll()
    {
        Fill();
        for (int row = 0; row < 9; ++row) {
            for (int i = 0; i < 32; ++i) Move("Shift+ArrowRight");
            if (row < 8) Move("Shift+ArrowDown");
        }
        for (int face : {5, 4}) {
            GoOnto(face);
            ASSERT_EQ(Here().face, face);
            Sweep();
        }
    }

    PlaySession& s;
    std::vector<int> solution;
    int moves = 0;
};

// From the main menu to the completion message with the keyboard alone: Tab to New Game, Enter, Tab to
// Start, Enter, Enter on the instructions' Close, then every empty cell by Shift and the arrows and digits.
TEST(PlayAccess, AWholePuzzleIsPlayedWithTheKeyboardAlone)
{
    GameFolders folders;
    Reading reading;
    PlaySession s(1280, 800);
    Keyboard k{s};
    ASSERT_TRUE(k.TabTo("New Game"));
    k.Press("Enter");
    ASSERT_TRUE(k.TabTo("Start!"));
    k.Press("Enter", 10);
    ASSERT_EQ(k.FocusName(), "Close");  // the instructions, shown at the first play
    k.Press("Enter", 10);
    ASSERT_TRUE(s.ShownPanels().empty() && !s.Title().empty());
    EXPECT_EQ(k.Access().Focus(), AccessFeature::kCellId);
    KeyboardWalk walk(s, folders.Solution(0));
    walk.PlayAll();
    s.Step(5);
    EXPECT_EQ(s.cube->GetEmptySpaces(), 0);
    EXPECT_EQ(s.cube->GetErrorCount(), 0);
    ASSERT_FALSE(reading.output.announcements.empty());
    EXPECT_NE(reading.output.announcements.back().find("Congratulations, you have completed the puzzle!"), std::string::npos)
        << reading.output.announcements.back();
    // The message box holds the keyboard now: its OK is the one button to reach.
    EXPECT_EQ(k.FocusName(), "OK");
    std::printf("keyboard play: %d selection moves for 386 positions\n", walk.moves);
}

}  // namespace
