// human_solver.cpp: the techniques, each looking for one pattern and applying its eliminations.
#include "solver/human_solver.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace puzzle {
namespace {

// The figures of one technique. TechniqueRating decides what a run may use and how hard a puzzle
// is; the score adds up over uses.
struct TechniqueInfo {
    const char* name;
    double rating;
    int score;
};

// Indexed by the numeric value of Technique, so the rows must stay in the order of that enum and a
// new technique needs its row at the matching place.
constexpr TechniqueInfo kInfo[kTechniqueCount] = {
    {"full house", 1.0, 4},       {"hidden single (box)", 1.2, 14}, {"hidden single (line)", 1.5, 16},
    {"naked single", 2.3, 25},    {"pointing", 2.6, 50},            {"claiming", 2.8, 50},
    {"naked pair", 3.0, 60},      {"x-wing", 3.2, 140},             {"hidden pair", 3.4, 70},
    {"naked triple", 3.6, 80},    {"swordfish", 3.8, 150},          {"hidden triple", 4.0, 100},
    {"xy-wing", 4.2, 160},        {"xyz-wing", 4.4, 180},
};

// Digit d is bit d - 1 of a candidate mask: Bit(1) is 0x001 and Bit(9) is 0x100.
constexpr std::uint16_t Bit(int d) { return static_cast<std::uint16_t>(1u << (d - 1)); }
// Needs a nonzero mask. With several bits set it gives the lowest digit.
inline int DigitOf(std::uint16_t bit) { return std::countr_zero(bit) + 1; }

}  // namespace

double TechniqueRating(Technique t) { return kInfo[static_cast<int>(t)].rating; }
int TechniqueScore(Technique t) { return kInfo[static_cast<int>(t)].score; }
const char* TechniqueName(Technique t) { return kInfo[static_cast<int>(t)].name; }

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

HumanSolver::HumanSolver(const HouseTable& table) : t_(table)
{
    // HumanRun keeps its board in arrays of kMaxCells and kMaxHouses entries, so a larger table
    // has to be refused before a run can index past them.
    if (table.cellCount > kMaxCells || static_cast<int>(table.houses.size()) > kMaxHouses)
        throw std::invalid_argument("house table too large");
    const int houses = static_cast<int>(table.houses.size());
    // linesOfCell_ holds house numbers, which CoverSearch compares with its base and cover lines.
    // Boxes are left out because the fish work on lines alone.
    linesOfCell_.assign(table.cellCount, {});
    for (int h = 0; h < houses; ++h) {
        if (table.houses[h].kind != HouseKind::Line) continue;
        lines_.push_back(h);
        for (int c : table.houses[h].cells) linesOfCell_[c].push_back(h);
    }
    // Peers as bit sets, one bit per cell, so that EliminateSeenByAll can intersect them a word at
    // a time.
    peerSet_.assign(table.cellCount, CellSet{});
    for (int c = 0; c < table.cellCount; ++c)
        for (int p : table.peersOfCell[c]) peerSet_[c][p / 64] |= 1ull << (p % 64);
    // A LineMask is read as two 64-bit words, which leaves room for 128 lines. The cube has 150 -
    // 54 = 96.
    if (lines_.size() > 128) throw std::invalid_argument("too many lines");
    // Lines get dense numbers 0, 1, 2... apart from their house numbers, so that they fit a
    // LineMask. lineIndex_ translates from house to line number and stays -1 for a box, which must
    // therefore not be passed to AddLine.
    lineIndex_.assign(houses, -1);
    lineMask_.assign(table.cellCount, LineMask{});
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        lineIndex_[lines_[i]] = i;
        for (int c : table.houses[lines_[i]].cells) lineMask_[c][i / 64] |= 1ull << (i % 64);
    }
    // The cells of each house as bits; Fish intersects them with the open cells of a digit, and
    // CoverSearch subtracts them from what is still uncovered.
    houseSet_.assign(houses, CellSet{});
    for (int h = 0; h < houses; ++h)
        for (int c : table.houses[h].cells) houseSet_[h][c / 64] |= 1ull << (c % 64);
}

// One solving run: the board and the techniques working on it.
class HumanRun {
public:
    // The board arrays hold nothing usable until Run or RunFrom fills them. The result and the
    // broken and target flags are not reset there, so one object serves one run.
    HumanRun(const HumanSolver& solver, double maxRating) : s_(solver), t_(solver.t_), maxRating_(maxRating) {}

    // The fish searches cost the most and find the least; when only the outcome counts, not which
    // technique found what, they are tried after every other technique.
    // Also, singles come from counts of each digit's places per house, kept as candidates go, instead
    // of from scans of the whole table.
    void OutcomeOnly() { outcomeOnly_ = true; }

