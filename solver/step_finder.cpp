// step_finder.cpp: each technique looks for its first instance on the board and reports it whole; the
// finder tries them from the simplest up and stops at the first that changes something.
#include "solver/step_finder.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <map>
#include <memory>

namespace puzzle {
namespace {

using CellBits = std::bitset<kMaxCells>;

// Works out the next logical step on a partly filled board and writes such a step back. FindStep
// builds a Finder, which fixes the candidates once; Run then checks the board for contradictions
// and calls the techniques in turn, each returning true only after filling the Step it was handed.
// Sets of digits are bit masks with digit d at bit d - 1, and a set of house slots is a mask of
// the same kind. A technique counts only if it places a digit or records an elimination. ApplyStep
// stores removals as marks, and Candidates reads those marks back on the next search, which is
// what carries progress from one step to the next.
inline int DigitOfBit(std::uint16_t bit) { return std::countr_zero(bit) + 1; }

// What the techniques need of a table beyond its houses, built once per table.
struct TableExtras {
    std::vector<int> lines;
    std::vector<std::vector<int>> linesOfCell;
    std::vector<CellBits> peers;
};

// The cache is keyed by the table's address, so a table has to keep its address and its contents
// for as long as searches use it. Entries are not erased, which lets each Finder hold the returned
// reference.
const TableExtras& ExtrasOf(const HouseTable& table)
{
    static std::map<const HouseTable*, std::unique_ptr<TableExtras>> cache;
    // Indexing inserts a null pointer for a table not met before, so null means the extras still
    // have to be built.
    auto& slot = cache[&table];
    if (slot) return *slot;
    slot = std::make_unique<TableExtras>();
    slot->linesOfCell.assign(table.cellCount, {});
    for (int h = 0; h < static_cast<int>(table.houses.size()); ++h) {
        if (table.houses[h].kind != HouseKind::Line) continue;
        slot->lines.push_back(h);
        for (int c : table.houses[h].cells) slot->linesOfCell[c].push_back(h);
    }
    slot->peers.assign(table.cellCount, CellBits{});
    // Peers become bit sets so that RemoveSeenByAll can intersect those of several cells with a
    // plain AND.
    for (int c = 0; c < table.cellCount; ++c)
        for (int p : table.peersOfCell[c]) slot->peers[c].set(p);
    return *slot;
}

class Finder {
public:
    // The finder keeps references to table and board, so both must outlive it; the candidates are
    // its own copy.
    Finder(const HouseTable& table, const StepBoard& board)
        : t_(table), x_(ExtrasOf(table)), b_(board), cand_(Candidates(table, board))
    {
    }

    // Contradictions are ruled out before any technique runs, and the techniques lean on that:
    // FullHouse, for one, takes the digits missing from a house to be a single digit. Broken also
    // comes ahead of Complete, so a full board with a repeated digit is Broken.
    StepSearch Run()
    {
        StepSearch out;
        bool anyOpen = false;
        for (int c = 0; c < t_.cellCount; ++c) {
            if (b_.value[c]) continue;
            anyOpen = true;
            if (cand_[c] == 0) return {StepOutcome::Broken, {}};
        }
        for (const House& h : t_.houses) {
            std::uint16_t placed = 0, possible = 0;
            for (int c : h.cells) {
                if (b_.value[c]) {
                    const std::uint16_t bit = DigitBit(b_.value[c]);
                    if (placed & bit) return {StepOutcome::Broken, {}};
                    placed |= bit;
                } else {
                    possible |= cand_[c];
                }
            }
            // A digit that is neither placed in the house nor a candidate of its open cells has
            // nowhere to go. With 1 to 7 placed and two open cells that both allow only 8, the
            // union lacks 9 and the board is Broken, though each cell alone still has a candidate.
            if ((placed | possible) != kAllDigits) return {StepOutcome::Broken, {}};
        }
        if (!anyOpen) return {StepOutcome::Complete, {}};
        out.outcome = StepOutcome::Found;
        // Short-circuiting makes this order the order of difficulty; it follows StepTechnique,
        // with boxes tried before lines for hidden singles. Later techniques also profit from
        // earlier ones having failed, so moving a call changes which step is reported.
        if (FullHouse(out.step) || HiddenSingle(HouseKind::Box, out.step) || HiddenSingle(HouseKind::Line, out.step) ||
            NakedSingle(out.step) || Locked(true, out.step) || Locked(false, out.step) || NakedSubset(2, out.step) ||
            Fish(2, out.step) || HiddenSubset(2, out.step) || NakedSubset(3, out.step) || Fish(3, out.step) ||
            HiddenSubset(3, out.step) || XYWing(out.step) || XYZWing(out.step)) {
            // Filled here once for all techniques, parallel to cells, with the candidates as they
            // stood before the step.
            for (int c : out.step.cells) out.step.cellDigits.push_back(cand_[c]);
            return out;
        }
        return {StepOutcome::Stuck, {}};
    }

private:
    bool Open(int c) const { return b_.value[c] == 0; }

