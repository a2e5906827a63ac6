// step_explainer.h: the game's side of an explained step: the cube read as the step finder sees it, the
// marks of each stage of the explanation, and the result entered through the cube's editing code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/house_names.h"
#include "solver/step_finder.h"

class PuzzleCubeController;
class PuzzleElement;
namespace host {
class Node;
}

enum class StepStage : uint8_t { Look, Why, Result };

struct CubeReading {
    enum class State : uint8_t { Playable, WrongDigit, Complete };
    State state = State::Playable;
    // Givens, hints and entered digits; pencil marks as notes where they still hold the cell's digit (marks
    // that leave it out are not the player's to trust, and are read as no marks).
    puzzle::StepBoard board;
    // The open positions whose marks leave out the cell's digit, so that the board reads them without marks.
    std::vector<int> incompleteNotes;
};

// Per position, the candidates explained steps have removed from cells the player keeps without marks (bit
// d - 1 for digit d). A step is sound whenever the board it was found on holds every cell's digit among its
// candidates, so what it rules out stays ruled out for the rest of the puzzle.
using RuledOut = std::array<uint16_t, 386>;

// With `ruledOut`, a cell without marks is read as noted with what its houses leave less what was ruled out
// in it, so that a removal already explained is not found again.
CubeReading ReadCubeForSteps(const PuzzleCubeController& cube, const RuledOut* ruledOut = nullptr);

// Per position, what the stage marks (CubeAidsView::StepMark values).
std::array<uint8_t, 386> StepMarksFor(const puzzle::Step& step, StepStage stage);

// The faces as the player sees them from the camera: which are turned toward it far enough to be read,
// and what each is called by where it stands ("the face in front", "the face on the left", ...).
struct FacesInView {
    std::array<bool, 6> inSight{};
    puzzle::FaceWords words = puzzle::HomeFaceWords();
};
FacesInView ViewOfFaces(const PuzzleCubeController& cube, const host::Node& cubeNode, const host::Node& camera);

// The positions the stage marks apart from the houses: the step's cells, its reasons and its result.
std::vector<int> StepMarkedPositions(const puzzle::Step& step, StepStage stage);

// "Out of sight: marks on the face on top." for the marked cells that stand on no face in sight;
// empty when all can be seen.
std::string OutOfSightText(const puzzle::Step& step, StepStage stage, const FacesInView& view);

// "Your notes for one of these cells are not complete." when cells the step reads have marks that leave
// out their digit (the step reads them without marks); empty otherwise.
std::string IncompleteNotesText(const puzzle::Step& step, const CubeReading& reading);

// The cell the cube turns to for the step: the middle of its first house on that house's face; for a
// naked single or a wing, the key cell.
PuzzleElement* StepTurnCell(const PuzzleCubeController& cube, const puzzle::Step& step);

// Enters the step's result on every copy: the digit as a final entry, or the removed digits taken out of
// the cells' pencil marks, the other marks kept. A cell without marks gets none: its removed digits are added
// to `ruledOut` instead. Returns the cell to select (the placed cell, or the first cell that lost candidates).
PuzzleElement* EnterStepResult(PuzzleCubeController& cube, const puzzle::Step& step, RuledOut& ruledOut);

// The removed digits of the step's cells that hold no marks, by position: what the cube shows struck through.
RuledOut StruckWithoutMarks(const PuzzleCubeController& cube, const puzzle::Step& step);

// "In the cells without notes the digits that go are struck through." when some of the step's removals fall
// in cells without marks; empty otherwise.
std::string StruckText(const RuledOut& struck);

// What the panel says when no step is offered.
inline constexpr const char* kStepWrongDigitText = "A digit on the cube is wrong.";
inline constexpr const char* kStepCompleteText = "The cube is complete.";
inline constexpr const char* kStepStuckText = "No step can be found with the techniques this game explains.";
