// technique.cpp: each technique's name, rating and the work one step of it costs.
#include "solver/technique.h"

namespace puzzle {
namespace {

struct TechniqueInfo {
    const char* name;
    double rating;
    int score;
};

// Rows are found by the enumerator's value, so they must keep the order of Technique: XWing is 7
// and reads the eighth row, 3.2 and 140. Ratings rise down the table, but scores do not: the
// hidden pair after it costs 70.
constexpr TechniqueInfo kInfo[kTechniqueCount] = {
    {"full house", 1.0, 4},       {"hidden single (box)", 1.2, 14}, {"hidden single (line)", 1.5, 16},
    {"naked single", 2.3, 25},    {"pointing", 2.6, 50},            {"claiming", 2.8, 50},
    {"naked pair", 3.0, 60},      {"x-wing", 3.2, 140},             {"hidden pair", 3.4, 70},
    {"naked triple", 3.6, 80},    {"swordfish", 3.8, 150},          {"hidden triple", 4.0, 100},
    {"xy-wing", 4.2, 160},        {"xyz-wing", 4.4, 180},
};

}  // namespace

// The index is not range checked, so `t` must be one of the enumerators.
double TechniqueRating(Technique t) { return kInfo[static_cast<int>(t)].rating; }
int TechniqueScore(Technique t) { return kInfo[static_cast<int>(t)].score; }
const char* TechniqueName(Technique t) { return kInfo[static_cast<int>(t)].name; }

}  // namespace puzzle