    // Slots (0..8) of house h where the digit is still a candidate of an open cell.
    std::uint16_t Slots(const House& h, std::uint16_t bit) const
    {
        std::uint16_t m = 0;
        for (int j = 0; j < kDigits; ++j)
            if (Open(h.cells[j]) && (cand_[h.cells[j]] & bit)) m |= static_cast<std::uint16_t>(1u << j);
        return m;
    }

    // The removal of `digits` from `cell`, when it has any of them.
    void Remove(Step& s, int cell, std::uint16_t digits) const
    {
        // A placed cell carries its own digit in cand_, so without the Open test that digit could
        // be listed as a removal.
        if (!Open(cell) || !(cand_[cell] & digits)) return;
        // Only digits the cell really has are recorded. The techniques rely on this: an empty
        // elimination list tells them that a pattern changes nothing and the search must go on.
        s.eliminations.push_back({cell, static_cast<std::uint16_t>(cand_[cell] & digits)});
    }

    // Gives the first house in a's list that also holds b, or -1 when they share none. The wings
    // call it with a pivot and one of its peers to name the houses to look at.
    int HouseWith(int a, int b) const
    {
        for (int h : t_.housesOfCell[a]) {
            const auto& cells = t_.houses[h].cells;
            if (std::find(cells.begin(), cells.end(), b) != cells.end()) return h;
        }
        return -1;
    }

    // Looks for a house with exactly one open cell and takes the digit its placed cells leave
    // over. With 1 to 4 and 6 to 9 placed, only bit 4 remains, which DigitOfBit turns into 5.
    bool FullHouse(Step& s) const
    {
        for (int h = 0; h < static_cast<int>(t_.houses.size()); ++h) {
            int open = -1, count = 0;
            std::uint16_t placed = 0;
            for (int c : t_.houses[h].cells) {
                if (Open(c)) {
                    open = c;
                    ++count;
                } else {
                    placed |= DigitBit(b_.value[c]);
                }
            }
            if (count != 1) continue;
            const std::uint16_t missing = static_cast<std::uint16_t>(kAllDigits & ~placed);
            // The braces fill Step by position, in the order its fields are declared, so a field
            // added or moved there shifts the values in each technique. The empty fourth entry is
            // cellDigits, left for Run.
            s = {StepTechnique::FullHouse, {h}, {open}, {}, missing, open, DigitOfBit(missing), {}};
            return true;
        }
        return false;
    }

    // Takes the first house of the given kind, and in it the lowest digit, that has a single slot
    // left. A digit already placed in the house has no slots and is passed over.
    bool HiddenSingle(HouseKind kind, Step& s) const
    {
        for (int h = 0; h < static_cast<int>(t_.houses.size()); ++h) {
            const House& house = t_.houses[h];
            if (house.kind != kind) continue;
            for (int d = 1; d <= kDigits; ++d) {
                const std::uint16_t slots = Slots(house, DigitBit(d));
                if (!OneDigit(slots)) continue;
                // The slot mask has one bit here, and its index is the cell's place within the
                // house, not its position on the board.
                const int c = house.cells[std::countr_zero(slots)];
                s = {StepTechnique::HiddenSingle, {h}, {c}, {}, DigitBit(d), c, d, {}};
                return true;
            }
        }
        return false;
    }

