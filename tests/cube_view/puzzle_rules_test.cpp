// puzzle_rules_test.cpp: mistake counts, completion, error marks, hints, reset and clearing of the whole cube.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/random.h"
#include "tests/cube_view/play_scene.h"

namespace {

using testing_support::PlayScene;
constexpr int HINT = PuzzleGrid::FLAGS::HINT;
constexpr int PENCIL = PuzzleGrid::FLAGS::PENCIL;
// Stand-ins for digits relative to a cell's solution.
constexpr int S = 100;  // the solution
// Both markers lie outside 1 to 9, so Digit can tell them from literal digits, which it passes
// through.
constexpr int W = 101;  // a wrong digit

int Digit(const PuzzleElement* cell, int v)
{
    if (v == S) return cell->solvedValue;
    // This is the next digit, wrapping from 9 to 1: a solution of 4 gives 5 and a solution of 9
    // gives 1. It therefore never equals a solution in 1 to 9.
    if (v == W) return cell->solvedValue % 9 + 1;
    return v;
}

std::vector<int> Values(const PuzzleElement* cell)
{
    std::vector<int> values;
    for (const auto& entry : cell->valueNodes) values.push_back(entry.value);
    return values;
}

// Writes values into one cell only, or into every copy of its position.
void Put(PlayScene& s, PuzzleElement* cell, const std::vector<int>& values, int flag, bool allCopies)
{
    // With allCopies false the copies of an edge or corner position are left disagreeing, a state
    // several tests below need.
    const std::vector<PuzzleElement*> targets = allCopies ? s.Copies(cell) : std::vector<PuzzleElement*>{cell};
    for (PuzzleElement* t : targets) {
        t->RemoveAllValues();
        // Markers are resolved against each target's own solution, so the solutions must be
        // assigned before Put is called.
        for (int v : values) t->AddValue(Digit(t, v));
        t->flag = flag;
    }
}

template <class F>
void ForEachCell(PlayScene& s, F f)
{
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) f(s.Cell(face, x, y));
}

void SolveAll(PlayScene& s)
{
    // This writes the model only and leaves the flags alone; tests that look at glyphs create them
    // afterwards.
    ForEachCell(s, [](PuzzleElement* c) {
        c->RemoveAllValues();
        c->AddValue(c->solvedValue);
    });
}

struct Entry {
    int face, x, y;
    std::vector<int> values;
    int flag;
    bool allCopies;
};

// The empty count goes by cells and the mistake count by positions. A wrong corner fills three
// cells, leaving 486 - 3 = 483 empty, yet is one mistake. The rows with only some copies filled
// expect no mistake, so a position has to be filled on every copy before it counts.
TEST(PuzzleRules, MistakesCountWrongPositionsOnce)
{
    const struct {
        const char* name;
        std::vector<Entry> entries;
        int mistakes;
        int empty;
    } cases[] = {
        {"nothing entered", {}, 0, 486},
        {"wrong interior cell", {{2, 4, 4, {W}, 0, true}}, 1, 485},
        {"wrong edge position", {{1, 3, 0, {W}, 0, true}}, 1, 484},
        {"wrong corner position", {{0, 0, 0, {W}, 0, true}}, 1, 483},
        {"one corner copy alone", {{0, 0, 0, {W}, 0, false}}, 0, 485},
        {"two of three corner copies", {{0, 0, 0, {W}, 0, false}, {4, 0, 8, {W}, 0, false}}, 0, 484},
        {"one edge copy alone", {{5, 0, 3, {W}, 0, false}}, 0, 485},
        {"pencil marks holding the solution and more", {{3, 5, 5, {W, S}, PENCIL, true}}, 1, 485},
        {"a single pencil mark equal to the solution", {{3, 5, 5, {S}, PENCIL, true}}, 0, 485},
        {"correct entries of every kind", {{0, 0, 0, {S}, 0, true}, {1, 8, 4, {S}, 0, true}, {2, 2, 2, {S}, 0, true}}, 0,
         480},
        {"one wrong position of every kind",
         {{0, 8, 8, {W}, 0, true}, {4, 4, 0, {W, S}, PENCIL, true}, {2, 6, 1, {W}, 0, true}}, 3, 480},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh scene, so entries from one row cannot leak into the counts of the
        // next.
        PlayScene s;
        s.AssignConsistentSolution();
        for (const Entry& e : c.entries) Put(s, s.Cell(e.face, e.x, e.y), e.values, e.flag, e.allCopies);
        EXPECT_EQ(s.cube->GetErrorCount(), c.mistakes) << c.name;
        EXPECT_EQ(s.cube->GetEmptySpaces(), c.empty) << c.name;
        EXPECT_FALSE(s.cube->IsPuzzleComplete()) << c.name;
    }
}

