// solution_counter.cpp: bitmask candidates, naked and hidden singles, fewest-candidates branching led by
// strong links and the houses where contradictions were met.
#include "solver/solution_counter.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

namespace puzzle {
namespace {

constexpr int kClassicCells = 81;
constexpr int kHouseWords = (kMaxHouses + 63) / 64;
using HouseSet = HouseMask;

struct State {
    std::uint16_t cand[kMaxCells];
    std::uint8_t value[kMaxCells];
    std::uint8_t openPeers[kMaxCells];  // peers without a digit yet
    int open;
    // Houses whose candidates changed since the counting search last looked at them: for singles, and
    // for the dearer locked candidates and pairs.
    HouseSet singlesDue;
    HouseSet patternsDue;
};

void Mark(HouseSet& set, int h) { set[h / 64] |= 1ull << (h % 64); }
int TakeFirst(HouseSet& set)
{
    for (int w = 0; w < kHouseWords; ++w)
        if (set[w]) {
            const int h = w * 64 + std::countr_zero(set[w]);
            set[w] &= set[w] - 1;
            return h;
        }
    return -1;
}

class Search {
public:
    Search(const HouseTable& table, int limit, Rng* rng, long nodeLimit)
        : t_(table), limit_(limit), rng_(rng), nodeLimit_(nodeLimit),
          patterns_(rng != nullptr || table.cellCount > kClassicCells)
    {
        if (table.cellCount > kMaxCells || table.houseMaskOfCell.size() != static_cast<std::size_t>(table.cellCount))
            throw std::invalid_argument("house table too large");
    }

    // Fills `s` from the grid; false when the givens already clash.
    bool Start(State& s, std::span<const std::uint8_t> grid)
    {
        const int n = t_.cellCount;
        std::fill(s.cand, s.cand + n, kAllDigits);
        std::fill(s.value, s.value + n, 0);
        s.open = n;
        for (int c = 0; c < n; ++c) s.openPeers[c] = static_cast<std::uint8_t>(t_.peersOfCell[c].size());
        s.singlesDue.fill(0);
        for (int h = 0; h < static_cast<int>(t_.houses.size()); ++h) Mark(s.singlesDue, h);
        s.patternsDue = s.singlesDue;
        for (int c = 0; c < n; ++c) {
            if (grid[c] == 0) continue;
            if (grid[c] > kDigits || !Assign(s, c, grid[c])) return false;
        }
        return Propagate(s);
    }

    void Run(State& s)
    {
        if (found_ >= limit_ || aborted_) return;
        if (s.open == 0) {
            if (found_++ == 0) first_.assign(s.value, s.value + t_.cellCount);
            return;
        }
        if (++nodes_ > nodeLimit_) {
            aborted_ = true;
            return;
        }
        const int cell = PickCell(s);
        std::uint8_t digits[kDigits];
        int count = 0;
        for (std::uint16_t m = s.cand[cell]; m; m &= m - 1)
            digits[count++] = static_cast<std::uint8_t>(std::countr_zero(m) + 1);
        if (rng_) rng_->Shuffle(digits, digits + count);
        for (int i = 0; i < count && found_ < limit_ && !aborted_; ++i) {
            State next = s;
            queueSize_ = 0;
            if (Assign(next, cell, digits[i]) && Propagate(next)) Run(next);
        }
    }

    int found() const { return found_; }
    bool aborted() const { return aborted_; }
    const Grid& first() const { return first_; }

private:
    // Places digit d and removes it from every peer; peers left with one candidate join the queue.
    bool Assign(State& s, int cell, int d)
    {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (d - 1));
        if (s.value[cell]) return s.value[cell] == d;
        if (!(s.cand[cell] & bit)) return false;
        s.value[cell] = static_cast<std::uint8_t>(d);
        s.cand[cell] = bit;
        --s.open;
        for (int p : t_.peersOfCell[cell]) {
            --s.openPeers[p];
            if (!(s.cand[p] & bit)) continue;
            if (s.value[p]) return false;
            s.cand[p] &= static_cast<std::uint16_t>(~bit);
            if (s.cand[p] == 0) {
                for (int h : t_.housesOfCell[p]) NoteFailure(h);
                return false;
            }
            if (OneDigit(s.cand[p])) queue_[queueSize_++] = p;
            Touch(s, p);
        }
        Touch(s, cell);
        return true;
    }