    bool NakedSingle(Step& s) const
    {
        for (int c = 0; c < t_.cellCount; ++c) {
            if (!Open(c) || !OneDigit(cand_[c])) continue;
            // All houses of the cell are reported, since its other digits may have been excluded
            // by any of them together.
            s = {StepTechnique::NakedSingle, t_.housesOfCell[c], {c}, {}, cand_[c], c, DigitOfBit(cand_[c]), {}};
            return true;
        }
        return false;
    }

    // Pointing (a box's digit confined to one line) and claiming (a line's digit confined to one box).
    bool Locked(bool pointing, Step& s) const
    {
        for (const Overlap& o : t_.overlaps) {
            const House& base = t_.houses[o.base];
            if ((base.kind == HouseKind::Box) != pointing) continue;
            // Collects the base house's candidates apart: those in slots shared with the other
            // house, and those in the rest of the base.
            std::uint16_t inside = 0, outside = 0;
            for (int j = 0; j < kDigits; ++j) {
                const int c = base.cells[j];
                if (!Open(c)) continue;
                (o.sharedSlots & (1u << j) ? inside : outside) |= cand_[c];
            }
            // A digit found only inside must go in the shared cells, which uses up the other
            // house's copy too. The loop takes such digits lowest first: with {2, 5} inside and
            // {5} outside, confined is {2}, and clearing the lowest bit then ends it.
            for (std::uint16_t confined = static_cast<std::uint16_t>(inside & ~outside); confined;
                 confined &= confined - 1) {
                const std::uint16_t bit = confined & static_cast<std::uint16_t>(-confined);
                Step step{pointing ? StepTechnique::Pointing : StepTechnique::Claiming, {o.base, o.other}, {}, {}, bit, -1, 0, {}};
                for (int c : o.otherOnly) Remove(step, c, bit);
                // The digit may be confined and yet be absent from the rest of the other house;
                // the next confined digit is tried then.
                if (step.eliminations.empty()) continue;
                for (int j = 0; j < kDigits; ++j)
                    if ((o.sharedSlots & (1u << j)) && Open(base.cells[j]) && (cand_[base.cells[j]] & bit))
                        step.cells.push_back(base.cells[j]);
                s = std::move(step);
                return true;
            }
        }
        return false;
    }

    // k cells of a house holding k digits between them: the digits leave the house's other cells.
    bool NakedSubset(int k, Step& s) const
    {
        for (int h = 0; h < static_cast<int>(t_.houses.size()); ++h) {
            const House& house = t_.houses[h];
            // A cell with more than k candidates can't belong to a subset of k digits, so dropping
            // it here keeps the loops below small.
            std::vector<int> cells;
            for (int c : house.cells)
                if (Open(c) && CountDigits(cand_[c]) <= k) cells.push_back(c);
            const int n = static_cast<int>(cells.size());
            std::vector<int> chosen;
            // Reads chosen by reference, so the loops must set it before each call. False means
            // only that the subset removes nothing, and the search continues with the next
            // combination.
            auto attempt = [&](std::uint16_t digits) {
                Step step{k == 2 ? StepTechnique::NakedPair : StepTechnique::NakedTriple, {h}, chosen, {}, digits, -1, 0, {}};
                for (int c : house.cells)
                    if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) Remove(step, c, digits);
                if (step.eliminations.empty()) return false;
                s = std::move(step);
                return true;
            };
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b) {
                    const std::uint16_t ab = cand_[cells[a]] | cand_[cells[b]];
                    // Adding cells can't shrink a union, so a pair already over k digits is
                    // dropped. {1, 2} and {2, 3} fail as a pair at three digits but stay as the
                    // start of a triple, which {1, 3} completes without a fourth digit.
                    if (CountDigits(ab) > k) continue;
                    if (k == 2) {
                        chosen = {cells[a], cells[b]};
                        if (attempt(ab)) return true;
                        continue;
                    }
                    for (int c = b + 1; c < n; ++c) {
                        const std::uint16_t abc = ab | cand_[cells[c]];
                        if (CountDigits(abc) != 3) continue;
                        chosen = {cells[a], cells[b], cells[c]};
                        if (attempt(abc)) return true;
                    }
                }
        }
        return false;
    }

