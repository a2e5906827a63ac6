// technique_search.cpp: the techniques, each looking for one pattern and applying its eliminations; when
// a step is being explained, the first find is also described and the search stops there.
#include "solver/technique_search.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace puzzle {
namespace {

constexpr std::uint16_t Bit(int d) { return static_cast<std::uint16_t>(1u << (d - 1)); }
inline int DigitOf(std::uint16_t bit) { return std::countr_zero(bit) + 1; }

}  // namespace

TechniqueTables::TechniqueTables(const HouseTable& t) : table(t)
{
    if (t.cellCount > kMaxCells || static_cast<int>(t.houses.size()) > kMaxHouses)
        throw std::invalid_argument("house table too large");
    const int houses = static_cast<int>(t.houses.size());
    linesOfCell.assign(t.cellCount, {});
    for (int h = 0; h < houses; ++h) {
        if (t.houses[h].kind != HouseKind::Line) continue;
        lines.push_back(h);
        for (int c : t.houses[h].cells) linesOfCell[c].push_back(h);
    }
    peerSet.assign(t.cellCount, CellSet{});
    for (int c = 0; c < t.cellCount; ++c)
        for (int p : t.peersOfCell[c]) peerSet[c][p / 64] |= 1ull << (p % 64);
    if (lines.size() > 128) throw std::invalid_argument("too many lines");
    lineIndex.assign(houses, -1);
    lineMask.assign(t.cellCount, LineMask{});
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        lineIndex[lines[i]] = i;
        for (int c : t.houses[lines[i]].cells) lineMask[c][i / 64] |= 1ull << (i % 64);
    }
    houseSet.assign(houses, CellSet{});
    for (int h = 0; h < houses; ++h)
        for (int c : t.houses[h].cells) houseSet[h][c / 64] |= 1ull << (c % 64);
    // Two lines meeting in two cells: counted per pair of lines through each cell.
    const std::size_t n = lines.size();
    std::vector<std::uint8_t> met(n * n, 0);
    for (int c = 0; c < t.cellCount; ++c)
        for (std::size_t i = 0; i < linesOfCell[c].size(); ++i)
            for (std::size_t j = i + 1; j < linesOfCell[c].size(); ++j) {
                const auto a = static_cast<std::size_t>(lineIndex[linesOfCell[c][i]]);
                const auto b = static_cast<std::size_t>(lineIndex[linesOfCell[c][j]]);
                if (++met[a * n + b] > 1) linesMeetOnce = false;
            }
}

// One run of the techniques on a board of candidates.
class TechniqueRun {
public:
    TechniqueRun(const TechniqueTables& tables, double maxRating)
        : s_(tables), t_(tables.table), maxRating_(maxRating),
          skipIdle_(Allowed(Technique::NakedPair) || Allowed(Technique::XWing) || Allowed(Technique::HiddenPair) ||
                    Allowed(Technique::NakedTriple) || Allowed(Technique::Swordfish) ||
                    Allowed(Technique::HiddenTriple))
    {
    }

    // Starts from the givens' candidates and runs until nothing applies or `target` is placed. The fish
    // searches cost the most and find the least; when only the outcome counts, not which technique found
    // what, they are tried after every other technique. Also, singles come from counts of each digit's
    // places per house, kept as candidates go, instead of from scans of the whole table.
    bool RunToPlace(const GivenCandidates& g, int target)
    {
        outcomeOnly_ = true;
        const int n = t_.cellCount;
        if (&g.t_ != &t_) throw std::invalid_argument("candidates of another house table");
        std::copy(g.cand_.begin(), g.cand_.end(), cand_);
        std::copy(g.value_.begin(), g.value_.end(), value_);
        std::copy(g.houseOpen_.begin(), g.houseOpen_.end(), houseOpen_);
        open_ = g.open_;
        target_ = target;
        if (target >= 0 && target < n && value_[target]) targetPlaced_ = true;
        StartCounting(g);
        while (open_ > 0 && !broken_ && !targetPlaced_ && TakeStep()) {
        }
        return targetPlaced_;
    }

    GradeResult Run(std::span<const std::uint8_t> givens)
    {
        const int n = t_.cellCount;
        if (static_cast<int>(givens.size()) != n) throw std::invalid_argument("grid size does not match");
        std::fill(cand_, cand_ + n, kAllDigits);
        std::fill(value_, value_ + n, 0);
        for (std::size_t h = 0; h < t_.houses.size(); ++h) houseOpen_[h] = kDigits;
        open_ = n;
        for (int c = 0; c < n && !broken_; ++c) {
            if (givens[c] == 0) continue;
            if (givens[c] > kDigits || !(cand_[c] & Bit(givens[c])))
                broken_ = true;
            else
                Place(c, givens[c]);
        }
        while (open_ > 0 && !broken_ && TakeStep()) {
        }
        result_.solved = open_ == 0 && !broken_;
        result_.contradiction = broken_;
        result_.grid.assign(value_, value_ + n);
        return result_;
    }

    // One pass of the techniques in grading order, stopping at the first find, which fills `out`.
    bool Explain(const StepBoard& board, const std::array<std::uint16_t, kMaxCells>& cand, Step& out)
    {
        const int n = t_.cellCount;
        std::copy(cand.begin(), cand.begin() + n, cand_);
        std::copy(board.value.begin(), board.value.begin() + n, value_);
        open_ = 0;
        for (int c = 0; c < n; ++c) open_ += value_[c] == 0;
        for (std::size_t h = 0; h < t_.houses.size(); ++h) {
            houseOpen_[h] = 0;
            for (int c : t_.houses[h].cells) houseOpen_[h] += value_[c] == 0;
        }
        explained_ = &out;
        return TakeStep();
    }

private:
    using CellSet = TechniqueTables::CellSet;
    using LineMask = TechniqueTables::LineMask;
    static constexpr int kWords = TechniqueTables::kWords;