TEST(PuzzleRules, AFullCubeCountsEveryWrongPosition)
{
    PlayScene s;
    s.AssignConsistentSolution();
    ForEachCell(s, [](PuzzleElement* c) { c->AddValue(c->solvedValue % 9 + 1); });
    // The cube has 6 * 49 = 294 interior positions, 12 * 7 = 84 on edges and 8 on corners, 386 in
    // all, spread over 486 cells.
    EXPECT_EQ(s.cube->GetErrorCount(), 386);
    Put(s, s.Cell(3, 4, 4), {S}, 0, true);
    EXPECT_EQ(s.cube->GetErrorCount(), 385);
    Put(s, s.Cell(4, 8, 8), {S}, 0, false);  // one corner copy right, two still wrong
    // One correct copy is enough to take the position out of the mistake count, while the cube
    // still does not count as complete.
    EXPECT_EQ(s.cube->GetErrorCount(), 384);
    EXPECT_EQ(s.cube->GetEmptySpaces(), 0);
    EXPECT_FALSE(s.cube->IsPuzzleComplete());
}

TEST(PuzzleRules, ACubeOfSolutionsIsCompleteAlsoWithASinglePencilMark)
{
    PlayScene s;
    s.AssignConsistentSolution();
    SolveAll(s);
    // A lone pencil mark equal to the solution is expected to count as a normal entry, on all
    // three copies of this corner.
    Put(s, s.Cell(1, 0, 0), {S}, PENCIL, true);
    EXPECT_TRUE(s.cube->IsPuzzleComplete());
    // Emptying just one of the three corner copies must be enough to undo completion.
    Put(s, s.Cell(1, 0, 0), {}, 0, false);
    EXPECT_FALSE(s.cube->IsPuzzleComplete());
}

TEST(PuzzleRules, ErrorMarksGoToWrongCellsAndTheFirstIsFoundInCubeOrder)
{
    PlayScene s;
    s.AssignConsistentSolution();
    PuzzleElement* edge = s.Cell(1, 0, 5);  // its copy is face 0 (8, 5), visited first
    PuzzleElement* interior = s.Cell(1, 2, 1);
    PuzzleElement* right = s.Cell(0, 3, 3);
    Put(s, edge, {W}, 0, true);
    Put(s, interior, {S, W}, PENCIL, true);
    Put(s, right, {S}, 0, true);
    // Wrong entries alone carry no mark; marks appear only once ToggleErrorCellsForHighlighting
    // has run.
    EXPECT_EQ(s.cube->GetFirstToggledErrorCellForHighlighting(), nullptr);

    s.cube->ToggleErrorCellsForHighlighting();
    EXPECT_EQ(s.cube->GetFirstToggledErrorCellForHighlighting(), s.Cell(0, 8, 5));
    int flagged = 0;
    ForEachCell(s, [&](PuzzleElement* c) { flagged += c->FlaggedForError(); });
    // The three are both copies of the edge position and the one interior cell; the correct cell
    // and the empty ones stay unmarked.
    EXPECT_EQ(flagged, 3);
    s.cube->ToggleErrorCellsForHighlighting();  // marks stay
    EXPECT_TRUE(edge->FlaggedForError());

    s.cube->ToggleNumberForPuzzleElement(edge, edge->solvedValue, false, false);
    EXPECT_EQ(s.cube->GetFirstToggledErrorCellForHighlighting(), interior);
    s.cube->ToggleNumberForPuzzleElement(interior, interior->solvedValue, false, false);
    // Null here means both copies of the edge position lost their mark, although the solution was
    // entered through one copy only.
    EXPECT_EQ(s.cube->GetFirstToggledErrorCellForHighlighting(), nullptr);
}

