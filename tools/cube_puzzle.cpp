// cube_puzzle.cpp: converting cube puzzles between positions and the per-cell puzzle string.
#include "tools/cube_puzzle.h"

namespace puzzle {

// Converts between puzzle text, with one character per face cell, and a puzzle stored once per
// position, where cells that meet on an edge or corner share a position. The cell-to-position
// table, built on first use, links the two: writing repeats a shared position for each of its
// cells, and parsing demands that those copies agree. The face check and the count of givens walk
// the cells through the same table.
const std::array<int, cube::kCells>& PositionOfCell()
{
    static const std::array<int, cube::kCells> table = cube::BuildPositionTable();
    return table;
}

// Positions that are not given stay 0.
Grid CubePuzzle::Givens() const
{
    Grid g(solution.size(), 0);
    for (std::size_t i = 0; i < g.size(); ++i)
        if (given[i]) g[i] = solution[i];
    return g;
}

std::string ToPuzzleString(const CubePuzzle& p)
{
    std::string s(cube::kCells, '?');
    for (int cell = 0; cell < cube::kCells; ++cell) {
        const int pos = PositionOfCell()[cell];
        const int d = p.solution[pos];
        // A given 5 is written as E, any other 5 as the character 5.
        s[cell] = static_cast<char>(p.given[pos] ? 'A' + d - 1 : '0' + d);
    }
    return s;
}

bool ParsePuzzleString(std::string_view text, CubePuzzle& out, std::string& error)
{
    if (text.size() != cube::kCells) {
        error = "expected " + std::to_string(cube::kCells) + " characters, got " + std::to_string(text.size());
        return false;
    }
    // The output is reset only once the length is right, and a later error leaves it partly
    // filled, so use it only when the result is true.
    out.solution.assign(cube::kPositions, 0);
    out.given.assign(cube::kPositions, false);
    std::vector<bool> seen(cube::kPositions, false);
    for (int cell = 0; cell < cube::kCells; ++cell) {
        const char c = text[cell];
        int digit;
        bool given;
        if (c >= 'A' && c <= 'I') {
            digit = c - 'A' + 1;
            given = true;
        } else if (c >= '1' && c <= '9') {
            digit = c - '0';
            given = false;
        } else {
            error = "bad character at cell " + std::to_string(cell);
            return false;
        }
        const int pos = PositionOfCell()[cell];
        // The first copy of a position sets it; later copies must match in both digit and given
        // mark.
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
            unsigned row = 0, col = 0, box = 0;
            for (int j = 0; j < 9; ++j) {
                row |= 1u << solution[pos[cube::CellIndex(face, j, i)]];
                col |= 1u << solution[pos[cube::CellIndex(face, i, j)]];
                // The box's cells are taken row by row: box 5, step 7 is x = 6 + 1 = 7, y = 3 + 2
                // = 5.
                box |= 1u << solution[pos[cube::CellIndex(face, (i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3)]];
            }
            // 0x3FE has bits 1 to 9 set. Nine cells can fill it only if each digit occurs once; a
            // repeat leaves a bit clear, and a 0 sets bit 0.
            if (row != 0x3FE || col != 0x3FE || box != 0x3FE) return false;
        }
    }
    return true;
}

std::array<int, cube::kFaces> GivenCellsPerFace(const CubePuzzle& p)
{
    std::array<int, cube::kFaces> counts{};
    // Counts cells, not positions, so a given on an edge counts for each face that shows it.
    for (int cell = 0; cell < cube::kCells; ++cell)
        if (p.given[PositionOfCell()[cell]]) ++counts[cube::DecodeCell(cell).face];
    return counts;
}

}  // namespace puzzle
