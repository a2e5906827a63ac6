// step_words.h: a step told in the game's words, one sentence for each of the three stages of its
// explanation: where to look, why, and what it gives.
#pragma once

#include <cstdint>
#include <string>

#include "solver/house_names.h"
#include "solver/step_finder.h"

namespace puzzle {

struct StepTexts {
    std::string look;    // the technique and the houses to look at
    std::string why;     // the cells and digits that make the step
    std::string result;  // the digit placed or the candidates removed
};

// "Hidden single", "X-wing", ...
const char* StepTechniqueName(Technique t);

// "7", "3 and 8", "2, 5 and 9".
std::string DigitList(std::uint16_t digits);

// The faces are called by `faces` (their home places unless the game names them as the player sees them).
StepTexts DescribeStep(const Step& step, const FaceWords& faces = HomeFaceWords());

}  // namespace puzzle