// Start face, y and x of the hint search as the random source will give them after SeedRandom(seed).
struct Start {
    uint64_t seed;
    int face, y, x;
};
template <class Accept>
Start FindSeed(Accept accept)
{
    // The search has no upper limit and ends at the first seed whose draws are accepted, so the
    // condition must be one that the draws can meet.
    for (uint64_t seed = 1;; ++seed) {
        host::SeedRandom(seed);
        // The three draws must keep the order and ranges that GetRandomUserHint uses, otherwise
        // the start predicted here is not the one the search takes.
        const int face = int(host::RandomValue() * 6);
        const int y = int(host::RandomValue() * 9);
        const int x = int(host::RandomValue() * 9);
        if (accept(face, y, x)) return {seed, face, y, x};
    }
}

void ExpectHinted(PlayScene& s, PuzzleElement* hinted)
{
    for (PuzzleElement* copy : s.Copies(hinted)) {
        SCOPED_TRACE("copy on face " + std::to_string(copy->side));
        EXPECT_EQ(Values(copy), std::vector<int>{copy->solvedValue});
        EXPECT_EQ(copy->flag, 0);
        EXPECT_FALSE(copy->FlaggedForError());
        EXPECT_EQ(s.TileMaterial(copy), s.Material("Selected"));
        const auto glyphs = s.Glyphs(copy);
        // ASSERT_EQ leaves this helper at once on failure, which protects the glyphs[0] reads
        // below but also skips the remaining copies.
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0].scale, 1.0f);
        EXPECT_EQ(glyphs[0].material, s.Material("TextNormal"));
    }
    EXPECT_EQ(s.cube->selectedElement, hinted);
    // Exactly one amber button is expected; any other amber or oddly coloured button would add an
    // entry to the list.
    EXPECT_EQ(s.AmberButtons(), std::vector<int>{hinted->solvedValue});
}

TEST(PuzzleRules, HintFirstSearchesFromTheDrawnStart)
{
    // The bounds keep the cell at x - 1 in the interior, so it has no copy on another face that
    // the first pass could reach. They also keep cell (7, 7) of face 5 at or beyond the start in
    // face, y and x, and put face 0 before the start.
    const Start start =
        FindSeed([](int face, int y, int x) { return face >= 1 && y >= 1 && y <= 7 && x >= 2 && x <= 7; });
    PlayScene s;
    s.AssignConsistentSolution();
    SolveAll(s);
    PuzzleElement* beforeStart = s.Cell(start.face, start.x - 1, start.y);  // x below the start: second pass only
    PuzzleElement* first = s.Cell(0, 1, 1);
    PuzzleElement* inRegion = s.Cell(5, 7, 7);
    Put(s, beforeStart, {}, 0, true);
    Put(s, first, {W}, 0, true);
    Put(s, inRegion, {W, S}, PENCIL, true);
    // Put changes the model only, so the glyphs are created here; the hint then has old ones to
    // replace.
    s.cube->CreateAllNumberNodeInstances();

    // Finding the seed used up its draws, so the generator is seeded again right before the hint
    // to repeat the same start.
    host::SeedRandom(start.seed);
    EXPECT_EQ(s.cube->GetRandomUserHint(), inRegion) << "start face " << start.face << " y " << start.y << " x " << start.x;
    ExpectHinted(s, inRegion);
    EXPECT_TRUE(beforeStart->isEmpty());
    EXPECT_EQ(Values(first), std::vector<int>{Digit(first, W)});
}

