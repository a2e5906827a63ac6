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

// Each technique's grader name, rating (1.0 .. 4.4) and the work units one step of it costs. Here in the
// header, as the searches ask for ratings all the time.
struct TechniqueInfo {
    const char* name;
    double rating;
    int score;
};
inline constexpr TechniqueInfo kTechniqueInfo[kTechniqueCount] = {
    {"full house", 1.0, 4},       {"hidden single (box)", 1.2, 14}, {"hidden single (line)", 1.5, 16},
    {"naked single", 2.3, 25},    {"pointing", 2.6, 50},            {"claiming", 2.8, 50},
    {"naked pair", 3.0, 60},      {"x-wing", 3.2, 140},             {"hidden pair", 3.4, 70},
    {"naked triple", 3.6, 80},    {"swordfish", 3.8, 150},          {"hidden triple", 4.0, 100},
    {"xy-wing", 4.2, 160},        {"xyz-wing", 4.4, 180},
};

constexpr double TechniqueRating(Technique t) { return kTechniqueInfo[static_cast<int>(t)].rating; }
constexpr int TechniqueScore(Technique t) { return kTechniqueInfo[static_cast<int>(t)].score; }
// "hidden single (box)", "x-wing", ...
constexpr const char* TechniqueName(Technique t) { return kTechniqueInfo[static_cast<int>(t)].name; }

}  // namespace puzzle