    bool Allowed(Technique t) const { return TechniqueRating(t) <= maxRating_; }
    bool Explaining() const { return explained_ != nullptr; }

    void Record(Technique t, int times = 1)
    {
        const int i = static_cast<int>(t);
        result_.uses[i] += times;
        result_.score += TechniqueScore(t) * times;
        if (TechniqueRating(t) > result_.rating) {
            result_.rating = TechniqueRating(t);
            result_.hardest = t;
        }
    }

    // A single that is being explained: the digit it places, where, and the houses to look at.
    bool ExplainPlacement(Technique t, std::vector<int> houses, int cell, int d)
    {
        *explained_ = {t, std::move(houses), {cell}, {}, Bit(d), cell, d, {}};
        return true;
    }

    // A find whose eliminations are made. Grading counts one use of `t` and stops at it unless only the
    // outcome counts; explaining describes it, the pattern's part through `pattern`, and stops.
    template <typename Pattern>
    bool Found(Technique t, Pattern&& pattern)
    {
        if (Explaining()) {
            *explained_ = Step{};
            explained_->technique = t;
            pattern(*explained_);
            explained_->eliminations = std::move(removed_);
            return true;
        }
        Record(t);
        return !outcomeOnly_;
    }

    // The easiest technique that finds something is applied; the loop then starts again from the top.
    bool TakeStep()
    {
        if (outcomeOnly_) {
            if (QueuedSingles()) return true;
        } else {
            if (FullHouses()) return true;
            if (HiddenSingles(HouseKind::Box, Technique::HiddenSingleBox)) return true;
            if (HiddenSingles(HouseKind::Line, Technique::HiddenSingleLine)) return true;
            if (Allowed(Technique::NakedSingle) && NakedSingles()) return true;
        }
        if (outcomeOnly_) {
            if (LockedCandidatesOfChangedHouses()) return true;
        } else {
            if (Allowed(Technique::Pointing) && LockedCandidates(true)) return true;
            if (Allowed(Technique::Claiming) && LockedCandidates(false)) return true;
        }
        if (Allowed(Technique::NakedPair) && NakedSubset(2, Technique::NakedPair)) return true;
        if (!outcomeOnly_ && Allowed(Technique::XWing) && Fish(2, Technique::XWing)) return true;
        if (Allowed(Technique::HiddenPair) && HiddenSubset(2, Technique::HiddenPair)) return true;
        if (Allowed(Technique::NakedTriple) && NakedSubset(3, Technique::NakedTriple)) return true;
        if (!outcomeOnly_ && Allowed(Technique::Swordfish) && Fish(3, Technique::Swordfish)) return true;
        if (Allowed(Technique::HiddenTriple) && HiddenSubset(3, Technique::HiddenTriple)) return true;
        if (Allowed(Technique::XYWing) || Allowed(Technique::XYZWing)) {
            // The xy-wing changes nothing unless it finds, so both wings share the cells of two candidates.
            const CellSet two = OpenCellsOf(2);
            if (Allowed(Technique::XYWing) && XYWing(two)) return true;
            if (Allowed(Technique::XYZWing) && XYZWing(two)) return true;
        }
        if (outcomeOnly_ && Allowed(Technique::XWing) && Fish(2, Technique::XWing)) return true;
        if (outcomeOnly_ && Allowed(Technique::Swordfish) && Fish(3, Technique::Swordfish)) return true;
        return false;
    }

    void Place(int cell, int d)
    {
        const std::uint16_t bit = Bit(d);
        if (outcomeOnly_) Uncount(cell, cand_[cell]);
        Changed(cell, cand_[cell]);  // the cell leaves every digit it held open
        value_[cell] = static_cast<std::uint8_t>(d);
        cand_[cell] = bit;
        --open_;
        if (cell == target_) targetPlaced_ = true;
        for (int h : t_.housesOfCell[cell]) --houseOpen_[h];
        for (int p : t_.peersOfCell[cell]) {
            if (!(cand_[p] & bit)) continue;
            if (value_[p]) {
                broken_ = true;
                continue;
            }
            cand_[p] &= static_cast<std::uint16_t>(~bit);
            if (cand_[p] == 0) broken_ = true;
            Changed(p, bit);
            if (outcomeOnly_) Lost(p, bit);
        }
    }

    // The subset searches of a house and the fish searches of a digit look at nothing else, so one that
    // found nothing finds nothing again until a cell of that house, or that digit's set of open cells,
    // changes: until then it is skipped. `cell` changed; the digits of `digits` left its open candidates.
    void Changed(int cell, std::uint16_t digits)
    {
        if (!skipIdle_) return;
        const HouseMask& houses = t_.houseMaskOfCell[cell];
        for (HouseMask& idle : idleHouses_)
            for (int w = 0; w < static_cast<int>(idle.size()); ++w) idle[w] &= ~houses[w];
        for (std::uint16_t& idle : idleDigits_) idle &= static_cast<std::uint16_t>(~digits);
    }
    // The subset technique `t` (a pair or triple) as an index of idleHouses_.
    static int SubsetIndex(Technique t)
    {
        switch (t) {
        case Technique::NakedPair: return 0;
        case Technique::NakedTriple: return 1;
        case Technique::HiddenPair: return 2;
        default: return 3;
        }
    }
    static bool Holds(const HouseMask& m, int h) { return (m[h / 64] >> (h % 64)) & 1; }
    static void Add(HouseMask& m, int h) { m[h / 64] |= 1ull << (h % 64); }