TEST(PuzzleRules, HintSearchesAgainFromTheFirstCellWhenTheStartRegionIsRight)
{
    // Both unsolved cells are interior cells of face 2, so a start on face 3 or later finds
    // nothing wrong in its first pass.
    const Start start = FindSeed([](int face, int, int) { return face >= 3; });
    PlayScene s;
    s.AssignConsistentSolution();
    SolveAll(s);
    PuzzleElement* later = s.Cell(2, 1, 3);
    PuzzleElement* earlier = s.Cell(2, 5, 2);  // an earlier row, though a later column
    Put(s, later, {}, 0, true);
    Put(s, earlier, {W}, 0, true);

    host::SeedRandom(start.seed);
    // Rows come before columns in the search: the cell with y 2 and x 5 is reached before the one
    // with y 3 and x 1.
    EXPECT_EQ(s.cube->GetRandomUserHint(), earlier);
    ExpectHinted(s, earlier);
    EXPECT_TRUE(later->isEmpty());
}

TEST(PuzzleRules, HintOnACornerEmptiesEveryCopyAndWritesTheSolution)
{
    PlayScene s;
    s.AssignConsistentSolution();
    SolveAll(s);
    PuzzleElement* corner = s.Cell(3, 0, 8);
    Put(s, corner, {W, S, 1}, PENCIL, true);
    s.cube->CreateAllNumberNodeInstances();
    // Marks are set first so that ExpectHinted can show that the hint removes them from each copy.
    s.cube->ToggleErrorCellsForHighlighting();
    host::SeedRandom(7);

    PuzzleElement* hinted = s.cube->GetRandomUserHint();

    ASSERT_NE(hinted, nullptr);
    const auto copies = s.Copies(corner);
    // Which of the three copies is reached first depends on the drawn start, so any of them is
    // accepted.
    EXPECT_NE(std::find(copies.begin(), copies.end(), hinted), copies.end());
    ExpectHinted(s, hinted);
    EXPECT_TRUE(s.cube->IsPuzzleComplete());
    // One glyph per cell remains, so the pencil glyphs of the three corner copies must be gone.
    EXPECT_EQ(s.GlyphNodeCount(), 486);
}

TEST(PuzzleRules, ASolvedCubeGetsNoHintAndKeepsItsSelection)
{
    PlayScene s;
    s.AssignConsistentSolution();
    SolveAll(s);
    s.cube->selectElement(2, 2, 2);
    EXPECT_EQ(s.cube->GetRandomUserHint(), nullptr);
    EXPECT_EQ(s.cube->selectedElement, s.Cell(2, 2, 2));
    EXPECT_EQ(s.cube->GetErrorCount(), 0);
}

