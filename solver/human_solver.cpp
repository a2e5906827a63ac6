// human_solver.cpp: grading by the techniques, and the givens' candidates kept for the generator.
#include "solver/human_solver.h"

#include <bit>
#include <stdexcept>

#include "solver/technique_search.h"

namespace puzzle {
namespace {

constexpr std::uint16_t Bit(int d) { return static_cast<std::uint16_t>(1u << (d - 1)); }

}  // namespace

// The bounds are inclusive and fall on ratings from kInfo: a puzzle needing a naked pair (3.0) is
// still Hard, an x-wing (3.2) makes it Fiendish, and a hidden triple (4.0) Diabolical.
const char* GradeLabel(double rating)
{
    if (rating <= 1.5) return "Easy";
    if (rating <= 2.5) return "Medium";
    if (rating <= 3.0) return "Hard";
    if (rating <= 3.8) return "Fiendish";
    return "Diabolical";
}

HumanSolver::HumanSolver(const HouseTable& table) : t_(table), tables_(std::make_shared<const TechniqueTables>(table)) {}

GradeResult HumanSolver::Solve(std::span<const std::uint8_t> givens, double maxRating) const
{
    return GradeByTechniques(*tables_, givens, maxRating);
}

bool HumanSolver::Places(const GivenCandidates& givens, int cell, double maxRating) const
{
    // Most early removals leave a single at once: the cell's one candidate, or a digit with no other
    // place in one of its houses. Hidden singles are always allowed; naked ones from their rating.
    if (givens.value_[cell]) return true;
    const std::uint16_t mine = givens.cand_[cell];
    if (OneDigit(mine) && TechniqueRating(Technique::NakedSingle) <= maxRating) return true;
    for (int h : t_.housesOfCell[cell]) {
        std::uint16_t others = 0;
        for (int c : t_.houses[h].cells)
            if (c != cell && !givens.value_[c]) others |= givens.cand_[c];
        if (mine & ~others) return true;
    }
    return PlacedByTechniques(*tables_, givens, cell, maxRating);
}

GivenCandidates::GivenCandidates(const HouseTable& table, std::span<const std::uint8_t> givens)
    : t_(table), cand_(table.cellCount, kAllDigits), value_(table.cellCount, 0), houseOpen_(table.houses.size(), kDigits),
      placesLeft_(table.houses.size()), open_(table.cellCount)
{
    if (static_cast<int>(givens.size()) != table.cellCount) throw std::invalid_argument("grid size does not match");
    for (auto& places : placesLeft_) places.fill(kDigits);
    for (int c = 0; c < table.cellCount; ++c)
        if (givens[c] != 0) Restore(c, givens[c]);
}

void GivenCandidates::Restore(int cell, int d)
{
    if (d < 1 || d > kDigits || value_[cell]) throw std::invalid_argument("cell already given or digit out of range");
    const std::uint16_t bit = Bit(d);
    Count(cell, cand_[cell], -1);
    value_[cell] = static_cast<std::uint8_t>(d);
    cand_[cell] = bit;
    --open_;
    for (int h : t_.housesOfCell[cell]) --houseOpen_[h];
    for (int p : t_.peersOfCell[cell])
        if (!value_[p] && (cand_[p] & bit)) {
            cand_[p] &= static_cast<std::uint16_t>(~bit);
            Count(p, bit, -1);
        }
}

void GivenCandidates::Count(int cell, std::uint16_t digits, int by)
{
    for (int h : t_.housesOfCell[cell])
        for (std::uint16_t m = digits; m; m &= m - 1)
            placesLeft_[h][std::countr_zero(m)] = static_cast<std::uint8_t>(placesLeft_[h][std::countr_zero(m)] + by);
}

void GivenCandidates::Remove(int cell)
{
    const int d = value_[cell];
    if (d == 0) return;
    value_[cell] = 0;
    ++open_;
    for (int h : t_.housesOfCell[cell]) ++houseOpen_[h];
    // The cell takes every digit no given peer holds; each open peer gets d back unless another given
    // it sees holds d too.
    std::uint16_t taken = 0;
    for (int p : t_.peersOfCell[cell]) taken |= value_[p] ? Bit(value_[p]) : 0;
    cand_[cell] = static_cast<std::uint16_t>(kAllDigits & ~taken);
    Count(cell, cand_[cell], 1);
    const std::uint16_t bit = Bit(d);
    for (int p : t_.peersOfCell[cell]) {
        if (value_[p] || (cand_[p] & bit)) continue;
        bool seen = false;
        for (int q : t_.peersOfCell[p])
            if (value_[q] == d) {
                seen = true;
                break;
            }
        if (!seen) {
            cand_[p] |= bit;
            Count(p, bit, 1);
        }
    }
}

}  // namespace puzzle
