// step_finder.cpp: the board checked for contradictions, then the first find of the technique searches.
#include "solver/step_finder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "solver/technique_search.h"

namespace puzzle {
namespace {

// The searches' tables of a house table, built at its first step.
const TechniqueTables& TablesOf(const HouseTable& table)
{
    static std::mutex lock;
    static std::map<const HouseTable*, std::unique_ptr<const TechniqueTables>> cache;
    const std::lock_guard<std::mutex> hold(lock);
    auto& slot = cache[&table];
    if (!slot) slot = std::make_unique<const TechniqueTables>(table);
    return *slot;
}

// A position without candidates, a digit twice in a house, or a house where some digit has no place.
bool Broken(const HouseTable& t, const StepBoard& b, const std::array<std::uint16_t, kMaxCells>& cand)
{
    for (int c = 0; c < t.cellCount; ++c)
        if (!b.value[c] && cand[c] == 0) return true;
    for (const House& h : t.houses) {
        std::uint16_t placed = 0, possible = 0;
        for (int c : h.cells) {
            if (b.value[c]) {
                const std::uint16_t bit = DigitBit(b.value[c]);
                if (placed & bit) return true;
                placed |= bit;
            } else {
                possible |= cand[c];
            }
        }
        if ((placed | possible) != kAllDigits) return true;
    }
    return false;
}

// A placed peer of `cell` holding `digit`, preferring one already among the reasons so that one digit
// stands for as many cells as it rules out; -1 when none does.
int ReasonFor(const HouseTable& t, const StepBoard& b, int cell, int digit, const std::vector<int>& reasons)
{
    int found = -1;
    for (int p : t.peersOfCell[cell]) {
        if (b.value[p] != digit) continue;
        if (std::find(reasons.begin(), reasons.end(), p) != reasons.end()) return p;
        if (found < 0) found = p;
    }
    return found;
}

void AddReason(std::vector<int>& reasons, int p)
{
    if (p >= 0 && std::find(reasons.begin(), reasons.end(), p) == reasons.end()) reasons.push_back(p);
}

// The placed digits that make a single: for a hidden single, what keeps its digit out of the house's other
// open cells; for a naked single, what keeps every other digit out of its cell.
std::vector<int> SingleReasons(const HouseTable& t, const StepBoard& b, const Step& s)
{
    std::vector<int> reasons;
    if (s.technique == Technique::HiddenSingleBox || s.technique == Technique::HiddenSingleLine) {
        for (int c : t.houses[s.houses.front()].cells)
            if (c != s.placeCell && !b.value[c]) AddReason(reasons, ReasonFor(t, b, c, s.placeDigit, reasons));
    } else if (s.technique == Technique::NakedSingle) {
        for (int d = 1; d <= kDigits; ++d)
            if (d != s.placeDigit) AddReason(reasons, ReasonFor(t, b, s.placeCell, d, reasons));
    }
    return reasons;
}

}  // namespace

// Placed digits are subtracted afresh on each call, so marks can only narrow the result: marks {4,
// 6} beside a peer holding 6 give {4}. Entries from cellCount up stay 0.
std::array<std::uint16_t, kMaxCells> Candidates(const HouseTable& table, const StepBoard& board)
{
    std::array<std::uint16_t, kMaxCells> cand{};
    for (int c = 0; c < table.cellCount; ++c) {
        if (board.value[c]) {
            cand[c] = DigitBit(board.value[c]);
            continue;
        }
        std::uint16_t m = kAllDigits;
        for (int p : table.peersOfCell[c])
            if (board.value[p]) m &= static_cast<std::uint16_t>(~DigitBit(board.value[p]));
        // Zero marks stand for a cell without any, so they must not be applied as an empty mask.
        if (board.notes[c]) m &= board.notes[c];
        cand[c] = m;
    }
    return cand;
}

StepSearch FindStep(const HouseTable& table, const StepBoard& board)
{
    const std::array<std::uint16_t, kMaxCells> cand = Candidates(table, board);
    if (Broken(table, board, cand)) return {StepOutcome::Broken, {}};
    bool anyOpen = false;
    for (int c = 0; c < table.cellCount && !anyOpen; ++c) anyOpen = board.value[c] == 0;
    if (!anyOpen) return {StepOutcome::Complete, {}};
    StepSearch out;
    if (!ExplainFirstFind(TablesOf(table), board, cand, out.step)) return {StepOutcome::Stuck, {}};
    out.outcome = StepOutcome::Found;
    for (int c : out.step.cells) out.step.cellDigits.push_back(cand[c]);
    if (out.step.Places() && !out.step.houses.empty()) out.step.reasons = SingleReasons(table, board, out.step);
    return out;
}

// Expects a step found on this same board, because the removals are applied to candidates worked
// out anew from it.
void ApplyStep(const HouseTable& table, const Step& step, StepBoard& board)
{
    if (step.Places()) {
        board.value[step.placeCell] = static_cast<std::uint8_t>(step.placeDigit);
        // The peers' marks need no update, since Candidates leaves out digits placed in peers.
        board.notes[step.placeCell] = 0;
        return;
    }
    // Taken before any mark changes. Each elimination writes the cell's marks from this copy, so a
    // cell must not be listed twice with different digits, or the later entry would bring back
    // what the earlier removed. A cell without marks and with candidates {2, 5, 8} that loses 5
    // ends up marked {2, 8}.
    const auto cand = Candidates(table, board);
    for (const Elimination& e : step.eliminations)
        board.notes[e.cell] = static_cast<std::uint16_t>(cand[e.cell] & ~e.digits);
}

}  // namespace puzzle
