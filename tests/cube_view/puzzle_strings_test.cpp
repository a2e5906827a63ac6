// puzzle_strings_test.cpp: the cube loaded from puzzle strings and written back, and the extra hints of
// each difficulty level, on the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cube_view/puzzle_cube_controller.h"
#include "host/random.h"
#include "model/cube_topology.h"
#include "tests/cube_view/play_scene.h"

namespace {

using Level = PuzzleCubeController::DIFFICULTY;
constexpr int HINT = PuzzleGrid::FLAGS::HINT;
constexpr int PENCIL = PuzzleGrid::FLAGS::PENCIL;

// What a puzzle string carries of one cell.
struct CellState {
    int solvedValue;
    std::vector<int> values;
    bool hint;
    bool pencil;
    friend bool operator==(const CellState&, const CellState&) = default;
};

class PuzzleStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(scene.cube, nullptr);
        cube = scene.cube;
        host::SeedRandom(20240611);
    }

    PuzzleElement* Cell(int face, int x, int y) const { return scene.Cell(face, x, y); }
    PuzzleElement* Cell(int index) const
    {
        const cube::CellCoord c = cube::DecodeCell(index);
        return Cell(c.face, c.x, c.y);
    }

    std::vector<CellState> Snapshot() const
    {
        std::vector<CellState> cells;
        for (int i = 0; i < cube::kCells; ++i) {
            const PuzzleElement* cell = Cell(i);
            CellState state{cell->solvedValue, {}, (cell->flag & HINT) > 0, false};
            for (const auto& v : cell->valueNodes) state.values.push_back(v.value);
            state.pencil = !state.values.empty() && (cell->flag & PENCIL) > 0;
            cells.push_back(state);
        }
        return cells;
    }

    int Filled(int face) const { return 81 - cube->cubeGrid[face]->GetEmptySpaces(); }

    // A library puzzle: consistent solutions everywhere, givens on `givens` positions, each given on every
    // copy of its position.
    std::string LibraryPuzzle(const std::vector<PuzzleElement*>& givens)
    {
        cube->ClearPuzzleGrid();
        scene.AssignConsistentSolution();
        for (PuzzleElement* cell : givens) scene.Fill(cell, {cell->solvedValue}, HINT);
        return cube->CreatePuzzleSaveGameString();
    }

    // Every copy of a position holds the same: nothing, or the one hint value with the HINT bit.
    void ExpectCopiesAgree() const
    {
        for (int i = 0; i < cube::kCells; ++i) {
            const PuzzleElement* cell = Cell(i);
            for (const PuzzleElement* copy : scene.Copies(cell)) {
                ASSERT_EQ(copy->valueNodes.size(), cell->valueNodes.size()) << "cell " << i;
                ASSERT_EQ(copy->flag, cell->flag) << "cell " << i;
                if (!cell->isEmpty()) {
                    ASSERT_EQ(copy->valueNodes[0].value, cell->valueNodes[0].value);
                }
            }
            if (cell->isHint()) {
                ASSERT_EQ(cell->valueNodes.size(), 1u);
                ASSERT_EQ(cell->valueNodes[0].value, cell->solvedValue) << "cell " << i;
            }
        }
    }

    // Copies on other faces of face 0's filled cells.
    int CopiesOffFace0() const
    {
        int copies = 0;
        for (const PuzzleElement* cell : cube->cubeGrid[0]->PuzzleElementList()) {
            if (cell->isEmpty()) continue;
            for (const PuzzleElement* copy : scene.Copies(cell)) copies += copy->side != 0 ? 1 : 0;
        }
        return copies;
    }

    testing_support::PlayScene scene{false};
    PuzzleCubeController* cube = nullptr;
};