    // Counting for QueuedSingles: `cell` no longer offers the digits of `mask` to its houses.
    void Uncount(int cell, std::uint16_t mask)
    {
        for (int h : t_.housesOfCell[cell]) {
            lockedDue_[h / 64] |= 1ull << (h % 64);
            lockedDigits_[h] |= mask;
            for (std::uint16_t m = mask; m; m &= m - 1) {
                const int d = std::countr_zero(m);
                if (--placesLeft_[h][d] == 1) hiddenQueue_[hiddenSize_++] = h * kDigits + d;
            }
        }
    }
    // The open `cell` lost the digits of `mask`.
    void Lost(int cell, std::uint16_t mask)
    {
        Uncount(cell, mask);
        if (OneDigit(cand_[cell])) nakedQueue_[nakedSize_++] = cell;
    }

    // The counts come from the givens' candidates, which keep them.
    void StartCounting(const GivenCandidates& g)
    {
        hiddenSize_ = nakedSize_ = 0;
        lockedDue_.fill(~0ull);
        std::fill(std::begin(lockedDigits_), std::end(lockedDigits_), kAllDigits);
        const int houses = static_cast<int>(t_.houses.size());
        for (int h = 0; h < houses; ++h) {
            std::uint8_t* left = placesLeft_[h];
            std::copy(g.placesLeft_[h].begin(), g.placesLeft_[h].end(), left);
            for (int d = 0; d < kDigits; ++d)
                if (left[d] == 1) hiddenQueue_[hiddenSize_++] = h * kDigits + d;
        }
        for (int c = 0; c < t_.cellCount; ++c)
            if (!value_[c] && OneDigit(cand_[c])) nakedQueue_[nakedSize_++] = c;
    }

    // Hidden singles (a full house among them) and, when allowed, naked singles, from the queues until
    // they are empty or the target is placed. True when something was placed.
    bool QueuedSingles()
    {
        const bool naked = Allowed(Technique::NakedSingle);
        bool placed = false;
        while (!broken_ && !targetPlaced_) {
            if (hiddenSize_ > 0) {
                const int item = hiddenQueue_[--hiddenSize_];
                const int h = item / kDigits, d = item % kDigits;
                if (placesLeft_[h][d] != 1) continue;
                const std::uint16_t bit = static_cast<std::uint16_t>(1u << d);
                for (int c : t_.houses[h].cells)
                    if (!value_[c] && (cand_[c] & bit)) {
                        Place(c, d + 1);
                        placed = true;
                        break;
                    }
            } else if (naked && nakedSize_ > 0) {
                const int c = nakedQueue_[--nakedSize_];
                if (value_[c] || !OneDigit(cand_[c])) continue;
                Place(c, DigitOf(cand_[c]));
                placed = true;
            } else {
                break;
            }
        }
        return placed;
    }

    // Removes `mask` from an unsolved cell; true when something was removed.
    bool Eliminate(int cell, std::uint16_t mask)
    {
        if (value_[cell] || !(cand_[cell] & mask)) return false;
        const std::uint16_t lost = cand_[cell] & mask;
        cand_[cell] &= static_cast<std::uint16_t>(~mask);
        if (cand_[cell] == 0) broken_ = true;
        Changed(cell, lost);
        if (outcomeOnly_) Lost(cell, lost);
        if (Explaining()) removed_.push_back({cell, lost});
        return true;
    }

    // The singles place everything they find in one pass, except when a step is being explained.
    bool FullHouses()
    {
        if (!Allowed(Technique::FullHouse)) return false;
        int placed = 0;
        const int houses = static_cast<int>(t_.houses.size());
        for (int i = 0; i < houses; ++i) {
            if (houseOpen_[i] != 1) continue;
            int open = -1;
            for (int c : t_.houses[i].cells)
                if (!value_[c]) open = c;
            if (!OneDigit(cand_[open])) {
                broken_ = true;
                return false;
            }
            if (Explaining()) return ExplainPlacement(Technique::FullHouse, {i}, open, DigitOf(cand_[open]));
            Place(open, DigitOf(cand_[open]));
            ++placed;
        }
        if (placed) Record(Technique::FullHouse, placed);
        return placed > 0;
    }

    bool HiddenSingles(HouseKind kind, Technique t)
    {
        if (!Allowed(t)) return false;
        int placed = 0;
        const int houses = static_cast<int>(t_.houses.size());
        for (int i = 0; i < houses; ++i) {
            const House& h = t_.houses[i];
            if (h.kind != kind) continue;
            std::uint16_t once = 0, twice = 0, solved = 0;
            for (int c : h.cells) {
                if (value_[c]) {
                    solved |= cand_[c];
                    continue;
                }
                twice |= once & cand_[c];
                once |= cand_[c];
            }
            if ((once | solved) != kAllDigits) {
                broken_ = true;
                return false;
            }
            for (std::uint16_t single = static_cast<std::uint16_t>(once & ~twice & ~solved); single;
                 single &= single - 1) {
                const std::uint16_t bit = single & static_cast<std::uint16_t>(-single);
                for (int c : h.cells) {
                    if (!value_[c] && (cand_[c] & bit)) {
                        if (Explaining()) return ExplainPlacement(t, {i}, c, DigitOf(bit));
                        Place(c, DigitOf(bit));
                        ++placed;
                        break;
                    }
                }
            }
        }
        if (placed) Record(t, placed);
        return placed > 0;
    }