    // Starts from candidates worked out already and runs until nothing applies or `target` is placed.
    void RunFrom(const GivenCandidates& g, int target)
    {
        const int n = t_.cellCount;
        // The objects themselves are compared, not their contents: cell and house numbers mean the
        // same only within one table.
        if (&g.t_ != &t_) throw std::invalid_argument("candidates of another house table");
        std::copy(g.cand_.begin(), g.cand_.end(), cand_);
        std::copy(g.value_.begin(), g.value_.end(), value_);
        std::copy(g.houseOpen_.begin(), g.houseOpen_.end(), houseOpen_);
        open_ = g.open_;
        target_ = target;
        // A target that is already given ends the run before its first step. A target outside the
        // grid never counts as placed, so the run goes on until it is stuck or done.
        if (target >= 0 && target < n && value_[target]) targetPlaced_ = true;
        // The counts are taken from cand_ and value_, so both must be copied in first; OutcomeOnly
        // has to be called before RunFrom for the same reason.
        if (outcomeOnly_) StartCounting();
        while (open_ > 0 && !broken_ && !targetPlaced_ && Step()) {
        }
    }

    // Solves from bare givens: they are placed one by one with Place, then Step repeats until the
    // grid is full, contradictory or stuck. The returned grid holds 0 where a cell stayed open.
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
            // An earlier given has already taken its digit from its peers, so a clash shows up
            // here: with a 5 in a row, a second 5 in that row is no longer a candidate of its
            // cell.
            if (givens[c] > kDigits || !(cand_[c] & Bit(givens[c])))
                broken_ = true;
            else
                Place(c, givens[c]);
        }
        while (open_ > 0 && !broken_ && Step()) {
        }
        // A full grid alone is not enough, as the last placement can itself reveal a
        // contradiction.
        result_.solved = open_ == 0 && !broken_;
        result_.contradiction = broken_;
        result_.grid.assign(value_, value_ + n);
        return result_;
    }

    bool targetPlaced() const { return targetPlaced_; }