TEST_F(PuzzleStrings, PlayedCubeRoundTrips)
{
    cube->ClearPuzzleGrid();
    scene.AssignConsistentSolution();
    // Givens, answers right and wrong, pencil marks in several orders, a single pencil mark, on interior,
    // edge and corner positions.
    for (PuzzleElement* copy : scene.Copies(Cell(0, 0, 0))) copy->solvedValue = 4;
    scene.Fill(Cell(0, 0, 0), {4, 7}, PENCIL);
    scene.Fill(Cell(0, 4, 4), {Cell(0, 4, 4)->solvedValue}, HINT);
    scene.Fill(Cell(1, 3, 0), {9, 2, 5}, PENCIL);
    scene.Fill(Cell(2, 2, 2), {5, 2, 9}, PENCIL);
    scene.Fill(Cell(3, 5, 5), {1, 2, 3, 4, 5, 6, 7, 8, 9}, PENCIL);
    scene.Fill(Cell(4, 8, 8), {6}, PENCIL);
    scene.Fill(Cell(5, 0, 3), {3}, 0);
    scene.Fill(Cell(5, 6, 6), {Cell(5, 6, 6)->solvedValue}, 0);
    scene.Fill(Cell(2, 8, 0), {Cell(2, 8, 0)->solvedValue}, HINT);
    Cell(1, 4, 4)->flag = PENCIL;  // a pencil bit on an empty cell is not carried
    const std::vector<CellState> before = Snapshot();
    const std::string text = cube->CreatePuzzleSaveGameString();

    size_t expectedLength = cube::kCells;
    for (const CellState& cell : before) {
        if (!cell.hint && !cell.values.empty()) expectedLength += 2 + cell.values.size() + (cell.pencil ? 1 : 0);
    }
    EXPECT_EQ(text.size(), expectedLength);
    EXPECT_EQ(text.substr(0, 6), "004470");

    cube->ClearPuzzleGrid();
    ASSERT_TRUE(cube->CreatePuzzleFromString(text, Level::HARD));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Cell(1, 4, 4)->flag, 0);
    EXPECT_EQ(cube->CreatePuzzleSaveGameString(), text);
    // Loading builds every glyph and selects the front face's first cell.
    int values = 0;
    for (const CellState& cell : before) values += int(cell.values.size());
    EXPECT_EQ(scene.GlyphNodeCount(), values);
    EXPECT_EQ(cube->selectedElement, Cell(0, 0, 0));
}

TEST_F(PuzzleStrings, LineBreaksEveryNineCharactersChangeNothing)
{
    const std::string plain = LibraryPuzzle({Cell(0, 0, 0), Cell(0, 4, 4), Cell(3, 1, 8), Cell(5, 7, 7)});
    ASSERT_EQ(plain.size(), size_t(cube::kCells));
    std::string broken;
    for (size_t i = 0; i < plain.size(); i += 9) broken += plain.substr(i, 9) + "\r\n";

    ASSERT_TRUE(cube->CreatePuzzleFromString(plain, Level::HARD));
    const std::vector<CellState> expected = Snapshot();
    ASSERT_TRUE(cube->CreatePuzzleFromString(broken, Level::HARD));
    EXPECT_EQ(Snapshot(), expected);
    for (PuzzleElement* given : {Cell(4, 0, 8), Cell(3, 8, 0), Cell(0, 4, 4), Cell(5, 0, 7), Cell(5, 7, 7)}) {
        EXPECT_TRUE(given->isHint());
    }
    EXPECT_EQ(cube->GetEmptySpaces(), cube::kCells - 7);
}

TEST_F(PuzzleStrings, ClearedCubeIsWrittenAsZerosThatDoNotLoad)
{
    cube->ClearPuzzleGrid();
    const std::string text = cube->CreatePuzzleSaveGameString();
    EXPECT_EQ(text, std::string(cube::kCells, '0'));
    EXPECT_FALSE(cube->CreatePuzzleFromString(text, Level::HARD));
}

TEST_F(PuzzleStrings, FailedReadKeepsTheCellsReadAndGoesNoFurther)
{
    const std::string good = LibraryPuzzle({Cell(0, 4, 4), Cell(0, 2, 2)});
    cube->selectElement(3, 3, 3);
    for (const char bad : {'a', ':'}) {
        SCOPED_TRACE(std::string(1, bad));
        std::string text = good;
        text[100] = bad;  // face 1, (1, 2)
        EXPECT_FALSE(cube->CreatePuzzleFromString(text, Level::FASTPLAY));
        for (int i = 0; i < 100; ++i) {
            const char c = good[size_t(i)];
            ASSERT_EQ(Cell(i)->solvedValue, c >= 'A' ? c - 64 : c - '0') << i;
        }
        for (int i = 100; i < cube::kCells; ++i) ASSERT_EQ(Cell(i)->solvedValue, 0) << i;
        // No extra hints, no glyphs, the selection untouched.
        EXPECT_EQ(Filled(0), 2);
        EXPECT_TRUE(Cell(0, 4, 4)->isHint());
        EXPECT_EQ(scene.GlyphNodeCount(), 0);
        EXPECT_EQ(cube->selectedElement, Cell(3, 3, 3));
    }
}

