// cell_words.h: the words a screen reader says about the cube: where a cell is (its faces named as the
// player sees them, rows and columns as the explained steps number them), what it holds, and what an edit
// changed.
#pragma once

#include <string>
#include <vector>

#include "solver/house_names.h"

class PuzzleCubeController;
class PuzzleElement;

// "front face", "top face": a face word of the explained steps ("the face in front") said the short way.
std::string ShortFaceName(const std::string& faceWords);

// "front face, row 3, column 5, also on the top face, row 9 column 5; empty; notes 3 and 7".
std::string DescribeCell(const PuzzleCubeController& cube, const PuzzleElement& cell, const puzzle::FaceWords& faces);

// What a cell of one position holds: its digits in order, and whether they are notes; for an edit's words.
struct CellContent {
    std::vector<int> digits;
    bool notes = false;
    bool given = false;
    bool operator==(const CellContent&) const = default;
};
CellContent ContentOf(const PuzzleElement& cell);
// Every position's content, by position number (cube::Houses().position).
std::vector<CellContent> ContentOfCube(const PuzzleCubeController& cube);

// What an edit did, from the cube's content before and after it: "5 entered", "note 3 removed",
// "cleared", "12 cells changed"; then any conflict of the edited cell's digit and every house it
// completed, each named as the player sees the faces. Empty when nothing changed.
std::string DescribeEdit(const std::vector<CellContent>& before, const std::vector<CellContent>& after,
                         const puzzle::FaceWords& faces);