    // k digits of a house confined to k cells: those cells hold nothing else.
    bool HiddenSubset(int k, Step& s) const
    {
        for (int h = 0; h < static_cast<int>(t_.houses.size()); ++h) {
            const House& house = t_.houses[h];
            // The mirror image of NakedSubset: here the digits are combined and their slots are
            // united, where that method combines cells and unites digits.
            std::vector<std::pair<int, std::uint16_t>> digits;  // digit, its slots
            for (int d = 1; d <= kDigits; ++d) {
                const std::uint16_t m = Slots(house, DigitBit(d));
                // No slots means the digit is already placed in this house, and a single slot is
                // the business of the singles; more than k slots can't fit into k cells.
                if (CountDigits(m) >= 2 && CountDigits(m) <= k) digits.push_back({d, m});
            }
            const int n = static_cast<int>(digits.size());
            // Takes a slot mask and a digit mask, which share a type but must not be swapped. If 3
            // and 7 both lie only in slots 1 and 4, where has bits 1 and 4, keep has bits 2 and 6,
            // and those two cells lose all but 3 and 7.
            auto attempt = [&](std::uint16_t where, std::uint16_t keep) {
                Step step{k == 2 ? StepTechnique::HiddenPair : StepTechnique::HiddenTriple, {h}, {}, {}, keep, -1, 0, {}};
                for (int j = 0; j < kDigits; ++j) {
                    if (!(where & (1u << j))) continue;
                    step.cells.push_back(house.cells[j]);
                    // The complement also sets bits above the nine digits, so it is cut back to
                    // kAllDigits.
                    Remove(step, house.cells[j], static_cast<std::uint16_t>(~keep & kAllDigits));
                }
                if (step.eliminations.empty()) return false;
                s = std::move(step);
                return true;
            };
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b) {
                    const std::uint16_t ab = digits[a].second | digits[b].second;
                    const std::uint16_t dab = DigitBit(digits[a].first) | DigitBit(digits[b].first);
                    if (CountDigits(ab) > k) continue;
                    if (k == 2) {
                        if (attempt(ab, dab)) return true;
                        continue;
                    }
                    for (int c = b + 1; c < n; ++c) {
                        const std::uint16_t abc = ab | digits[c].second;
                        if (CountDigits(abc) == 3 && attempt(abc, dab | DigitBit(digits[c].first))) return true;
                    }
                }
        }
        return false;
    }

    // A set of cells as words, for the fish searches, which test and join many sets.
    static constexpr int kWords = (kMaxCells + 63) / 64;
    using Words = std::array<std::uint64_t, kWords>;
    // A shared cell rules two base lines out as partners; see the test in Fish.
    static bool Meet(const Words& a, const Words& b)
    {
        for (int w = 0; w < kWords; ++w)
            if (a[w] & b[w]) return true;
        return false;
    }
    static Words Join(const Words& a, const Words& b)
    {
        Words u;
        for (int w = 0; w < kWords; ++w) u[w] = a[w] | b[w];
        return u;
    }
    // Cell c sits at bit c % 64 of word c / 64, so cell 70 is bit 6 of word 1.
    static bool Has(const Words& s, int c) { return (s[c / 64] >> (c % 64)) & 1u; }
    // The lowest cell of the set, or -1 for an empty one, which both cover searches read as
    // everything covered.
    static int First(const Words& s)
    {
        for (int w = 0; w < kWords; ++w)
            if (s[w]) return w * 64 + std::countr_zero(s[w]);
        return -1;
    }
    // Works on a copy, so a search that backtracks still has its own set untouched.
    Words Without(Words s, int line) const
    {
        for (int c : t_.houses[line].cells) s[c / 64] &= ~(1ull << (c % 64));
        return s;
    }

    // k lines whose candidates of one digit lie in k other lines: each of those lines takes its digit
    // in one of these cells, so it leaves the rest of them.
    bool Fish(int k, Step& s) const
    {
        for (int d = 1; d <= kDigits; ++d) {
            const std::uint16_t bit = DigitBit(d);
            std::vector<int> bases;
            std::vector<Words> sets;
            // Bases are drawn from all lines, whichever way they run, so two of them may cross;
            // the Meet test below deals with that.
            for (int line : x_.lines) {
                Words set{};
                int count = 0;
                for (int c : t_.houses[line].cells)
                    if (Open(c) && (cand_[c] & bit)) {
                        set[c / 64] |= 1ull << (c % 64);
                        ++count;
                    }
                // A line with one candidate is a single rather than part of a fish, and one with
                // more than k can't be covered by k lines that each cross it once.
                if (count >= 2 && count <= k) {
                    bases.push_back(line);
                    sets.push_back(set);
                }
            }
            const int n = static_cast<int>(bases.size());
            std::vector<int> chosen;
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b) {
                    // The argument needs k separate digits for k base lines. A cell common to two
                    // bases could serve both with one digit, leaving a cover line free to take its
                    // digit elsewhere, so such bases are not combined.
                    if (Meet(sets[a], sets[b])) continue;
                    const Words u2 = Join(sets[a], sets[b]);
                    chosen = {bases[a], bases[b]};
                    if (k == 2) {
                        if (Covers(u2, chosen, bit, s)) return true;
                        continue;
                    }
                    // More base cells never need fewer cover lines: a pair that three lines miss is no start.
                    if (!CanCover(u2, chosen, 3)) continue;
                    for (int c = b + 1; c < n; ++c) {
                        if (Meet(u2, sets[c])) continue;
                        chosen = {bases[a], bases[b], bases[c]};
                        if (Covers(Join(u2, sets[c]), chosen, bit, s)) return true;
                    }
                }
        }
        return false;
    }

    // Whether `budget` lines other than the bases hold every cell of `left`.
    bool CanCover(const Words& left, const std::vector<int>& bases, int budget) const
    {
        // Some line must cover the first cell left, so branching over the lines through that one
        // cell misses no solution. Each level spends one line of the budget, which bounds the
        // depth.
        const int first = First(left);
        if (first < 0) return true;
        if (budget == 0) return false;
        for (int line : x_.linesOfCell[first]) {
            if (std::find(bases.begin(), bases.end(), line) != bases.end()) continue;
            if (CanCover(Without(left, line), bases, budget - 1)) return true;
        }
        return false;
    }

    // Starts the search with every base cell still uncovered and no cover line chosen.
    bool Covers(const Words& base, const std::vector<int>& bases, std::uint16_t bit, Step& s) const
    {
        std::vector<int> covers;
        return CoverSearch(base, base, bases, covers, bit, s);
    }

    // Picks cover lines by backtracking: base stays whole for the final step while left loses the
    // cells of each chosen line. A full cover that removes nothing also returns false, so the
    // callers up the recursion go on to other covers of the same bases.
    bool CoverSearch(const Words& base, const Words& left, const std::vector<int>& bases, std::vector<int>& covers,
                     std::uint16_t bit, Step& s) const
    {
        const int first = First(left);
        if (first < 0) {
            Step step{bases.size() == 2 ? StepTechnique::XWing : StepTechnique::Swordfish, bases, {}, {}, bit, -1, 0, {}};
            // Bases come first, then covers, so that the main houses lead the list.
            step.houses.insert(step.houses.end(), covers.begin(), covers.end());
            // Cover lines can cross outside the base cells; the none_of test keeps such a cell
            // from being listed twice.
            for (int line : covers)
                for (int c : t_.houses[line].cells)
                    if (!Has(base, c) && std::none_of(step.eliminations.begin(), step.eliminations.end(),
                                                      [&](const Elimination& e) { return e.cell == c; }))
                        Remove(step, c, bit);
            if (step.eliminations.empty()) return false;
            for (int c = 0; c < t_.cellCount; ++c)
                if (Has(base, c)) step.cells.push_back(c);
            s = std::move(step);
            return true;
        }
        // As many covers as bases are in use and cells are still left over. One more cover would
        // break the count that justifies the removals.
        if (covers.size() == bases.size()) return false;
        for (int line : x_.linesOfCell[first]) {
            if (std::find(bases.begin(), bases.end(), line) != bases.end()) continue;
            if (std::find(covers.begin(), covers.end(), line) != covers.end()) continue;
            covers.push_back(line);
            if (CoverSearch(base, Without(left, line), bases, covers, bit, s)) return true;
            // Restores the list for the next line. After a success it is left as it is, since the
            // step already holds a copy.
            covers.pop_back();
        }
        return false;
    }

    // The digit leaves every open cell that sees all of `cells`.
    void RemoveSeenByAll(Step& s, std::initializer_list<int> cells, std::uint16_t bit) const
    {
        // Starting from all cells and intersecting makes the list of cells essential: an empty one
        // would select the whole board.
        CellBits seen;
        seen.set();
        for (int c : cells) seen &= x_.peers[c];
        for (int c = 0; c < t_.cellCount; ++c)
            if (seen[c]) Remove(s, c, bit);
    }

    // A pivot of two candidates {x, y} sees a pincer {x, z} and a pincer {y, z}: one pincer is z.
    bool XYWing(Step& s) const
    {
        for (int p = 0; p < t_.cellCount; ++p) {
            if (!Open(p) || CountDigits(cand_[p]) != 2) continue;
            const auto& peers = t_.peersOfCell[p];
            for (int q : peers) {
                if (!Open(q) || CountDigits(cand_[q]) != 2) continue;
                const std::uint16_t shared = cand_[p] & cand_[q];
                // With both digits in common the two cells are a pair, and with none they can't
                // form a wing.
                if (CountDigits(shared) != 1) continue;
                const std::uint16_t z = cand_[q] & static_cast<std::uint16_t>(~shared);
                // The other pincer must hold exactly the pivot's other digit and z. For a pivot
                // {1, 2} and q {1, 3}, shared is {1}, z is {3} and want is {2, 3}: if the pivot is
                // 1 then q is 3, and if it is 2 then r is 3.
                const std::uint16_t want = static_cast<std::uint16_t>((cand_[p] & ~shared) | z);
                for (int r : peers) {
                    if (r == q || !Open(r) || cand_[r] != want) continue;
                    Step step{StepTechnique::XYWing, {HouseWith(p, q), HouseWith(p, r)}, {p, q, r}, {}, z, -1, 0, {}};
                    // The pivot is left out because it can't be z itself; a cell need only see
                    // both pincers.
                    RemoveSeenByAll(step, {q, r}, z);
                    if (step.eliminations.empty()) continue;
                    s = std::move(step);
                    return true;
                }
            }
        }
        return false;
    }

    // A pivot {x, y, z} sees pincers {x, z} and {y, z}: one of the three is z.
    bool XYZWing(Step& s) const
    {
        for (int p = 0; p < t_.cellCount; ++p) {
            if (!Open(p) || CountDigits(cand_[p]) != 3) continue;
            const auto& peers = t_.peersOfCell[p];
            for (int q : peers) {
                if (!Open(q) || CountDigits(cand_[q]) != 2 || (cand_[q] & ~cand_[p])) continue;
                for (int r : peers) {
                    // Both pincers play the same part here, so taking r above q meets each pair
                    // once.
                    if (r <= q || !Open(r) || CountDigits(cand_[r]) != 2 || (cand_[r] & ~cand_[p])) continue;
                    const std::uint16_t z = cand_[q] & cand_[r];
                    // Pincers {1, 3} and {2, 3} with a pivot {1, 2, 3} give z = {3} and a union
                    // equal to the pivot. Two equal pincers share two digits and fail the first
                    // test.
                    if (CountDigits(z) != 1 || (cand_[q] | cand_[r]) != cand_[p]) continue;
                    Step step{StepTechnique::XYZWing, {HouseWith(p, q), HouseWith(p, r)}, {p, q, r}, {}, z, -1, 0, {}};
                    // Unlike in XYWing the pivot may be z, so a cell must see it as well as both
                    // pincers to lose the digit.
                    RemoveSeenByAll(step, {p, q, r}, z);
                    if (step.eliminations.empty()) continue;
                    s = std::move(step);
                    return true;
                }
            }
        }
        return false;
    }

    const HouseTable& t_;
    const TableExtras& x_;
    const StepBoard& b_;
    // One snapshot for the whole search, so the techniques all judge the same candidates. Placed
    // cells appear with their own digit, which is why the techniques test Open before using an
    // entry.
    const std::array<std::uint16_t, kMaxCells> cand_;
};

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

StepSearch FindStep(const HouseTable& table, const StepBoard& board) { return Finder(table, board).Run(); }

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