private:
    using CellSet = HumanSolver::CellSet;

    // The ceiling is inclusive: with maxRating 3.0 naked pairs are used and x-wings are not.
    bool Allowed(Technique t) const { return TechniqueRating(t) <= maxRating_; }

    // `times` lets a pass that placed several digits count each of them: three naked singles add 3
    // * 25 = 75 to the score. The strict comparison keeps the first technique to reach the top
    // rating as hardest.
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

    // The easiest technique that finds something is applied; the loop then starts again from the top.
    bool Step()
    {
        // Returns true when something was placed or removed, which makes the caller start over;
        // false means that no permitted technique found anything. In outcome mode the queued
        // versions of the singles and locked candidates stand in for the scans.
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
        if (Allowed(Technique::XYWing) && XYWing()) return true;
        if (Allowed(Technique::XYZWing) && XYZWing()) return true;
        if (outcomeOnly_ && Allowed(Technique::XWing) && Fish(2, Technique::XWing)) return true;
        if (outcomeOnly_ && Allowed(Technique::Swordfish) && Fish(3, Technique::Swordfish)) return true;
        return false;
    }

    // Puts d in an open cell and takes it from the peers, keeping open_, houseOpen_ and the
    // outcome counts in step. Digits of the run are written here alone, so the counters can be
    // relied on elsewhere.
    void Place(int cell, int d)
    {
        const std::uint16_t bit = Bit(d);
        // Must precede the change to cand_: the cell stops offering all its old candidates to its
        // houses, not just d.
        if (outcomeOnly_) Uncount(cell, cand_[cell]);
        value_[cell] = static_cast<std::uint8_t>(d);
        cand_[cell] = bit;
        --open_;
        if (cell == target_) targetPlaced_ = true;
        for (int h : t_.housesOfCell[cell]) --houseOpen_[h];
        for (int p : t_.peersOfCell[cell]) {
            // A placed cell keeps its own digit as its mask, so this one test finds both an open
            // peer that loses d and a placed peer that already holds it, which is a contradiction.
            if (!(cand_[p] & bit)) continue;
            if (value_[p]) {
                broken_ = true;
                continue;
            }
            cand_[p] &= static_cast<std::uint16_t>(~bit);
            if (cand_[p] == 0) broken_ = true;
            // Called after the removal, because Lost looks at what the peer has left.
            if (outcomeOnly_) Lost(p, bit);
        }
    }

    // Counting for QueuedSingles: `cell` no longer offers the digits of `mask` to its houses.
    void Uncount(int cell, std::uint16_t mask)
    {
        // Also marks the cell's houses as due for locked candidates, since a digit leaving a cell
        // may confine it to an overlap.
        for (int h : t_.housesOfCell[cell]) {
            lockedDue_[h / 64] |= 1ull << (h % 64);
            for (std::uint16_t m = mask; m; m &= m - 1) {
                const int d = std::countr_zero(m);
                // Counts only fall during a run, so a house and digit pass through 1 at most once
                // and the queue, sized for each such pair, cannot overflow. House 12 with digit 4
                // (bit 3) is stored as 12 * 9 + 3 = 111.
                if (--placesLeft_[h][d] == 1) hiddenQueue_[hiddenSize_++] = h * kDigits + d;
            }
        }
    }
    // The open `cell` lost the digits of `mask`.
    void Lost(int cell, std::uint16_t mask)
    {
        Uncount(cell, mask);
        // Likewise a cell comes down to one candidate at most once, so nakedQueue_ needs no more
        // than one entry per cell.
        if (OneDigit(cand_[cell])) nakedQueue_[nakedSize_++] = cell;
    }

    void StartCounting()
    {
        hiddenSize_ = nakedSize_ = 0;
        // Each house is due at the start. The bits above the last house are set too, and the
        // reader has to stop at them.
        lockedDue_.fill(~0ull);
        const int houses = static_cast<int>(t_.houses.size());
        for (int h = 0; h < houses; ++h) {
            std::uint8_t* left = placesLeft_[h];
            std::fill(left, left + kDigits, 0);
            for (int c : t_.houses[h].cells)
                if (!value_[c])
                    for (std::uint16_t m = cand_[c]; m; m &= m - 1) ++left[std::countr_zero(m)];
            // What is already single must be queued here, because Uncount reports only a count
            // that drops to 1 later.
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
        // Place feeds both queues while this loop empties them, so one call follows a whole chain
        // of singles. Hidden ones go first, and the newest entry is taken before older ones.
        while (!broken_ && !targetPlaced_) {
            if (hiddenSize_ > 0) {
                const int item = hiddenQueue_[--hiddenSize_];
                const int h = item / kDigits, d = item % kDigits;
                // The entry may be stale: the digit can have been placed in this house, or lost
                // its last place, since it was queued.
                if (placesLeft_[h][d] != 1) continue;
                const std::uint16_t bit = static_cast<std::uint16_t>(1u << d);
                for (int c : t_.houses[h].cells)
                    if (!value_[c] && (cand_[c] & bit)) {
                        // The queue counts digits from 0, Place from 1.
                        Place(c, d + 1);
                        placed = true;
                        break;
                    }
            } else if (naked && nakedSize_ > 0) {
                const int c = nakedQueue_[--nakedSize_];
                // The cell may have been filled through a hidden single, or have lost its last
                // candidate, after it was queued.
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
        // Placed cells are left alone, so callers can pass whole houses. The result drives the
        // loop: reporting true without a removal would repeat the same step forever.
        if (value_[cell] || !(cand_[cell] & mask)) return false;
        const std::uint16_t lost = cand_[cell] & mask;
        cand_[cell] &= static_cast<std::uint16_t>(~mask);
        if (cand_[cell] == 0) broken_ = true;
        // Only the digits really removed are passed on; counting one the cell never had would make
        // placesLeft_ too low.
        if (outcomeOnly_) Lost(cell, lost);
        return true;
    }

    // Fills houses with a single open cell. Place lowers houseOpen_ at once, so a house that comes
    // down to one open cell can still be filled in this pass if it lies further on.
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
            // Eight different placed digits leave the last cell just one; anything else means the
            // houses around it cannot all be completed.
            if (!OneDigit(cand_[open])) {
                broken_ = true;
                return false;
            }
            Place(open, DigitOf(cand_[open]));
            ++placed;
        }
        if (placed) Record(Technique::FullHouse, placed);
        return placed > 0;
    }

    // Finds digits with one place left in a house of the given kind, collecting the house's
    // candidates in two masks rather than scanning it once per digit.
    bool HiddenSingles(HouseKind kind, Technique t)
    {
        if (!Allowed(t)) return false;
        int placed = 0;
        for (const House& h : t_.houses) {
            if (h.kind != kind) continue;
            std::uint16_t once = 0, twice = 0, solved = 0;
            for (int c : h.cells) {
                if (value_[c]) {
                    solved |= cand_[c];
                    continue;
                }
                // `twice` must be updated before `once`. Cells offering {1,2}, {2,3} and {3} give
                // once = {1,2,3} and twice = {2,3}, so 1 is the single.
                twice |= once & cand_[c];
                once |= cand_[c];
            }
            // A digit neither placed nor possible anywhere in the house makes the puzzle
            // unsolvable.
            if ((once | solved) != kAllDigits) {
                broken_ = true;
                return false;
            }
            // Clearing the lowest bit each round walks through the singles. The mask was taken
            // before placing, so the cell is tested again below: if two digits have the same only
            // cell, the first fills it and the second finds no open cell.
            for (std::uint16_t single = static_cast<std::uint16_t>(once & ~twice & ~solved); single;
                 single &= single - 1) {
                const std::uint16_t bit = single & static_cast<std::uint16_t>(-single);
                for (int c : h.cells) {
                    if (!value_[c] && (cand_[c] & bit)) {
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

    // A peer reduced to one candidate by a placement is taken in this same pass if its number is
    // higher; a lower one waits for the next.
    bool NakedSingles()
    {
        int placed = 0;
        for (int c = 0; c < t_.cellCount; ++c) {
            if (value_[c] || !OneDigit(cand_[c])) continue;
            Place(c, DigitOf(cand_[c]));
            ++placed;
        }
        if (placed) Record(Technique::NakedSingle, placed);
        return placed > 0;
    }

    // Slots (0..8) of house h where digit bit is still a candidate of an unsolved cell.
    std::uint16_t Slots(const House& h, std::uint16_t bit) const
    {
        // Leaving out placed cells means a digit already placed in the house yields 0, which
        // HiddenSubset then ignores.
        std::uint16_t m = 0;
        for (int j = 0; j < kDigits; ++j)
            if (!value_[h.cells[j]] && (cand_[h.cells[j]] & bit)) m |= static_cast<std::uint16_t>(1u << j);
        return m;
    }

    // Pointing and claiming with every house as base whose candidates changed since it was last
    // looked at; one look at the base's open cells serves all its overlaps, since what they remove
    // lies outside it.
    bool LockedCandidatesOfChangedHouses()
    {
        const bool pointing = Allowed(Technique::Pointing), claiming = Allowed(Technique::Claiming);
        if (!pointing && !claiming) return false;
        bool found = false;
        for (int w = 0; w < static_cast<int>(lockedDue_.size()); ++w) {
            while (lockedDue_[w]) {
                const int h = w * 64 + std::countr_zero(lockedDue_[w]);
                // The bit is cleared before the house is examined, so a later change to it can
                // mark it again. Houses marked in a word already passed wait for the next call,
                // which follows because found makes Step return true.
                lockedDue_[w] &= lockedDue_[w] - 1;
                // Bits come out lowest first, so once one lies past the last house the rest of the
                // word does too.
                if (h >= static_cast<int>(t_.houses.size())) break;
                const House& base = t_.houses[h];
                if (!(base.kind == HouseKind::Box ? pointing : claiming)) continue;
                std::uint16_t open[kDigits];
                for (int j = 0; j < kDigits; ++j) open[j] = value_[base.cells[j]] ? 0 : cand_[base.cells[j]];
                for (int i : t_.overlapsOfBase[h]) {
                    const Overlap& o = t_.overlaps[i];
                    std::uint16_t inside = 0, outside = 0;
                    // Splits the base's open candidates into those in the shared slots and those
                    // in its other slots.
                    for (int j = 0; j < kDigits; ++j) ((o.sharedSlots >> j) & 1 ? inside : outside) |= open[j];
                    // With {3,5} inside and {5,8} outside, 0x14 & ~0x90 leaves 0x04: digit 3 must
                    // stand in the shared cells, so the other house loses it elsewhere.
                    const std::uint16_t confined = static_cast<std::uint16_t>(inside & ~outside);
                    if (!confined) continue;
                    for (int c : o.otherOnly) found |= Eliminate(c, confined);
                }
            }
        }
        return found;
    }

    // Each of these returns at its first find, so that the next step starts again from the easiest
    // technique; when only the outcome counts, it sweeps on and applies every find of the pass.
    bool LockedCandidates(bool pointing)
    {
        // Pointing takes boxes as base and claiming takes lines; the logic is the same, and each
        // pass skips the overlaps of the other kind.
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
            // Digits are handled one at a time here because each one that removes something is
            // recorded as a use of its own.
            for (std::uint16_t confined = static_cast<std::uint16_t>(inside & ~outside); confined;
                 confined &= confined - 1) {
                const std::uint16_t bit = confined & static_cast<std::uint16_t>(-confined);
                bool any = false;
                for (int c : o.otherOnly) any |= Eliminate(c, bit);
                if (any) {
                    Record(pointing ? Technique::Pointing : Technique::Claiming);
                    if (!outcomeOnly_) return true;
                    found = true;
                }
            }
        }
        return found;
    }

    // Looks for k cells of a house that hold only k digits between them; those digits then leave
    // the house's other cells. k is 2 or 3, and the loops are written for just these sizes.
    bool NakedSubset(int k, Technique t)
    {
        bool found = false;
        for (const House& h : t_.houses) {
            int cells[kDigits], n = 0;
            // A cell with more than k candidates cannot belong to the subset, while a smaller one
            // can: {1,2}, {2,3} and {1,3} form a triple without any cell holding three digits.
            for (int c : h.cells)
                if (!value_[c] && CountDigits(cand_[c]) <= k) cells[n++] = c;
            if (n < k) continue;
            auto apply = [&](std::uint16_t digits, const int* chosen) {
                bool any = false;
                // Only a subset that removes something counts as a find; otherwise the same pair
                // would be found again at each step.
                for (int c : h.cells)
                    if (std::find(chosen, chosen + k, c) == chosen + k) any |= Eliminate(c, digits);
                return any;
            };
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b) {
                    const std::uint16_t ab = cand_[cells[a]] | cand_[cells[b]];
                    if (k == 2) {
                        const int chosen[2] = {cells[a], cells[b]};
                        if (CountDigits(ab) == 2 && apply(ab, chosen)) {
                            Record(t);
                            if (!outcomeOnly_) return true;
                            found = true;
                        }
                        continue;
                    }
                    // A third cell can only widen the union, so a pair already holding four digits
                    // is dropped.
                    if (CountDigits(ab) > 3) continue;
                    for (int c = b + 1; c < n; ++c) {
                        const std::uint16_t abc = ab | cand_[cells[c]];
                        const int chosen[3] = {cells[a], cells[b], cells[c]};
                        if (CountDigits(abc) == 3 && apply(abc, chosen)) {
                            Record(t);
                            if (!outcomeOnly_) return true;
                            found = true;
                        }
                    }
                }
            }
        }
        return found;
    }

    // The counterpart of NakedSubset with cells and digits exchanged: k digits with only k slots
    // between them claim those cells, which lose their other candidates.
    bool HiddenSubset(int k, Technique t)
    {
        bool found = false;
        for (const House& h : t_.houses) {
            std::uint16_t slots[kDigits];
            int digits[kDigits], n = 0;
            for (int d = 1; d <= kDigits; ++d) {
                const std::uint16_t m = Slots(h, Bit(d));
                const int count = CountDigits(m);
                // One slot is a hidden single and none is a placed digit, so neither belongs in a
                // pair or triple.
                if (count >= 2 && count <= k) {
                    digits[n] = d;
                    slots[n++] = m;
                }
            }
            if (n < k) continue;
            auto apply = [&](std::uint16_t where, std::uint16_t keep) {
                bool any = false;
                for (int j = 0; j < kDigits; ++j)
                    if (where & (1u << j)) any |= Eliminate(h.cells[j], static_cast<std::uint16_t>(~keep & kAllDigits));
                return any;
            };
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b) {
                    // The slots were read before any removal in this house. While the sweep goes
                    // on they may list places since lost, but not miss one, so a union of k slots
                    // still proves the subset.
                    const std::uint16_t ab = slots[a] | slots[b];
                    const std::uint16_t dab = Bit(digits[a]) | Bit(digits[b]);
                    if (k == 2) {
                        if (CountDigits(ab) == 2 && apply(ab, dab)) {
                            Record(t);
                            if (!outcomeOnly_) return true;
                            found = true;
                        }
                        continue;
                    }
                    if (CountDigits(ab) > 3) continue;
                    for (int c = b + 1; c < n; ++c) {
                        const std::uint16_t abc = ab | slots[c];
                        if (CountDigits(abc) == 3 && apply(abc, dab | Bit(digits[c]))) {
                            Record(t);
                            if (!outcomeOnly_) return true;
                            found = true;
                        }
                    }
                }
            }
        }
        return found;
    }

    static bool Disjoint(const CellSet& a, const CellSet& b)
    {
        for (int w = 0; w < HumanSolver::kWords; ++w)
            if (a[w] & b[w]) return false;
        return true;
    }
    static bool Has(const CellSet& s, int c) { return (s[c / 64] >> (c % 64)) & 1; }

    // Basic fish on lines: k base lines whose candidates of one digit are disjoint and lie in k other
    // lines; those cover lines lose the digit everywhere else.
    bool Fish(int k, Technique t)
    {
        // The arrays hold, for one digit, the lines with 2 to k places: house number, cell set,
        // cell list and size. Rows and columns go into one list, so base lines may run in either
        // direction.
        const int lineCount = static_cast<int>(s_.lines_.size());
        int bases[kMaxHouses];
        CellSet sets[kMaxHouses];
        int cellsOf[kMaxHouses][3];
        int sizeOf[kMaxHouses];
        for (int d = 1; d <= kDigits; ++d) {
            const std::uint16_t bit = Bit(d);
            // The open cells holding the digit, then each line's share of them.
            CellSet open{};
            for (int c = 0; c < t_.cellCount; ++c)
                if (!value_[c] && (cand_[c] & bit)) open[c / 64] |= 1ull << (c % 64);
            int n = 0;
            for (int i = 0; i < lineCount; ++i) {
                const CellSet& line = s_.houseSet_[s_.lines_[i]];
                CellSet set;
                int count = 0;
                // Counting stops at k + 1, leaving the later words of set unfilled. That is
                // harmless because such a line is not kept; for one that is, each word has been
                // written.
                for (int w = 0; w < HumanSolver::kWords && count <= k; ++w) {
                    set[w] = open[w] & line[w];
                    for (std::uint64_t m = set[w]; m && count <= k; m &= m - 1, ++count)
                        if (count < k) cellsOf[n][count] = w * 64 + std::countr_zero(m);
                }
                if (count >= 2 && count <= k) {
                    bases[n] = s_.lines_[i];
                    sizeOf[n] = count;
                    sets[n++] = set;
                }
            }
            int chosen[3];
            int cells[9];
            for (int a = 0; a < n; ++a) {
                chosen[0] = bases[a];
                for (int b = a + 1; b < n; ++b) {
                    // Each base line must need a digit of its own. If two lines cross in a cell
                    // holding the candidate, that one cell could serve both, and the count of k
                    // digits fails.
                    if (!Disjoint(sets[a], sets[b])) continue;
                    chosen[1] = bases[b];
                    // Fail fast: no lines to cover the base cells, no fish (the cover search below
                    // also picks which covers remove something, in its own order).
                    int nc = 0;
                    for (int i = 0; i < sizeOf[a]; ++i) cells[nc++] = cellsOf[a][i];
                    for (int i = 0; i < sizeOf[b]; ++i) cells[nc++] = cellsOf[b][i];
                    // A base line may not be its own cover, so the base lines are ruled out before
                    // the test.
                    LineMask excluded{};
                    AddLine(excluded, bases[a]);
                    AddLine(excluded, bases[b]);
                    // More base cells never need fewer cover lines: for a swordfish, this prunes
                    // the pairs that three lines miss.
                    if (!CoverExists(cells, nc, excluded, k)) continue;
                    CellSet u2;
                    for (int w = 0; w < HumanSolver::kWords; ++w) u2[w] = sets[a][w] | sets[b][w];
                    if (k == 2) {
                        // Two base lines need two of the digit and two cover lines can hold no
                        // more, so those in the base cells use them up. With 5 only in columns 2
                        // and 6 of rows 1 and 4, both columns lose 5 in their other rows.
                        if (TryCovers(u2, chosen, 2, bit)) {
                            Record(t);
                            return true;
                        }
                        continue;
                    }
                    for (int c = b + 1; c < n; ++c) {
                        if (!Disjoint(u2, sets[c])) continue;
                        // Starting at nc keeps the pair's cells at the front, so each third line
                        // overwrites just the previous one's; three lines of at most three cells
                        // fit the nine entries.
                        int nc3 = nc;
                        for (int i = 0; i < sizeOf[c]; ++i) cells[nc3++] = cellsOf[c][i];
                        LineMask excluded3 = excluded;
                        AddLine(excluded3, bases[c]);
                        if (!CoverExists(cells, nc3, excluded3, 3)) continue;
                        chosen[2] = bases[c];
                        CellSet u3;
                        for (int w = 0; w < HumanSolver::kWords; ++w) u3[w] = u2[w] | sets[c][w];
                        if (TryCovers(u3, chosen, 3, bit)) {
                            Record(t);
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    using LineMask = HumanSolver::LineMask;
    // `house` must be a line; a box has index -1.
    void AddLine(LineMask& mask, int house) const
    {
        const int i = s_.lineIndex_[house];
        mask[i / 64] |= 1ull << (i % 64);
    }

    // Whether `budget` lines outside `excluded` hold all `n` cells (at most nine), by each cell's lines.
    bool CoverExists(const int* cells, int n, const LineMask& excluded, int budget) const
    {
        if (n == 0) return true;
        if (budget == 0) return false;
        // Some cover must run through the first cell, so trying its lines alone is enough. Each
        // try drops the cells that line holds and covers the rest with one line fewer, so the
        // depth stays within budget.
        const LineMask& first = s_.lineMask_[cells[0]];
        for (int w = 0; w < 2; ++w) {
            for (std::uint64_t m = first[w] & ~excluded[w]; m; m &= m - 1) {
                const int line = w * 64 + std::countr_zero(m);
                int rest[9], r = 0;
                for (int i = 1; i < n; ++i)
                    if (!((s_.lineMask_[cells[i]][line / 64] >> (line % 64)) & 1)) rest[r++] = cells[i];
                if (CoverExists(rest, r, excluded, budget - 1)) return true;
            }
        }
        return false;
    }

    bool TryCovers(const CellSet& base, const int* bases, int k, std::uint16_t bit)
    {
        int covers[3];
        // `base` stays whole to tell which cells to spare, while `left` starts equal to it and
        // shrinks as covers are chosen.
        return CoverSearch(base, base, bases, k, covers, 0, bit);
    }

    bool CoverSearch(const CellSet& base, const CellSet& left, const int* bases, int k, int* covers, int used,
                     std::uint16_t bit)
    {
        // Finds the lowest base cell not yet covered; the next cover has to pass through it.
        int first = -1;
        for (int w = 0; w < HumanSolver::kWords && first < 0; ++w)
            if (left[w]) first = w * 64 + std::countr_zero(left[w]);
        if (first < 0) {
            bool any = false;
            for (int i = 0; i < used; ++i)
                for (int c : t_.houses[covers[i]].cells)
                    if (!Has(base, c)) any |= Eliminate(c, bit);
            // A complete cover that removes nothing returns false, which sends the search on to
            // another choice of lines.
            return any;
        }
        // Tested after the full cover above, so that k lines holding all the cells are accepted
        // before the limit applies.
        if (used == k) return false;
        for (int line : s_.linesOfCell_[first]) {
            if (std::find(bases, bases + k, line) != bases + k) continue;
            if (std::find(covers, covers + used, line) != covers + used) continue;
            CellSet rest;
            for (int w = 0; w < HumanSolver::kWords; ++w) rest[w] = left[w] & ~s_.houseSet_[line][w];
            covers[used] = line;
            if (CoverSearch(base, rest, bases, k, covers, used + 1, bit)) return true;
        }
        return false;
    }

    // Removes `bit` from every unsolved cell that sees all of the given cells.
    bool EliminateSeenByAll(std::initializer_list<int> cells, std::uint16_t bit)
    {
        bool any = false;
        for (int w = 0; w < HumanSolver::kWords; ++w) {
            std::uint64_t m = ~0ull;
            // A cell is not its own peer, so the given cells drop out of the intersection
            // themselves. The list must not be empty, or the mask would keep bits past the last
            // cell.
            for (int c : cells) m &= s_.peerSet_[c][w];
            for (; m; m &= m - 1) any |= Eliminate(w * 64 + std::countr_zero(m), bit);
        }
        return any;
    }

    // Finds a pivot p with two candidates and two of its peers, q and r, that each share a
    // different one of them and have a third digit z in common. Whichever digit p takes, q or r
    // becomes z, so a cell seeing both cannot be z.
    bool XYWing()
    {
        for (int p = 0; p < t_.cellCount; ++p) {
            if (value_[p] || CountDigits(cand_[p]) != 2) continue;
            const auto& peers = t_.peersOfCell[p];
            for (int q : peers) {
                if (value_[q] || CountDigits(cand_[q]) != 2) continue;
                const std::uint16_t shared = cand_[p] & cand_[q];
                // Two common digits would be a naked pair and none gives no link to the pivot.
                if (CountDigits(shared) != 1) continue;
                const std::uint16_t z = cand_[q] & static_cast<std::uint16_t>(~shared);
                // For p = {1,2} and q = {1,5}, shared is {1}, z is {5} and want is {2,5}. The
                // exact match on want also fixes that r has two candidates.
                const std::uint16_t want = static_cast<std::uint16_t>((cand_[p] & ~shared) | z);
                for (int r : peers) {
                    if (r == q || value_[r] || cand_[r] != want) continue;
                    if (EliminateSeenByAll({q, r}, z)) {
                        Record(Technique::XYWing);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Like XYWing, but the pivot holds z as well: p = {1,2,5}, q = {1,5}, r = {2,5} gives z = 5.
    // One of the three must then be z.
    bool XYZWing()
    {
        for (int p = 0; p < t_.cellCount; ++p) {
            if (value_[p] || CountDigits(cand_[p]) != 3) continue;
            const auto& peers = t_.peersOfCell[p];
            for (int q : peers) {
                if (value_[q] || CountDigits(cand_[q]) != 2 || (cand_[q] & ~cand_[p])) continue;
                for (int r : peers) {
                    // q and r play the same part, so taking r above q tries each pair once.
                    if (r <= q || value_[r] || CountDigits(cand_[r]) != 2 || (cand_[r] & ~cand_[p])) continue;
                    const std::uint16_t z = cand_[q] & cand_[r];
                    if (CountDigits(z) != 1 || (cand_[q] | cand_[r]) != cand_[p]) continue;
                    // p is in the list because it may itself be z, so a cell has to see all three
                    // to lose it.
                    if (EliminateSeenByAll({p, q, r}, z)) {
                        Record(Technique::XYZWing);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Both are references, so the solver and its table must outlive the run.
    const HumanSolver& s_;
    const HouseTable& t_;
    double maxRating_;
    // Bit d - 1 stands for digit d. A placed cell keeps just its own digit's bit, on which the
    // clash test in Place depends.
    std::uint16_t cand_[kMaxCells];
    // The placed digit, or 0 while the cell is open.
    std::uint8_t value_[kMaxCells];
    int houseOpen_[kMaxHouses];  // unsolved cells per house, kept by Place
    // Unsolved cells in the whole grid; the run ends when it reaches 0.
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
    bool targetPlaced_ = false;
    // Set on a contradiction and not cleared again; the solving loops stop on it.
    bool broken_ = false;
    GradeResult result_;
};

GradeResult HumanSolver::Solve(std::span<const std::uint8_t> givens, double maxRating) const
{
    // The working state lives in this local object, so a call leaves the solver unchanged.
    HumanRun run(*this, maxRating);
    return run.Run(givens);
}

bool HumanSolver::Places(const GivenCandidates& givens, int cell, double maxRating) const
{
    // Most early removals leave a single at once: the cell's one candidate, or a digit with no other
    // place in one of its houses. Hidden singles are always allowed; naked ones from their rating.
    if (givens.value_[cell]) return true;
    // Answers whether the techniques up to maxRating would fill the cell, trying the two cheap
    // tests before a full run.
    const std::uint16_t mine = givens.cand_[cell];
    if (OneDigit(mine) && TechniqueRating(Technique::NakedSingle) <= maxRating) return true;
    for (int h : t_.housesOfCell[cell]) {
        std::uint16_t others = 0;
        for (int c : t_.houses[h].cells)
            if (c != cell && !givens.value_[c]) others |= givens.cand_[c];
        // With {3,8} here and {1,3,4} in the other open cells of the house, 8 is left over and has
        // no place but this one.
        if (mine & ~others) return true;
    }
    // RunFrom works on its own copy, so the same candidates can serve for further questions.
    HumanRun run(*this, maxRating);
    run.OutcomeOnly();
    run.RunFrom(givens, cell);
    return run.targetPlaced();
}

GivenCandidates::GivenCandidates(const HouseTable& table, std::span<const std::uint8_t> givens)
    : t_(table), cand_(table.cellCount, kAllDigits), value_(table.cellCount, 0), houseOpen_(table.houses.size(), kDigits),
      open_(table.cellCount)
{
    if (static_cast<int>(givens.size()) != table.cellCount) throw std::invalid_argument("grid size does not match");
    // Starts from an empty grid and adds the givens one by one, so Restore's check also rejects a
    // digit above 9.
    for (int c = 0; c < table.cellCount; ++c)
        if (givens[c] != 0) Restore(c, givens[c]);
}

// Makes an open cell a given and takes its digit from the open peers. The check comes before any
// change, so a throw leaves the candidates as they were.
void GivenCandidates::Restore(int cell, int d)
{
    if (d < 1 || d > kDigits || value_[cell]) throw std::invalid_argument("cell already given or digit out of range");
    const std::uint16_t bit = Bit(d);
    value_[cell] = static_cast<std::uint8_t>(d);
    cand_[cell] = bit;
    --open_;
    for (int h : t_.housesOfCell[cell]) --houseOpen_[h];
    for (int p : t_.peersOfCell[cell])
        if (!value_[p]) cand_[p] &= static_cast<std::uint16_t>(~bit);
}

// Undoes a Restore in place instead of rebuilding the grid. This works because these candidates
// depend on the givens alone; removals by techniques would be lost. An open cell is left as it is.
void GivenCandidates::Remove(int cell)
{
    const int d = value_[cell];
    if (d == 0) return;
    // Must be cleared before the search below: the cell is a peer of its own peers, so its old
    // digit would otherwise count as another given d and no peer would get d back.
    value_[cell] = 0;
    ++open_;
    for (int h : t_.housesOfCell[cell]) ++houseOpen_[h];
    // The cell takes every digit no given peer holds; each open peer gets d back unless another given
    // it sees holds d too.
    std::uint16_t taken = 0;
    for (int p : t_.peersOfCell[cell]) taken |= value_[p] ? Bit(value_[p]) : 0;
    cand_[cell] = static_cast<std::uint16_t>(kAllDigits & ~taken);
    const std::uint16_t bit = Bit(d);
    for (int p : t_.peersOfCell[cell]) {
        if (value_[p] || (cand_[p] & bit)) continue;
        bool seen = false;
        // If a 5 is removed and an open peer still sees a 5 in another of its houses, that peer
        // stays without 5.
        for (int q : t_.peersOfCell[p])
            if (value_[q] == d) {
                seen = true;
                break;
            }
        if (!seen) cand_[p] |= bit;
    }
}

}  // namespace puzzle
