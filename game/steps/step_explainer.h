// step_explainer.h: the game's side of an explained step: the cube read as the step finder sees it, the
// marks of each stage of the explanation, and the result entered through the cube's editing code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "solver/step_finder.h"

class PuzzleCubeController;
class PuzzleElement;

enum class StepStage : uint8_t { Look, Why, Result };

struct CubeReading {
    enum class State : uint8_t { Playable, WrongDigit, Complete };
    State state = State::Playable;
    // Givens, hints and entered digits; pencil marks as notes where they still hold the cell's digit (marks
    // that leave it out are not the player's to trust, and are read as no marks).
    puzzle::StepBoard board;
};

CubeReading ReadCubeForSteps(const PuzzleCubeController& cube);

// Per position, what the stage marks (CubeAidsView::StepMark values).
std::array<uint8_t, 386> StepMarksFor(const puzzle::Step& step, StepStage stage);

// The cell the cube turns to for the step: the middle of its first house on that house's face; for a
// naked single or a wing, the key cell.
PuzzleElement* StepTurnCell(const PuzzleCubeController& cube, const puzzle::Step& step);

// Enters the step's result on every copy: the digit as a final entry, or the cells' candidates without the
// removed digits as their pencil marks. Returns the cell to select (the placed cell, or the first cell
// that lost candidates).
PuzzleElement* EnterStepResult(PuzzleCubeController& cube, const puzzle::Step& step, const puzzle::StepBoard& board);

// What the panel says when no step is offered.
inline constexpr const char* kStepWrongDigitText = "A digit on the cube is wrong.";
inline constexpr const char* kStepCompleteText = "The cube is complete.";
inline constexpr const char* kStepStuckText = "No step can be found with the techniques this game explains.";
