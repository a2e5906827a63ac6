// step_finder.h: the next logical step on a cube as a player would take it, with what makes it, so that
// the game can explain it: the technique, the houses to look at, the cells and digits of the pattern, and
// the digit it places or the candidates it removes. The step is the first find of the grader's own
// technique searches (technique_search.h), tried in the grader's order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/house_table.h"
#include "solver/technique.h"

namespace puzzle {


// The cube as the player sees it, by position: placed digits, and the pencil marks of open positions
// (0 where a position has none, which leaves every digit its houses allow).
struct StepBoard {
    std::array<std::uint8_t, kMaxCells> value{};
    std::array<std::uint16_t, kMaxCells> notes{};
};

struct Elimination {
    int cell = 0;              // position
    std::uint16_t digits = 0;  // the candidates it loses
    friend bool operator==(const Elimination&, const Elimination&) = default;
};

struct Step {
    Technique technique = Technique::FullHouse;
    std::vector<int> houses;    // where to look, the main house first (indices of CubeTable)
    std::vector<int> cells;     // the cells that make the step (positions), the key cell first
    std::vector<std::uint16_t> cellDigits;  // the candidates of each of those cells
    std::uint16_t digits = 0;   // the digits of the pattern
    int placeCell = -1;         // a single places this digit in this position
    int placeDigit = 0;
    std::vector<Elimination> eliminations;  // otherwise: candidates removed, never empty
    // A single's reasons: placed digits (positions) that rule out the other cells, one for each cell or
    // digit that a placed digit rules out; what only the notes rule out has none.
    std::vector<int> reasons;
    bool Places() const { return placeCell >= 0; }
};

enum class StepOutcome : std::uint8_t {
    Found,     // `step` holds the next step
    Complete,  // every position holds a digit
    Broken,    // the digits or marks contradict each other: an open cell or a house without a digit
    Stuck,     // none of the techniques applies
};

struct StepSearch {
    StepOutcome outcome = StepOutcome::Stuck;
    Step step;
};

// Candidates of every position: its digit where placed, else what its houses leave, limited to its marks.
std::array<std::uint16_t, kMaxCells> Candidates(const HouseTable& table, const StepBoard& board);

// The simplest step on the board. `table` is the cube's (or any) house table.
StepSearch FindStep(const HouseTable& table, const StepBoard& board);

// Applies a step the way the game does: the digit placed, or the candidates written as the cells' marks
// without the removed digits (cells without marks first get every candidate they have).
void ApplyStep(const HouseTable& table, const Step& step, StepBoard& board);

constexpr std::uint16_t DigitBit(int d) { return static_cast<std::uint16_t>(1u << (d - 1)); }

}  // namespace puzzle