    bool NakedSingles()
    {
        int placed = 0;
        for (int c = 0; c < t_.cellCount; ++c) {
            if (value_[c] || !OneDigit(cand_[c])) continue;
            if (Explaining()) return ExplainPlacement(Technique::NakedSingle, t_.housesOfCell[c], c, DigitOf(cand_[c]));
            Place(c, DigitOf(cand_[c]));
            ++placed;
        }
        if (placed) Record(Technique::NakedSingle, placed);
        return placed > 0;
    }

    // Pointing and claiming with every house as base whose candidates changed since it was last
    // looked at; one look at the base's open cells serves all its overlaps, since what they remove
    // lies outside it. Only the digits whose places in the base changed can remove anything new: a
    // digit confined before has been taken from the rest of the overlapping house already.
    bool LockedCandidatesOfChangedHouses()
    {
        const bool pointing = Allowed(Technique::Pointing), claiming = Allowed(Technique::Claiming);
        if (!pointing && !claiming) return false;
        bool found = false;
        for (int w = 0; w < static_cast<int>(lockedDue_.size()); ++w) {
            while (lockedDue_[w]) {
                const int h = w * 64 + std::countr_zero(lockedDue_[w]);
                lockedDue_[w] &= lockedDue_[w] - 1;
                if (h >= static_cast<int>(t_.houses.size())) break;
                const House& base = t_.houses[h];
                // A house without open cells confines nothing.
                if (!(base.kind == HouseKind::Box ? pointing : claiming) || houseOpen_[h] == 0) continue;
                const std::uint16_t changed = lockedDigits_[h];
                lockedDigits_[h] = 0;
                std::uint16_t open[kDigits];
                for (int j = 0; j < kDigits; ++j) open[j] = value_[base.cells[j]] ? 0 : cand_[base.cells[j]];
                for (int i : t_.overlapsOfBase[h]) {
                    const Overlap& o = t_.overlaps[i];
                    const std::uint16_t confined = ConfinedToOverlap(o, open) & changed;
                    if (!confined) continue;
                    for (int c : o.otherOnly) found |= Eliminate(c, confined);
                }
            }
        }
        return found;
    }

    // Each of these returns at its first find, so that the next step starts again from the easiest
    // technique; when only the outcome counts, it sweeps on and applies every find of the pass.

    // Pointing (a box's digit confined to one line) and claiming (a line's digit confined to one box).
    bool LockedCandidates(bool pointing)
    {
        bool found = false;
        for (const Overlap& o : t_.overlaps) {
            const House& base = t_.houses[o.base];
            if ((base.kind == HouseKind::Box) != pointing) continue;
            // Digits open in the shared cells but nowhere else in the base house.
            std::uint16_t inside = 0, outside = 0;
            for (int j = 0; j < kDigits; ++j) {
                const int c = base.cells[j];
                if (value_[c]) continue;
                if (o.sharedSlots & (1u << j))
                    inside |= cand_[c];
                else
                    outside |= cand_[c];
            }
            for (std::uint16_t confined = static_cast<std::uint16_t>(inside & ~outside); confined;
                 confined &= confined - 1) {
                const std::uint16_t bit = confined & static_cast<std::uint16_t>(-confined);
                bool any = false;
                for (int c : o.otherOnly) any |= Eliminate(c, bit);
                if (!any) continue;
                const auto pattern = [&](Step& s) {
                    s.houses = {o.base, o.other};
                    s.digits = bit;
                    for (int j = 0; j < kDigits; ++j)
                        if ((o.sharedSlots & (1u << j)) && !value_[base.cells[j]] && (cand_[base.cells[j]] & bit))
                            s.cells.push_back(base.cells[j]);
                };
                if (Found(pointing ? Technique::Pointing : Technique::Claiming, pattern)) return true;
                found = true;
            }
        }
        return found;
    }