TEST_F(PuzzleStrings, ExtraHintsBringEachFaceToItsLevel)
{
    struct Case {
        int filled;
        int level;
        int expected;
    };
    const Case cases[] = {
        {20, Level::FASTPLAY, 45}, {20, Level::EASY, 30}, {20, Level::MEDIUM, 24}, {20, Level::HARD, 20},
        {30, Level::FASTPLAY, 45}, {30, Level::EASY, 42}, {30, Level::MEDIUM, 30}, {30, Level::HARD, 30},
        {60, Level::FASTPLAY, 60}, {60, Level::EASY, 60}, {60, Level::MEDIUM, 60}, {60, Level::HARD, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("filled " + std::to_string(c.filled) + ", level " + std::to_string(c.level));
        // Face 0 gets its givens on interior cells first, then on border cells (whose copies lie elsewhere).
        // Every cell of the other faces that face 0 does not share is a given too: those faces then hold
        // more than any level's maximum and add nothing, so face 0 ends as its own turn left it.
        std::vector<PuzzleElement*> givens;
        for (int i = cube::kCellsPerFace; i < cube::kCells; ++i) {
            bool shared = false;
            for (const PuzzleElement* copy : scene.Copies(Cell(i))) shared = shared || copy->side == 0;
            if (!shared) givens.push_back(Cell(i));
        }
        int onFace0 = 0;
        for (const bool wantInterior : {true, false}) {
            for (PuzzleElement* cell : cube->cubeGrid[0]->PuzzleElementList()) {
                const bool interior = cell->x > 0 && cell->x < 8 && cell->y > 0 && cell->y < 8;
                if (interior != wantInterior || onFace0 == c.filled) continue;
                givens.push_back(cell);
                ++onFace0;
            }
        }
        const std::string text = LibraryPuzzle(givens);
        ASSERT_EQ(Filled(0), c.filled);
        int othersBefore = 0;
        for (int s = 1; s < 6; ++s) othersBefore += Filled(s);
        const int sharedBefore = CopiesOffFace0();

        ASSERT_TRUE(cube->CreatePuzzleFromString(text, c.level));
        EXPECT_EQ(Filled(0), c.expected);
        // The other faces gain exactly the copies of face 0's new hints that lie on their borders.
        int othersAfter = 0;
        for (int s = 1; s < 6; ++s) othersAfter += Filled(s);
        EXPECT_EQ(othersAfter - othersBefore, CopiesOffFace0() - sharedBefore);
        ExpectCopiesAgree();
        if (HasFatalFailure()) return;

        // The hints come back as givens through a save.
        const std::vector<CellState> hinted = Snapshot();
        ASSERT_TRUE(cube->CreatePuzzleFromString(cube->CreatePuzzleSaveGameString(), Level::HARD));
        EXPECT_EQ(Snapshot(), hinted);
    }
}

TEST_F(PuzzleStrings, HintsOnEveryFaceOfAnOpenCube)
{
    // No givens at all: every face is raised to the level's minimum, counting the copies earlier faces left.
    const std::string open = LibraryPuzzle({});
    ASSERT_TRUE(cube->CreatePuzzleFromString(open, Level::EASY));
    for (int s = 0; s < 6; ++s) EXPECT_GE(Filled(s), 30) << "face " << s;
    ExpectCopiesAgree();
}

TEST_F(PuzzleStrings, UnknownLevelAddsNoHints)
{
    // A level read back from a damaged saved game must not reach past the level tables.
    const std::string text = LibraryPuzzle({Cell(0, 4, 4)});
    for (const int level : {-1, 4, 99}) {
        ASSERT_TRUE(cube->CreatePuzzleFromString(text, level));
        EXPECT_EQ(cube->GetEmptySpaces(), cube::kCells - 1) << level;
    }
}

// A text shorter than one cube is refused: the cube is left cleared, with no hint and no glyph, and is
// never offered as a puzzle.
TEST_F(PuzzleStrings, ShortTextIsRefusedAndLeavesTheCubeCleared)
{
    const std::string whole = LibraryPuzzle({Cell(0, 4, 4)});
    for (const std::string& text : {std::string("A12 too short"), std::string(), whole.substr(0, whole.size() - 1)}) {
        for (const int level : {Level::FASTPLAY, Level::EASY, Level::MEDIUM, Level::HARD}) {
            SCOPED_TRACE(std::to_string(text.size()) + " characters, level " + std::to_string(level));
            ASSERT_TRUE(cube->CreatePuzzleFromString(whole, Level::HARD));
            EXPECT_FALSE(cube->CreatePuzzleFromString(text, level));
            EXPECT_EQ(cube->GetEmptySpaces(), cube::kCells);
            for (int i = 0; i < cube::kCells; ++i) ASSERT_EQ(Cell(i)->solvedValue, 0);
        }
    }
}

}  // namespace
