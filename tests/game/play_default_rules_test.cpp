// play_default_rules_test.cpp: with no settings file the cube looks exactly as the seed's editing rules
// say, step by step through a whole game: tiles, glyphs and digit buttons, play aids all at rest.
#include <gtest/gtest.h>

#include <set>

#include "cube_view/puzzle_canvas_controller.h"
#include "host/render_components.h"
#include "host/ui.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

host::MaterialRef TileMaterial(const PuzzleElement* cell)
{
    const host::Node* tile = cell->elementBackground.Get();
    const auto* renderer = tile != nullptr ? tile->Get<host::MeshRenderer>() : nullptr;
    return renderer != nullptr ? renderer->material : nullptr;
}

std::set<const PuzzleElement*> CopiesOf(const PlaySession& s, const PuzzleElement* cell)
{
    std::set<const PuzzleElement*> copies;
    for (const PuzzleElement* c = cell; c != nullptr && copies.insert(c).second;) c = s.cube->MappedElement(c);
    return copies;
}

bool Pencilled(const PuzzleElement* c) { return (c->flag & PuzzleGrid::FLAGS::PENCIL) != 0; }

// What the seed's rules leave on the cube: the selected cell's copies in the selected material (unless an
// edit of a cell marked as a mistake gave them their plain material back), hints in the hint material,
// every other tile plain; every glyph in the pencil or the final-digit material as its cell holds marks or
// an entry; the buttons of the selected cell's digits amber, the rest white, with no counts on them.
class SeedLook {
public:
    explicit SeedLook(PlaySession& s) : s_(s) {}

    void Selected(const PuzzleElement* cell)
    {
        selected_ = CopiesOf(s_, cell);
        plain_.clear();
    }
    // An edit of the selected cell while it was marked as a mistake.
    void EditedMarkedCell() { plain_ = selected_; }

    void Check(const std::string& step) const
    {
        SCOPED_TRACE(step);
        int wrong = 0;
        for (int face = 0; face < 6; ++face)
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x) {
                    const PuzzleElement* c = s_.Cell(face, x, y);
                    if (s_.cube->highlightErrors && c->FlaggedForError()) continue;  // flashing
                    host::MaterialRef want = s_.cube->normalBackGroundMaterials[size_t(face)];
                    if (selected_.count(c) != 0 && plain_.count(c) == 0)
                        want = s_.cube->selectedElementBackgroundMaterial;
                    else if (c->isHint())
                        want = s_.cube->hintElementBackgroundMaterials[size_t(face)];
                    if (TileMaterial(c) != want && ++wrong <= 5)
                        ADD_FAILURE() << "tile of face " << face << " (" << x << ", " << y << ")";
                    const host::MaterialRef ink =
                        Pencilled(c) ? s_.cube->puzzleTextMaterial_Pencil : s_.cube->puzzleTextMaterial_Normal;
                    for (const PuzzleValueWithNode& v : c->valueNodes) {
                        const host::Node* glyph = v.numberObj.Get();
                        const auto* renderer = glyph != nullptr ? glyph->Get<host::MeshRenderer>() : nullptr;
                        if ((renderer == nullptr || renderer->material != ink) && ++wrong <= 5)
                            ADD_FAILURE() << "digit " << v.value << " of face " << face << " (" << x << ", " << y << ")";
                    }
                }
        EXPECT_EQ(wrong, 0) << "tiles or glyphs off the seed's rules";

        std::set<int> held;
        if (const PuzzleElement* sel = s_.cube->selectedElement)
            for (const PuzzleValueWithNode& v : sel->valueNodes) held.insert(v.value);
        const auto& buttons = s_.cube->CanvasController()->NumberButtons;
        for (size_t i = 0; i < 9 && i < buttons.size(); ++i) {
            const host::Node* button = buttons[i].Get();
            ASSERT_NE(button, nullptr);
            const host::Color amber{1.0f, 0.769f, 0.272f, 1.0f}, white{1.0f, 1.0f, 1.0f, 1.0f};
            const host::Color want = held.count(int(i) + 1) != 0 ? amber : white;
            const host::Color got = button->Get<host::UIImage>()->color;
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << "button " << i + 1;
            if (const host::Node* left = button->Find("DigitsLeftText")) {
                EXPECT_EQ(left->Get<host::UIText>()->text, "") << "button " << i + 1 << " shows a count";
            }
        }
    }

private:
    PlaySession& s_;
    std::set<const PuzzleElement*> selected_;
    std::set<const PuzzleElement*> plain_;
};

