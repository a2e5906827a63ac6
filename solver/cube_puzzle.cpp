// cube_puzzle.cpp: converting cube puzzles between positions and the per-cell puzzle string.
#include "solver/cube_puzzle.h"

#include "model/puzzle_string.h"

namespace puzzle {

// Converts cube puzzles between a form by position, where cells shared between faces are stored
// once, and a text with one character per cell. The table here links the two and is built on the
// first call. ToPuzzleString repeats a shared position in each of its cells, and ParsePuzzleString
// checks that those copies agree while it folds them together. Parsing does not test the sudoku
// rules; EveryFaceValid does that as a separate step.
const std::array<int, cube::kCells>& PositionOfCell()
{
    static const std::array<int, cube::kCells> table = cube::BuildPositionTable();
    return table;
}

Grid CubePuzzle::Givens() const
{
    Grid g(solution.size(), 0);
    for (std::size_t i = 0; i < g.size(); ++i)
        if (given[i]) g[i] = solution[i];
    return g;
}

std::string ToPuzzleString(const CubePuzzle& p)
{
    std::vector<puzzle_string::CellContent> cells(cube::kCells);
    for (int cell = 0; cell < cube::kCells; ++cell) {
        const int pos = PositionOfCell()[cell];
        const int d = p.solution[pos];
        cells[cell].solvedValue = d;
        // A given carries its digit as an entry and the hint flag; an open cell has only its
        // solved value, which the text still records.
        if (p.given[pos]) {
            cells[cell].entries = {d};
            cells[cell].flag = puzzle_string::kFlagHint;
        }
    }
    return puzzle_string::Write(cells);
}

bool ParsePuzzleString(std::string_view text, CubePuzzle& out, std::string& error)
{
    // The game's reader decides what the cells are. A library puzzle is the strict form of what it accepts:
    // one character per cell, so that entered cells (three characters at least), layout and trailing text
    // all fail, the first two in the reader and the last here.
    if (text.size() != cube::kCells) {
        error = "expected " + std::to_string(cube::kCells) + " characters, got " + std::to_string(text.size());
        return false;
    }
    const puzzle_string::ReadResult read = puzzle_string::Read(text);
    if (read.tooShortToRead) {
        error = "characters outside the puzzle string's alphabet";
        return false;
    }
    if (!read.ok) {
        error = "not a cell of givens and open cells at cell " + std::to_string(read.failedCell);
        return false;
    }
    // The output is first touched here, after the text has been read. If copies disagree below, it
    // is left partly filled, so use it only when the result is true.
    out.solution.assign(cube::kPositions, 0);
    out.given.assign(cube::kPositions, false);
    std::vector<bool> seen(cube::kPositions, false);
    for (int cell = 0; cell < cube::kCells; ++cell) {
        const puzzle_string::CellContent& content = read.cells[cell];
        const bool given = (content.flag & puzzle_string::kFlagHint) != 0;
        const int digit = content.solvedValue;
        const int pos = PositionOfCell()[cell];
        if (seen[pos] && (out.solution[pos] != digit || out.given[pos] != given)) {
            error = "copies of a shared position disagree at cell " + std::to_string(cell);
            return false;
        }
        seen[pos] = true;
        out.solution[pos] = static_cast<std::uint8_t>(digit);
        out.given[pos] = given;
    }
    return true;
}

bool EveryFaceValid(const Grid& solution)
{
    const auto& pos = PositionOfCell();
    for (int face = 0; face < cube::kFaces; ++face) {
        for (int i = 0; i < 9; ++i) {
            // Each digit d sets bit d, so digits must be below the width of unsigned.
            unsigned row = 0, col = 0, box = 0;
            for (int j = 0; j < 9; ++j) {
                row |= 1u << solution[pos[cube::CellIndex(face, j, i)]];
                col |= 1u << solution[pos[cube::CellIndex(face, i, j)]];
                // Box i starts at column (i % 3) * 3 and row (i / 3) * 3. For i = 5 and j = 4 that
                // is column 6 and row 3, plus 1 each: column 7, row 4.
                box |= 1u << solution[pos[cube::CellIndex(face, (i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3)]];
            }
            // 0x3FE has bits 1 to 9 set. Nine cells can fill nine bits only without a repeat, and
            // a 0 sets bit 0 and fails as well.
            if (row != 0x3FE || col != 0x3FE || box != 0x3FE) return false;
        }
    }
    return true;
}

std::array<int, cube::kFaces> GivenCellsPerFace(const CubePuzzle& p)
{
    std::array<int, cube::kFaces> counts{};
    // Going through cells rather than positions counts a shared given once on each face that shows
    // it.
    for (int cell = 0; cell < cube::kCells; ++cell)
        if (p.given[PositionOfCell()[cell]]) ++counts[cube::DecodeCell(cell).face];
    return counts;
}

}  // namespace puzzle