    // k cells of a house holding k digits between them: the digits leave the house's other cells.
    bool NakedSubset(int k, Technique t)
    {
        bool found = false;
        const int houses = static_cast<int>(t_.houses.size());
        HouseMask& idle = idleHouses_[SubsetIndex(t)];
        for (int hi = 0; hi < houses; ++hi) {
            if (Holds(idle, hi)) continue;
            // k cells with k digits remove them from another open cell, or from none.
            if (houseOpen_[hi] <= k) {
                Add(idle, hi);
                continue;
            }
            const House& h = t_.houses[hi];
            int cells[kDigits], n = 0;
            for (int c : h.cells)
                if (!value_[c] && CountDigits(cand_[c]) <= k) cells[n++] = c;
            bool foundHere = false;
            // Whether the find of `digits` in the `chosen` cells removes anything; true when the search stops.
            auto attempt = [&](std::uint16_t digits, std::initializer_list<int> chosen) {
                bool any = false;
                for (int c : h.cells)
                    if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) any |= Eliminate(c, digits);
                if (!any) return false;
                found = foundHere = true;
                return Found(t, [&](Step& s) {
                    s.houses = {hi};
                    s.cells.assign(chosen.begin(), chosen.end());
                    s.digits = digits;
                });
            };
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b) {
                    const std::uint16_t ab = cand_[cells[a]] | cand_[cells[b]];
                    if (k == 2) {
                        if (CountDigits(ab) == 2 && attempt(ab, {cells[a], cells[b]})) return true;
                        continue;
                    }
                    if (CountDigits(ab) > 3) continue;
                    for (int c = b + 1; c < n; ++c) {
                        const std::uint16_t abc = ab | cand_[cells[c]];
                        if (CountDigits(abc) == 3 && attempt(abc, {cells[a], cells[b], cells[c]})) return true;
                    }
                }
            }
            if (!foundHere) Add(idle, hi);
        }
        return found;
    }

    // k digits of a house confined to k cells: those cells hold nothing else.
    bool HiddenSubset(int k, Technique t)
    {
        bool found = false;
        const int houses = static_cast<int>(t_.houses.size());
        HouseMask& idle = idleHouses_[SubsetIndex(t)];
        for (int hi = 0; hi < houses; ++hi) {
            if (Holds(idle, hi)) continue;
            // With k open cells or fewer, k digits confined to k of them are all those cells hold.
            if (houseOpen_[hi] <= k) {
                Add(idle, hi);
                continue;
            }
            const House& h = t_.houses[hi];
            // Without k digits in two to k cells each there is nothing to find (the counts, when kept).
            // Only their slots are needed below.
            std::uint16_t inReach = kAllDigits;
            if (outcomeOnly_) {
                inReach = 0;
                for (int d = 0; d < kDigits; ++d)
                    if (placesLeft_[hi][d] >= 2 && placesLeft_[hi][d] <= k) inReach |= static_cast<std::uint16_t>(1u << d);
                if (CountDigits(inReach) < k) {
                    Add(idle, hi);
                    continue;
                }
            }
            // Each digit's slots in the house, from one look at each open cell.
            std::uint16_t slotsOf[kDigits] = {};
            for (int j = 0; j < kDigits; ++j) {
                const int cell = h.cells[j];
                if (value_[cell]) continue;
                for (std::uint16_t m = cand_[cell] & inReach; m; m &= m - 1)
                    slotsOf[std::countr_zero(m)] |= static_cast<std::uint16_t>(1u << j);
            }
            std::uint16_t slots[kDigits];
            int digits[kDigits], n = 0;
            for (int d = 1; d <= kDigits; ++d) {
                const std::uint16_t m = slotsOf[d - 1];
                const int count = CountDigits(m);
                if (count >= 2 && count <= k) {
                    digits[n] = d;
                    slots[n++] = m;
                }
            }
            bool foundHere = false;
            // Whether keeping only `keep` in the slots `where` removes anything; true when the search stops.
            auto attempt = [&](std::uint16_t where, std::uint16_t keep) {
                bool any = false;
                for (int j = 0; j < kDigits; ++j)
                    if (where & (1u << j)) any |= Eliminate(h.cells[j], static_cast<std::uint16_t>(~keep & kAllDigits));
                if (!any) return false;
                found = foundHere = true;
                return Found(t, [&](Step& s) {
                    s.houses = {hi};
                    for (int j = 0; j < kDigits; ++j)
                        if (where & (1u << j)) s.cells.push_back(h.cells[j]);
                    s.digits = keep;
                });
            };
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b) {
                    const std::uint16_t ab = slots[a] | slots[b];
                    const std::uint16_t dab = Bit(digits[a]) | Bit(digits[b]);
                    if (k == 2) {
                        if (CountDigits(ab) == 2 && attempt(ab, dab)) return true;
                        continue;
                    }
                    if (CountDigits(ab) > 3) continue;
                    for (int c = b + 1; c < n; ++c) {
                        const std::uint16_t abc = ab | slots[c];
                        if (CountDigits(abc) == 3 && attempt(abc, dab | Bit(digits[c]))) return true;
                    }
                }
            }
            if (!foundHere) Add(idle, hi);
        }
        return found;
    }

    static bool Disjoint(const CellSet& a, const CellSet& b)
    {
        for (int w = 0; w < kWords; ++w)
            if (a[w] & b[w]) return false;
        return true;
    }
    static bool Has(const CellSet& s, int c) { return (s[c / 64] >> (c % 64)) & 1; }

    // Basic fish on lines: k base lines whose candidates of one digit are disjoint and lie in k other
    // lines; each cover line takes the digit in one of the base cells, so it loses it everywhere else.
    bool Fish(int k, Technique t)
    {
        const int lineCount = static_cast<int>(s_.lines.size());
        int bases[kMaxHouses];
        CellSet sets[kMaxHouses];
        int cellsOf[kMaxHouses][3];
        int sizeOf[kMaxHouses];
        LineMask forcedOf[kMaxHouses];   // the covers each base needs (see Forced)
        LineMask optionsOf[kMaxHouses];  // the other lines through each base's cells
        std::array<BaseMask, 128> basesOn;  // per line index: the bases whose options hold it
        std::uint16_t& idle = idleDigits_[k - 2];
        // One look at each line's open cells tallies, for every digit to search, the cells holding it
        // (the first k of them: a line with more is no base). When the places of each digit are counted
        // as candidates go, only the lines that are bases are looked at.
        const std::uint16_t wanted = static_cast<std::uint16_t>(kAllDigits & ~idle);
        if (!wanted) return false;
        std::uint8_t tally[128][kDigits] = {};
        int cellsIn[128][kDigits][3];
        for (int i = 0; i < lineCount; ++i) {
            const int line = s_.lines[i];
            std::uint16_t look = wanted;
            if (outcomeOnly_) {
                look = 0;
                for (std::uint16_t m = wanted; m; m &= m - 1) {
                    const int d = std::countr_zero(m);
                    const std::uint8_t count = placesLeft_[line][d];
                    if (count < 2 || count > k) continue;
                    look |= static_cast<std::uint16_t>(1u << d);
                    tally[i][d] = count;
                }
                if (!look) continue;
            }
            std::uint8_t seen[kDigits] = {};
            for (int c : t_.houses[line].cells) {
                if (value_[c]) continue;
                for (std::uint16_t m = cand_[c] & look; m; m &= m - 1) {
                    const int d = std::countr_zero(m);
                    if (seen[d] < k) cellsIn[i][d][seen[d]] = c;
                    ++seen[d];
                }
            }
            if (!outcomeOnly_) std::copy(seen, seen + kDigits, tally[i]);
        }
        for (int d = 1; d <= kDigits; ++d) {
            const std::uint16_t bit = Bit(d);
            if (idle & bit) continue;
            // The bases: the lines holding the digit in two to k open cells.
            int n = 0;
            for (int i = 0; i < lineCount; ++i) {
                const int count = tally[i][d - 1];
                if (count < 2 || count > k) continue;
                bases[n] = s_.lines[i];
                sizeOf[n] = count;
                CellSet set{};
                for (int j = 0; j < count; ++j) {
                    const int c = cellsIn[i][d - 1][j];
                    cellsOf[n][j] = c;
                    set[c / 64] |= 1ull << (c % 64);
                }
                forcedOf[n] = Forced(i, cellsOf[n], count);
                optionsOf[n] = Options(i, cellsOf[n], count);
                sets[n++] = set;
            }
            // Cover lines meet a base in one cell each, so the k covers of two bases of two or more
            // cells each must share a line among both bases' options: only such bases pair up.
            BaseMask all{};
            for (int j = 0; j < n; ++j) all[j / 64] |= 1ull << (j % 64);
            if (s_.linesMeetOnce) {
                basesOn.fill(BaseMask{});
                for (int j = 0; j < n; ++j)
                    ForEach(optionsOf[j], [&](int line) { basesOn[line][j / 64] |= 1ull << (j % 64); });
            }
            const auto partners = [&](int j, int after) {
                BaseMask m{};
                if (s_.linesMeetOnce)
                    ForEach(optionsOf[j], [&](int line) { m = Union(m, basesOn[line]); });
                else
                    m = all;
                return Above(m, after);
            };
            int chosen[3];
            int cells[9];
            // The fish of the chosen bases over `base`: true when its covers remove something.
            const auto found = [&](const CellSet& base, int count) {
                int covers[3], coverCount = 0;
                if (!CoverSearch(base, base, chosen, count, covers, 0, coverCount, bit)) return false;
                Found(t, [&](Step& s) {
                    s.houses.assign(chosen, chosen + count);
                    s.houses.insert(s.houses.end(), covers, covers + coverCount);
                    for (int c = 0; c < t_.cellCount; ++c)
                        if (Has(base, c)) s.cells.push_back(c);
                    s.digits = bit;
                });
                return true;
            };
            for (int a = 0; a < n; ++a) {
                chosen[0] = bases[a];
                const BaseMask partnersOfA = partners(a, a);
                bool stop = false;
                ForEach(partnersOfA, [&](int b) {
                    if (stop) return;
                    const LineMask forced2 = Union(forcedOf[a], forcedOf[b]);
                    if (!AtMost(forced2, k) || !Disjoint(sets[a], sets[b])) return;
                    chosen[1] = bases[b];
                    // Fail fast: no lines to cover the base cells, no fish (the cover search below
                    // also picks which covers remove something, in its own order).
                    int nc = 0;
                    for (int i = 0; i < sizeOf[a]; ++i) cells[nc++] = cellsOf[a][i];
                    for (int i = 0; i < sizeOf[b]; ++i) cells[nc++] = cellsOf[b][i];
                    LineMask excluded{};
                    AddLine(excluded, bases[a]);
                    AddLine(excluded, bases[b]);
                    // More base cells never need fewer cover lines: for a swordfish, this prunes
                    // the pairs that three lines miss.
                    if (!CoverExists(cells, nc, excluded, k)) return;
                    CellSet u2;
                    for (int w = 0; w < kWords; ++w) u2[w] = sets[a][w] | sets[b][w];
                    if (k == 2) {
                        stop = found(u2, 2);
                        return;
                    }
                    // The third base must pair up with both.
                    const BaseMask third = Intersection(partnersOfA, partners(b, b));
                    ForEach(third, [&](int c) {
                        if (stop) return;
                        if (!AtMost(Union(forced2, forcedOf[c]), 3) || !Disjoint(u2, sets[c])) return;
                        int nc3 = nc;
                        for (int i = 0; i < sizeOf[c]; ++i) cells[nc3++] = cellsOf[c][i];
                        LineMask excluded3 = excluded;
                        AddLine(excluded3, bases[c]);
                        if (!CoverExists(cells, nc3, excluded3, 3)) return;
                        chosen[2] = bases[c];
                        CellSet u3;
                        for (int w = 0; w < kWords; ++w) u3[w] = u2[w] | sets[c][w];
                        stop = found(u3, 3);
                    });
                });
                if (stop) return true;
            }
            idle |= bit;
        }
        return false;
    }

    // The lines that any cover of base line `line` (an index of s_.lines) must hold: for each of its
    // `count` cells on just one other line, that line. A cover of several bases holds the lines each of
    // them needs: more than k of them, no fish, which is much cheaper to see than CoverExists's search.
    LineMask Forced(int line, const int* cells, int count) const
    {
        LineMask forced{};
        for (int i = 0; i < count; ++i)
            if (s_.linesOfCell[cells[i]].size() <= 2) forced = Union(forced, OtherLines(cells[i], line));
        return forced;
    }
    // Every line other than `line` through the `count` cells.
    LineMask Options(int line, const int* cells, int count) const
    {
        LineMask options{};
        for (int i = 0; i < count; ++i) options = Union(options, OtherLines(cells[i], line));
        return options;
    }
    LineMask OtherLines(int cell, int line) const
    {
        LineMask others = s_.lineMask[cell];
        others[line / 64] &= ~(1ull << (line % 64));
        return others;
    }

    // Sets of up to 128 lines or bases, as two words.
    using BaseMask = std::array<std::uint64_t, 2>;
    static std::array<std::uint64_t, 2> Union(const std::array<std::uint64_t, 2>& a, const std::array<std::uint64_t, 2>& b)
    {
        return {a[0] | b[0], a[1] | b[1]};
    }
    static BaseMask Intersection(const BaseMask& a, const BaseMask& b) { return {a[0] & b[0], a[1] & b[1]}; }
    // The members of `m` above `after`.
    static BaseMask Above(BaseMask m, int after)
    {
        const int w = (after + 1) / 64, b = (after + 1) % 64;
        if (w >= 2) return {};
        if (w == 1) return {0, m[1] & (~0ull << b)};
        return {m[0] & (~0ull << b), m[1]};
    }
    // Calls `f` with each member in rising order.
    template <typename F>
    static void ForEach(const std::array<std::uint64_t, 2>& m, F&& f)
    {
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = m[w]; bits; bits &= bits - 1) f(w * 64 + std::countr_zero(bits));
    }
    // Whether `m` holds at most `k` lines (without a popcount, which is a library call on a plain x86-64).
    static bool AtMost(LineMask m, int k)
    {
        for (int w = 0; w < 2; ++w)
            for (; m[w]; m[w] &= m[w] - 1)
                if (--k < 0) return false;
        return true;
    }

    void AddLine(LineMask& mask, int house) const
    {
        const int i = s_.lineIndex[house];
        mask[i / 64] |= 1ull << (i % 64);
    }

    // Whether `budget` lines outside `excluded` hold all `n` cells (at most nine), by each cell's lines.
    bool CoverExists(const int* cells, int n, const LineMask& excluded, int budget) const
    {
        if (n == 0) return true;
        if (budget == 0) return false;
        const LineMask& first = s_.lineMask[cells[0]];
        for (int w = 0; w < 2; ++w) {
            for (std::uint64_t m = first[w] & ~excluded[w]; m; m &= m - 1) {
                const int line = w * 64 + std::countr_zero(m);
                int rest[9], r = 0;
                for (int i = 1; i < n; ++i)
                    if (!((s_.lineMask[cells[i]][line / 64] >> (line % 64)) & 1)) rest[r++] = cells[i];
                if (CoverExists(rest, r, excluded, budget - 1)) return true;
            }
        }
        return false;
    }

    // Lines other than the k bases, at most k, through every cell of `left`, chosen by the first cell
    // left; at the first choice whose lines remove the digit from somewhere outside `base`, `covers`
    // holds its `coverCount` lines.
    bool CoverSearch(const CellSet& base, const CellSet& left, const int* bases, int k, int* covers, int used,
                     int& coverCount, std::uint16_t bit)
    {
        int first = -1;
        for (int w = 0; w < kWords && first < 0; ++w)
            if (left[w]) first = w * 64 + std::countr_zero(left[w]);
        if (first < 0) {
            bool any = false;
            for (int i = 0; i < used; ++i)
                for (int c : t_.houses[covers[i]].cells)
                    if (!Has(base, c)) any |= Eliminate(c, bit);
            if (any) coverCount = used;
            return any;
        }
        if (used == k) return false;
        for (int line : s_.linesOfCell[first]) {
            if (std::find(bases, bases + k, line) != bases + k) continue;
            if (std::find(covers, covers + used, line) != covers + used) continue;
            CellSet rest;
            for (int w = 0; w < kWords; ++w) rest[w] = left[w] & ~s_.houseSet[line][w];
            covers[used] = line;
            if (CoverSearch(base, rest, bases, k, covers, used + 1, coverCount, bit)) return true;
        }
        return false;
    }

    // Removes `bit` from every unsolved cell that sees all of the given cells.
    bool EliminateSeenByAll(std::initializer_list<int> cells, std::uint16_t bit)
    {
        bool any = false;
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t m = ~0ull;
            for (int c : cells) m &= s_.peerSet[c][w];
            for (; m; m &= m - 1) any |= Eliminate(w * 64 + std::countr_zero(m), bit);
        }
        return any;
    }

    // The house holding both cells, for the explanation of a wing.
    int HouseWith(int a, int b) const
    {
        for (int h : t_.housesOfCell[a]) {
            const auto& cells = t_.houses[h].cells;
            if (std::find(cells.begin(), cells.end(), b) != cells.end()) return h;
        }
        return -1;
    }

    // A pivot of two candidates {x, y} sees a pincer {x, z} and a pincer {y, z}: one pincer is z.
    // The open cells of `count` candidates. A wing search changes nothing before its find, so the sets
    // taken at its start hold throughout; walking a pivot's peers among them keeps the peers' order.
    CellSet OpenCellsOf(int count) const
    {
        CellSet set{};
        for (int c = 0; c < t_.cellCount; ++c)
            if (!value_[c] && CountDigits(cand_[c]) == count) set[c / 64] |= 1ull << (c % 64);
        return set;
    }
    static CellSet Both(const CellSet& a, const CellSet& b)
    {
        CellSet both;
        for (int w = 0; w < kWords; ++w) both[w] = a[w] & b[w];
        return both;
    }
    // Calls `f` with each member in rising order until it returns true; true when one did.
    template <typename F>
    static bool AnyCell(const CellSet& set, F&& f)
    {
        for (int w = 0; w < kWords; ++w)
            for (std::uint64_t bits = set[w]; bits; bits &= bits - 1)
                if (f(w * 64 + std::countr_zero(bits))) return true;
        return false;
    }

    // `two`: the open cells of two candidates.
    bool XYWing(const CellSet& two)
    {
        // Pivot, pincers and the cell each pincer wants as its partner all hold two candidates.
        return AnyCell(two, [&](int p) {
            const CellSet near = Both(two, s_.peerSet[p]);
            return AnyCell(near, [&](int q) {
                const std::uint16_t shared = cand_[p] & cand_[q];
                if (CountDigits(shared) != 1) return false;
                const std::uint16_t z = cand_[q] & static_cast<std::uint16_t>(~shared);
                const std::uint16_t want = static_cast<std::uint16_t>((cand_[p] & ~shared) | z);
                return AnyCell(near, [&](int r) {
                    if (r == q || cand_[r] != want || !EliminateSeenByAll({q, r}, z)) return false;
                    Found(Technique::XYWing, [&](Step& s) { Wing(s, p, q, r, z); });
                    return true;
                });
            });
        });
    }

    // A pivot {x, y, z} sees pincers {x, z} and {y, z}: one of the three is z.
    bool XYZWing(const CellSet& two)
    {
        return AnyCell(OpenCellsOf(3), [&](int p) {
            const CellSet near = Both(two, s_.peerSet[p]);
            return AnyCell(near, [&](int q) {
                if (cand_[q] & ~cand_[p]) return false;
                return AnyCell(near, [&](int r) {
                    if (r <= q || (cand_[r] & ~cand_[p])) return false;
                    const std::uint16_t z = cand_[q] & cand_[r];
                    if (CountDigits(z) != 1 || (cand_[q] | cand_[r]) != cand_[p]) return false;
                    if (!EliminateSeenByAll({p, q, r}, z)) return false;
                    Found(Technique::XYZWing, [&](Step& s) { Wing(s, p, q, r, z); });
                    return true;
                });
            });
        });
    }

    // A wing's pattern: the pivot's houses with each pincer, pivot first.
    void Wing(Step& s, int pivot, int q, int r, std::uint16_t z) const
    {
        s.houses = {HouseWith(pivot, q), HouseWith(pivot, r)};
        s.cells = {pivot, q, r};
        s.digits = z;
    }

    const TechniqueTables& s_;
    const HouseTable& t_;
    double maxRating_;
    bool skipIdle_;  // some subset or fish search is allowed: only they use the idle sets
    std::uint16_t cand_[kMaxCells];
    std::uint8_t value_[kMaxCells];
    int houseOpen_[kMaxHouses];  // unsolved cells per house, kept by Place
    int open_ = 0;
    int target_ = -1;
    bool outcomeOnly_ = false;
    // For QueuedSingles: open cells of each house still holding each digit, and what came down to one.
    std::uint8_t placesLeft_[kMaxHouses][kDigits];
    int hiddenQueue_[kMaxHouses * kDigits];
    int nakedQueue_[kMaxCells];
    int hiddenSize_ = 0;
    int nakedSize_ = 0;
    std::array<std::uint64_t, (kMaxHouses + 63) / 64> lockedDue_{};  // bases to look at for locked candidates
    std::uint16_t lockedDigits_[kMaxHouses];  // per base: the digits whose places changed since that look
    bool targetPlaced_ = false;
    bool broken_ = false;
    GradeResult result_;
    // Per subset technique the houses, per fish size (2, 3) the digits, searched in vain and unchanged since.
    std::array<HouseMask, 4> idleHouses_{};
    std::array<std::uint16_t, 2> idleDigits_{};
    // When a step is explained: the step, and the candidates its find removed so far.
    Step* explained_ = nullptr;
    std::vector<Elimination> removed_;
};

GradeResult GradeByTechniques(const TechniqueTables& tables, std::span<const std::uint8_t> givens, double maxRating)
{
    TechniqueRun run(tables, maxRating);
    return run.Run(givens);
}

bool PlacedByTechniques(const TechniqueTables& tables, const GivenCandidates& givens, int cell, double maxRating)
{
    TechniqueRun run(tables, maxRating);
    return run.RunToPlace(givens, cell);
}

bool ExplainFirstFind(const TechniqueTables& tables, const StepBoard& board,
                      const std::array<std::uint16_t, kMaxCells>& cand, Step& out)
{
    TechniqueRun run(tables, std::numeric_limits<double>::infinity());
    return run.Explain(board, cand, out);
}

}  // namespace puzzle
