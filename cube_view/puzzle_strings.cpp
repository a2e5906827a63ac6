// puzzle_strings.cpp: loading the cube from a puzzle string, writing it back, and the extra hints that
// make the easier difficulty levels easier.
#include <algorithm>

#include "cube_view/puzzle_cube_controller.h"
#include "host/random.h"
#include "model/cube_topology.h"
#include "model/puzzle_string.h"

static_assert(PuzzleGrid::FLAGS::HINT == puzzle_string::kFlagHint);
static_assert(PuzzleGrid::FLAGS::PENCIL == puzzle_string::kFlagPencil);
static_assert(PuzzleCubeController::TOTAL_ELEMENTS == puzzle_string::kCellCount);

bool PuzzleCubeController::CreatePuzzleFromString(const std::string& puzzleStr, int difficulty,
                                                  std::optional<std::uint64_t> hintSeed)
{
    ClearPuzzleGrid();
    const puzzle_string::ReadResult read = puzzle_string::Read(puzzleStr);
    // Cells are applied as far as they were read, also when reading broke off.
    for (size_t i = 0; i < read.cells.size(); ++i) {
        const cube::CellCoord c = cube::DecodeCell(int(i));
        const puzzle_string::CellContent& content = read.cells[i];
        PuzzleGrid& face = *cubeGrid[c.face];
        face.setSolvedValue(c.x, c.y, content.solvedValue);
        for (const int value : content.entries) face.addValue(c.x, c.y, value);
        face.setFlagValue(c.x, c.y, content.flag);
    }
    // A text too short for one cube reads no cell at all; an empty cube is no puzzle to play or to save.
    if (!read.ok || read.tooShortToRead) return false;
    if (hintSeed) {
        host::RandomStream stream(*hintSeed);
        addExtraHintsForDifficultyLevel(difficulty, [&stream] { return stream.Value(); });
    } else {
        addExtraHintsForDifficultyLevel(difficulty, [] { return host::RandomValue(); });
    }
    CreateAllNumberNodeInstances();
    selectElement(0, 0, 0);
    return true;
}

std::string PuzzleCubeController::CreatePuzzleSaveGameString() const
{
    std::vector<puzzle_string::CellContent> cells(TOTAL_ELEMENTS);
    for (int i = 0; i < TOTAL_ELEMENTS; ++i) {
        const cube::CellCoord c = cube::DecodeCell(i);
        const PuzzleElement& cell = *cubeGrid[c.face]->grid[c.x][c.y];
        cells[i].solvedValue = cell.solvedValue;
        cells[i].flag = cell.flag;
        for (const PuzzleValueWithNode& entry : cell.valueNodes) cells[i].entries.push_back(entry.value);
    }
    return puzzle_string::Write(cells);
}

// Turns random empty cells of each face into hints until the face has the level's share of filled cells.
// Cells without a solution (a cube left empty by a too-short string) are never hinted: a hint of 0 would be
// written as a character the reader rejects, so the saved game could not be continued.
void PuzzleCubeController::addExtraHintsForDifficultyLevel(int difficultyLevel, const std::function<float()>& random)
{
    if (difficultyLevel < DIFFICULTY::FASTPLAY || difficultyLevel > DIFFICULTY::HARD) return;
    const int minFilled = DIFFICULTY::MINEXTRAHINTSPERSIDE[difficultyLevel];
    const int maxFilled = DIFFICULTY::MAXEXTRAHINTSPERSIDE[difficultyLevel];
    const int percent = DIFFICULTY::PERCENTHINTINCREASE[difficultyLevel];

    for (int s = 0; s < SIDES; ++s) {
        PuzzleGrid& face = *cubeGrid[s];
        const int filled = GRIDSIZE * GRIDSIZE - face.GetEmptySpaces();
        int extra = static_cast<int>(static_cast<float>(filled) * static_cast<float>(percent) / 100.0f);
        if (filled + extra > maxFilled) {
            extra = maxFilled - filled;
        } else if (filled + extra < minFilled) {
            extra = minFilled - filled;
        }
        const auto& cells = face.PuzzleElementList();
        const auto hintable = std::count_if(cells.begin(), cells.end(),
                                            [](const PuzzleElement* p) { return p->isEmpty() && p->solvedValue != 0; });
        extra = std::min(extra, int(hintable));
        if (extra < 1) continue;

        while (extra > 0) {
            const int x = static_cast<int>(random() * static_cast<float>(GRIDSIZE));
            const int y = static_cast<int>(random() * static_cast<float>(GRIDSIZE));
            PuzzleElement* cell = face.grid[x][y];
            if (!cell->isEmpty() || cell->solvedValue == 0) continue;
            const int v = cell->solvedValue;
            face.addValue(x, y, v);
            face.setFlagValue(x, y, PuzzleGrid::FLAGS::HINT);
            // Three lookups reach every other copy of a corner; an edge's second lookup returns to the start,
            // which is no longer empty.
            PuzzleElement* p = cell;
            for (int step = 0; step < 3; ++step) {
                PuzzleElement* q = GetMappedPuzzleElement(p);
                if (q != nullptr && q->isEmpty()) {
                    q->AddValue(v);
                    q->flag = PuzzleGrid::FLAGS::HINT;
                    p = q;
                }
            }
            --extra;
        }
    }
}
