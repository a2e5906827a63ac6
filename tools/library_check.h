// library_check.h: everything a shipped puzzle must satisfy, checked one entry at a time.
#pragma once

#include <string>

#include "solver/human_solver.h"
#include "tools/library_file.h"

namespace puzzle {

// 486 letters and digits whose copies agree, every face a valid solution, exactly one solution, and
// the human solver finishes it with the recorded grade and label. False with a reason otherwise.
bool CheckEntry(const LibraryEntry& entry, const HumanSolver& solver, std::string& error);

}  // namespace puzzle