// The first open cell of face 0, seen from the start, that lies on `copies` faces (1 interior, 2 edge, 3 corner).
const PuzzleElement* OpenCell(const PlaySession& s, const std::string& puzzle, size_t copies,
                              const std::set<const PuzzleElement*>& taken)
{
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const PuzzleElement* c = s.Cell(0, x, y);
            if (puzzle[size_t(y * 9 + x)] >= 'A' || taken.count(c) != 0) continue;
            if (CopiesOf(s, c).size() == copies && s.Visible(c)) return c;
        }
    return nullptr;
}

int IndexOf(const PuzzleElement* c) { return c->side * 81 + c->y * 9 + c->x; }

TEST(PlayDefaultRules, AWholeGameWithNoSettingsFileLooksAsTheEditingRulesSay)
{
    GameFolders folders;
    const std::string& puzzle = folders.Puzzles()[1];
    // Face 0's open cells of each kind, found on a first look at the game with nothing entered.
    std::vector<int> allOpen;
    for (int i = 0; i < int(puzzle.size()); ++i)
        if (puzzle[size_t(i)] < 'A') allOpen.push_back(i);
    SerializablePuzzleGameData record;
    record.currentPuzzle = 1;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    std::vector<int> open;     // the chosen cells: interior, edge, corner
    std::vector<int> openAll;  // with their copies
    {
        record.puzzleString = play_test::SavedStringFromLibrary(puzzle, allOpen);
        folders.WriteRecord(record);
        PlaySession look;
        ASSERT_TRUE(look.Press("ContinuePuzzle"));
        std::set<const PuzzleElement*> taken;
        for (size_t kind : {1u, 2u, 3u}) {
            const PuzzleElement* c = OpenCell(look, puzzle, kind, taken);
            ASSERT_NE(c, nullptr) << "no open visible cell with " << kind << " copies";
            open.push_back(IndexOf(c));
            for (const PuzzleElement* copy : CopiesOf(look, c)) {
                taken.insert(copy);
                openAll.push_back(IndexOf(copy));
            }
        }
    }
    std::remove((folders.DataPath() + "/settings.json").c_str());
    record.puzzleString = play_test::SavedStringFromLibrary(puzzle, openAll);
    folders.WriteRecord(record);
    PlaySession s;
    SeedLook look(s);
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    look.Selected(s.Cell(0, 0, 0));
    look.Check("continued");

    PuzzleElement* interior = s.CellAt(open[0]);
    PuzzleElement* edge = s.CellAt(open[1]);
    PuzzleElement* corner = s.CellAt(open[2]);
    const std::vector<int> solution = folders.Solution(1);
    const int right = solution[size_t(open[0])];
    const int other = right % 9 + 1;

    for (PuzzleElement* c : {interior, edge, corner}) {
        s.TapCell(c);
        look.Selected(c);
        look.Check("selected a cell with " + std::to_string(CopiesOf(s, c).size()) + " copies");
    }

    s.TapCell(interior);
    look.Selected(interior);
    ASSERT_TRUE(s.Press("PencilButton"));
    ASSERT_TRUE(s.Press("NumberButton" + std::to_string(right)));
    ASSERT_TRUE(s.Press("NumberButton" + std::to_string(other)));
    look.Check("two pencil marks");
    ASSERT_TRUE(s.Press("PencilButton"));
    ASSERT_TRUE(s.Press("NumberButton" + std::to_string(right)));
    ASSERT_TRUE(Pencilled(interior));
    ASSERT_EQ(interior->valueNodes.size(), 1u);
    look.Check("one mark taken out in final mode: the other stays a mark");
    ASSERT_TRUE(s.Press("NumberButton" + std::to_string(right)));
    look.Check("a final digit over a mark");
    ASSERT_TRUE(s.Press("ClearButton"));
    look.Check("cleared");

    // A wrong digit in the last cell: the mistakes panel, then the flashing; editing the marked cell gives
    // its tiles the plain material even though it is selected.
    s.Enter(edge, solution[size_t(open[1])]);
    s.Enter(corner, solution[size_t(open[2])]);
    s.Enter(interior, other);
    look.Selected(interior);
    ASSERT_EQ(s.ShownPanels(), std::vector<std::string>{"ErrorCountPanel"});
    ASSERT_TRUE(s.Press("ErrorCountOkButton"));
    s.SettleRotation();
    look.Check("mistake flashing");
    ASSERT_TRUE(s.Press("NumberButton" + std::to_string(other)));
    look.EditedMarkedCell();
    s.Step();
    look.Check("the marked cell edited");
    ASSERT_TRUE(s.Press("NumberButton" + std::to_string(right)));
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MessageBoxPanel"});
    look.Check("solved");
}

}  // namespace