    void Touch(State& s, int cell) const
    {
        const HouseMask& houses = t_.houseMaskOfCell[cell];
        for (int w = 0; w < kHouseWords; ++w) {
            s.singlesDue[w] |= houses[w];
            if (patterns_) s.patternsDue[w] |= houses[w];
        }
    }

    bool DrainQueue(State& s)
    {
        while (queueSize_ > 0) {
            const int c = queue_[--queueSize_];
            if (s.value[c] || !OneDigit(s.cand[c])) continue;
            if (!Assign(s, c, std::countr_zero(s.cand[c]) + 1)) {
                queueSize_ = 0;
                return false;
            }
        }
        return true;
    }

    // Naked singles through the queue, hidden singles, then locked candidates and pairs, until nothing
    // changes; each house is looked at again only once its candidates changed. The deductions only
    // narrow candidates, so the fixed point does not depend on the order they are found in.
    bool Propagate(State& s)
    {
        for (;;) {
            if (!DrainQueue(s)) return false;
            const int h = TakeFirst(s.singlesDue);
            if (h >= 0) {
                if (!HiddenSingles(s, t_.houses[h])) return false;
                continue;
            }
            const int p = patterns_ ? TakeFirst(s.patternsDue) : -1;
            if (p < 0) return true;
            if (!HousePatterns(s, p)) return false;
        }
    }

    // Locked candidates with house h as base, then its hidden and naked pairs, from one look at where
    // each digit can go in h. What the first two remove lies outside h or leaves the places of the
    // digits they keep alone, so the one look serves all three.
    bool HousePatterns(State& s, int h)
    {
        const House& house = t_.houses[h];
        std::uint16_t open[kDigits];
        std::uint16_t slots[kDigits] = {};
        for (int j = 0; j < kDigits; ++j) {
            const int c = house.cells[j];
            open[j] = s.value[c] ? 0 : s.cand[c];
            for (std::uint16_t m = open[j]; m; m &= m - 1)
                slots[std::countr_zero(m)] |= static_cast<std::uint16_t>(1u << j);
        }
        bool changed = false;
        for (int i : t_.overlapsOfBase[h]) {
            const Overlap& o = t_.overlaps[i];
            const std::uint16_t confined = ConfinedToOverlap(o, open);
            if (!confined) continue;
            for (int c : o.otherOnly)
                if (!Remove(s, c, confined, changed)) return false;
        }
        for (int d = 0; d < kDigits; ++d) {
            if (CountDigits(slots[d]) != 2) continue;
            for (int e = d + 1; e < kDigits; ++e) {
                if (slots[e] != slots[d]) continue;
                const std::uint16_t keep = static_cast<std::uint16_t>((1u << d) | (1u << e));
                for (int j = 0; j < kDigits; ++j)
                    if ((slots[d] >> j) & 1)
                        if (!Remove(s, house.cells[j], static_cast<std::uint16_t>(kAllDigits & ~keep), changed))
                            return false;
            }
        }
        for (int a = 0; a < kDigits; ++a) {
            const int ca = house.cells[a];
            if (s.value[ca] || CountDigits(s.cand[ca]) != 2) continue;
            for (int b = a + 1; b < kDigits; ++b) {
                if (s.cand[house.cells[b]] != s.cand[ca] || s.value[house.cells[b]]) continue;
                for (int j = 0; j < kDigits; ++j)
                    if (j != a && j != b && !Remove(s, house.cells[j], s.cand[ca], changed)) return false;
            }
        }
        return true;
    }

    bool HiddenSingles(State& s, const House& h)
    {
        std::uint16_t once = 0, twice = 0;
        for (int c : h.cells) {
            const std::uint16_t m = s.cand[c];
            twice |= once & m;
            once |= m;
        }
        if (once != kAllDigits) {
            NoteFailure(static_cast<int>(&h - t_.houses.data()));
            return false;
        }
        for (std::uint16_t single = static_cast<std::uint16_t>(once & ~twice); single; single &= single - 1) {
            const std::uint16_t bit = single & static_cast<std::uint16_t>(-single);
            for (int c : h.cells) {
                if (!(s.cand[c] & bit)) continue;
                if (!s.value[c] && !Assign(s, c, std::countr_zero(bit) + 1)) {
                    queueSize_ = 0;
                    return false;
                }
                break;
            }
        }
        return true;
    }

