// library_check.cpp: the per-puzzle checks behind the tests and the command line's verify mode.
#include "tools/library_check.h"

#include <cmath>

#include "solver/cube_puzzle.h"

namespace puzzle {

// Parses the entry's text into a cube, then checks faces, uniqueness of the givens, the human
// solver's result and the recorded fields, returning at the first failure with its reason in
// error. The later checks compare against p.solution, so the parse has to come first.
bool CheckEntry(const LibraryEntry& entry, const HumanSolver& solver, std::string& error)
{
    CubePuzzle p;
    if (!ParsePuzzleString(entry.text, p, error)) return false;
    if (!EveryFaceValid(p.solution)) {
        error = "a face is not a valid Sudoku solution";
        return false;
    }
    const Grid givens = p.Givens();
    Grid solution;
    // Stopping at 2 is enough to tell one solution from several, which is why 2 is reported as
    // "2+".
    const int count = CountSolutions(CubeTable(), givens, 2, &solution);
    if (count != 1) {
        error = "the givens have " + std::to_string(count) + (count == 2 ? "+" : "") + " solutions";
        return false;
    }
    if (solution != p.solution) {
        error = "the open cells do not hold the solution of the givens";
        return false;
    }
    const GradeResult grade = solver.Solve(givens);
    if (!grade.solved || grade.grid != p.solution) {
        error = "the human solver does not finish it";
        return false;
    }
    // A recorded 4.2 passes against 4.24 but not 4.3.
    if (std::fabs(grade.rating - entry.rating) > 0.05 || entry.label != GradeLabel(grade.rating)) {
        error = "recorded grade differs from the solver's";
        return false;
    }
    if (entry.givensPerFace != GivenCellsPerFace(p)) {
        error = "recorded givens per face differ";
        return false;
    }
    return true;
}

}  // namespace puzzle