TEST(PuzzleRules, ResetKeepsHintsAndSolutionsAndEmptiesTheRest)
{
    PlayScene s;
    s.AssignConsistentSolution();
    PuzzleElement* cornerHint = s.Cell(0, 0, 0);
    PuzzleElement* hint = s.Cell(2, 4, 4);
    PuzzleElement* wrong = s.Cell(1, 3, 0);
    PuzzleElement* marks = s.Cell(3, 2, 2);
    Put(s, cornerHint, {S}, HINT, true);
    Put(s, hint, {S}, HINT, true);
    Put(s, wrong, {W}, 0, true);
    Put(s, marks, {1, 2}, PENCIL, true);
    s.cube->CreateAllNumberNodeInstances();
    s.cube->ToggleErrorCellsForHighlighting();
    s.cube->selectElement(marks);
    s.cube->highlightErrors = true;

    EXPECT_EQ(s.cube->ResetPuzzle(), cornerHint);

    EXPECT_EQ(s.cube->selectedElement, cornerHint);
    EXPECT_FALSE(s.cube->highlightErrors);
    EXPECT_EQ(s.AmberButtons(), std::vector<int>{cornerHint->solvedValue});
    const auto selectedCopies = s.Copies(cornerHint);
    // Solutions are compared with a second scene that was never reset, so a change made by the
    // reset cannot hide in the expected values.
    PlayScene reference;
    reference.AssignConsistentSolution();
    ForEachCell(s, [&](PuzzleElement* c) {
        SCOPED_TRACE("face " + std::to_string(c->side) + " " + std::to_string(c->x) + "," + std::to_string(c->y));
        EXPECT_EQ(c->solvedValue, reference.Cell(c->side, c->x, c->y)->solvedValue);
        EXPECT_FALSE(c->FlaggedForError());
        const bool isSelected = std::find(selectedCopies.begin(), selectedCopies.end(), c) != selectedCopies.end();
        const std::string side = std::to_string(c->side);
        if (c->isHint()) {
            EXPECT_EQ(Values(c), std::vector<int>{c->solvedValue});
            EXPECT_EQ(s.Glyphs(c).size(), 1u);
        } else {
            EXPECT_TRUE(c->isEmpty());
            EXPECT_EQ(c->flag, 0);
        }
        const char* tile = isSelected ? "Selected" : c->isHint() ? "Hint" : "Face";
        // The selected material is shared by all faces, while the others carry the face number:
        // the interior hint on face 2 expects Hint2. Selection wins over hint, so the three corner
        // copies show Selected although they are hints.
        EXPECT_EQ(s.TileMaterial(c), s.Material(isSelected ? std::string(tile) : tile + side));
    });
    // The corner hint shows on three cells and the interior hint on one, which gives four glyphs.
    EXPECT_EQ(s.GlyphNodeCount(), 4);
}

TEST(PuzzleRules, ClearingEmptiesEveryCellButLeavesSelectionAndButtons)
{
    PlayScene s;
    s.AssignConsistentSolution();
    Put(s, s.Cell(0, 0, 0), {S}, HINT, true);
    Put(s, s.Cell(4, 5, 5), {W}, 0, true);
    Put(s, s.Cell(5, 8, 3), {3, 4, 5}, PENCIL, true);
    s.cube->CreateAllNumberNodeInstances();
    s.cube->ToggleErrorCellsForHighlighting();
    // This overload takes x, y and then the face, unlike Cell, which takes the face first; the
    // selected cell is therefore Cell(5, 8, 3).
    s.cube->selectElement(8, 3, 5);
    const host::Color sentinel{0.5f, 0.5f, 0.5f, 1.0f};
    // Grey is neither of the two colours the buttons normally show, so any repaint during clearing
    // would be noticed.
    s.ButtonImage(2).color = sentinel;

    s.cube->ClearPuzzleGrid();

    ForEachCell(s, [&](PuzzleElement* c) {
        EXPECT_TRUE(c->isEmpty());
        EXPECT_EQ(c->flag, 0);
        EXPECT_EQ(c->solvedValue, 0);
        EXPECT_FALSE(c->FlaggedForError());
        // The selected cell is held to this as well: its tile returns to the plain face material
        // even though selectedElement still points to it.
        EXPECT_EQ(s.TileMaterial(c), s.Material("Face" + std::to_string(c->side)));
    });
    EXPECT_EQ(s.GlyphNodeCount(), 0);
    EXPECT_EQ(s.cube->GetEmptySpaces(), 486);
    EXPECT_EQ(s.cube->GetErrorCount(), 0);
    EXPECT_EQ(s.cube->selectedElement, s.Cell(5, 8, 3));
    EXPECT_EQ(s.ButtonImage(2).color, sentinel);
}

}  // namespace
