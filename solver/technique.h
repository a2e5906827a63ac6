// technique.h: the solving techniques a person uses, one list for grading puzzles and explaining steps.
#pragma once

#include <cstdint>

namespace puzzle {

// In the order they are tried, which is also the order of rising difficulty.
enum class Technique : std::uint8_t {
    FullHouse,
    HiddenSingleBox,
    HiddenSingleLine,
    NakedSingle,
    Pointing,
    Claiming,
    NakedPair,
    XWing,
    HiddenPair,
    NakedTriple,
    Swordfish,
    HiddenTriple,
    XYWing,
    XYZWing,
};
constexpr int kTechniqueCount = 14;

double TechniqueRating(Technique t);  // 1.0 .. 4.4
int TechniqueScore(Technique t);      // work units one step of it costs
const char* TechniqueName(Technique t);  // the grader's name: "hidden single (box)", "x-wing", ...

}  // namespace puzzle