    bool Remove(State& s, int c, std::uint16_t mask, bool& changed)
    {
        if (s.value[c] || !(s.cand[c] & mask)) return true;
        s.cand[c] &= static_cast<std::uint16_t>(~mask);
        if (s.cand[c] == 0) return false;
        if (OneDigit(s.cand[c])) queue_[queueSize_++] = c;
        Touch(s, c);
        changed = true;
        return true;
    }

    // Fewest candidates; among those, for a random solution the cell whose choice reaches the most open
    // peers (so that a seed keeps giving the solution it always gave), and for a count the best scored.
    int PickCell(const State& s) const
    {
        int bestCount = kDigits + 1;
        for (int c = 0; c < t_.cellCount; ++c)
            if (!s.value[c]) bestCount = std::min(bestCount, CountDigits(s.cand[c]));
        int best = -1, bestScore = -1;
        for (int c = 0; c < t_.cellCount; ++c) {
            if (s.value[c] || CountDigits(s.cand[c]) != bestCount) continue;
            const int score = rng_ ? s.openPeers[c] : CountingScore(s, c);
            if (score > bestScore) {
                best = c;
                bestScore = score;
            }
        }
        return best;
    }

    // How promising a branch on cell c is when every branch must be explored: the digits for which c is
    // one of only two places in a house (either choice then places digits through hidden singles), plus
    // the failures met so far in its houses (the search goes first where the puzzle is tight, so wrong
    // choices fail near the top), then the open peers its choice reaches. On the cube's hardest shipped
    // puzzles this cuts the tree from hundreds of branch points to a few dozen.
    int CountingScore(const State& s, int c) const
    {
        int links = 0, failures = 0;
        for (int h : t_.housesOfCell[c]) {
            std::uint16_t once = 0, twice = 0, more = 0;
            for (int o : t_.houses[h].cells) {
                const std::uint16_t m = s.value[o] ? 0 : s.cand[o];
                more |= twice & m;
                twice |= once & m;
                once |= m;
            }
            links += CountDigits(static_cast<std::uint16_t>(s.cand[c] & twice & ~more));
            failures += failuresInHouse_[h];
        }
        return (links + failures) * 16 + s.openPeers[c];
    }

    void NoteFailure(int house)
    {
        if (failuresInHouse_[house] < 1000000) ++failuresInHouse_[house];
    }

    const HouseTable& t_;
    int limit_;
    Rng* rng_;
    long nodeLimit_;
    // Locked candidates and pairs on the cube: there a guess reaches far before it fails, and the passes
    // spare most guesses. On one 9x9 grid singles refute a wrong guess within a few steps, and the
    // passes cost more than the guesses they spare. Random solutions always use them, so that a seed
    // keeps giving the solution it always gave.
    bool patterns_;
    int failuresInHouse_[kMaxHouses] = {};  // contradictions found in each house during this search
    long nodes_ = 0;
    bool aborted_ = false;
    int found_ = 0;
    Grid first_;
    int queue_[kMaxCells * kDigits];
    int queueSize_ = 0;
};

}  // namespace

int CountSolutions(const HouseTable& table, std::span<const std::uint8_t> grid, int limit, Grid* firstSolution)
{
    if (static_cast<int>(grid.size()) != table.cellCount || table.cellCount > kMaxCells)
        throw std::invalid_argument("grid size does not match the house table");
    if (limit <= 0) return 0;
    Search search(table, limit, nullptr, std::numeric_limits<long>::max());
    State s;
    if (!search.Start(s, grid)) return 0;
    search.Run(s);
    if (firstSolution && search.found() > 0) *firstSolution = search.first();
    return search.found();
}

Grid RandomSolution(const HouseTable& table, Rng& rng, long nodeLimit)
{
    const Grid empty(table.cellCount, 0);
    for (;;) {
        Search search(table, 1, &rng, nodeLimit);
        State s;
        if (!search.Start(s, empty)) throw std::logic_error("empty grid has no solution");
        search.Run(s);
        if (search.found() == 1) return search.first();
    }
}

}  // namespace puzzle
