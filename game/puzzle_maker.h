// puzzle_maker.h: making a puzzle away from the game's loop, so that the screen never waits for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/made_puzzle.h"
#include "records/puzzle_origin.h"

namespace made_puzzle {

// One order at a time: Start it, then Poll once a frame until the puzzle is there. Starting again or
// Cancel drops the order in progress; its result is never delivered.
class PuzzleMaker {
public:
    virtual ~PuzzleMaker() = default;
    virtual void Start(const origin::MakeOrder& order) = 0;
    // The made puzzle once, when it is ready; none before and after.
    virtual std::optional<MadePuzzle> Poll() = 0;
    virtual void Cancel() = 0;
    virtual bool Busy() const = 0;
};

// Makes the puzzle on a thread of its own (native builds).
std::unique_ptr<PuzzleMaker> MakeThreadedPuzzleMaker();

// The back end may put its own maker in place (the browser's runs in a Web Worker). Without one the
// game uses the threaded maker natively, and has none in the browser (null).
using PuzzleMakerFactory = std::function<std::unique_ptr<PuzzleMaker>()>;
void SetPuzzleMakerFactory(PuzzleMakerFactory factory);
std::unique_ptr<PuzzleMaker> NewPuzzleMaker();

}  // namespace made_puzzle
