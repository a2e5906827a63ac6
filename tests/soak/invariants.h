// invariants.h: what must hold after every frame of the game, whatever the player did. Each check gives
// an empty string when it holds, else what is wrong, worded for the soak's failure report.
#pragma once

#include <string>

#include "tests/game/play_session.h"

namespace soak {

// Every position shared by two or three faces: its copies form a closed walk of the successor table
// (two cells on an edge, three at a corner) and hold the same solution, entries and hint and pencil flags.
std::string CopiesDisagree(const PuzzleCubeController& cube);

// The menu panels: the panels on screen are the ones the manager has shown; while any is shown the
// manager is modal and its modal panel is on screen; one of each panel's two layouts at most; and while a
// modal panel is shown no in-game button takes a press anywhere on it.
// `memo` keeps the last screen whose presses held, so that an unchanged screen is not hit-tested again.
struct PressCheckMemo {
    std::string screen;
};
std::string PanelStateFault(play_test::PlaySession& session, PressCheckMemo& memo);

// The text of a saved-game file the game wrote (the save or its backup): a record that reads, and whose
// puzzle string reads as a whole cube with a solution in every cell, never an empty or cut cube.
std::string SavedTextFault(const std::string& text);

}  // namespace soak
