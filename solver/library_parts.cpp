// library_parts.cpp: the library in range-coded parts, and the grade given again from the givens.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "solver/cube_puzzle.h"
#include "solver/human_solver.h"
#include "solver/library_compact.h"
#include "solver/range_coder.h"

namespace puzzle {
namespace {

// Packs a puzzle library into parts that each decode alone, and reads them back. The writer parses
// and checks the whole library first, then gives each part a fixed header and one range-coded
// stream; the readers check the header, rebuild the same starting models and decode from the
// stream's start. Encoding and decoding share WalkPositions and must make the same model calls in
// the same order, since each coded symbol changes the odds of later ones. Labels are not stored
// per puzzle: they follow from the label counts and the library number. Scores are not stored
// either, so GradeCompactPuzzle works them out from the givens.
constexpr char kPartMagic[4] = {'H', 'X', 'L', 'P'};
constexpr int kPartVersion = 1;
constexpr int kLabels = 5;
// Magic 4, version 1, first puzzle 2, puzzle count 2, lowest rating 1, rating span 1, which makes
// 11 bytes; the five label counts of 2 bytes bring it to 21. The coded stream starts right after.
constexpr std::size_t kPartHeaderBytes = 11 + 2 * kLabels;

// What a decoder must know before the first symbol. The span counts both ends: a part with ratings
// from 15 to 28 tenths has minRating 15 and ratingSpan 14.
struct PartRanges {
    int minRating = 0, ratingSpan = 1;
    std::array<int, kLabels> labelCounts{};  // the whole library's puzzles of each label
};

// Matches by name, so the order of kNames fixes the label numbers used in the header's counts, in
// SpreadLabels and in kUsualRatings. A name not in the list counts as the last label.
int LabelIndex(int tenths)
{
    static constexpr const char* kNames[kLabels] = {"Easy", "Medium", "Hard", "Fiendish", "Diabolical"};
    const std::string label = GradeLabel(tenths / 10.0);
    for (int i = 0; i < kLabels; ++i)
        if (label == kNames[i]) return i;
    return kLabels - 1;
}

// The label of every library number when the library spreads each label evenly over its length (the k-th
// of n puzzles of a label at (k + 1/2) / n of the way, as the library builder orders them): the counts
// alone tell each puzzle's label, and its rating is coded among those of its label.
std::vector<std::uint8_t> SpreadLabels(const std::array<int, kLabels>& counts)
{
    std::vector<std::uint8_t> labels;
    std::array<long long, kLabels> next{};
    for (;;) {
        int best = -1;
        for (int l = 0; l < kLabels; ++l) {
            if (next[l] >= counts[l]) continue;
            // Compares (2k + 1) / n of two labels by cross-multiplying, so no rounding can make
            // writer and reader disagree. The strict comparison gives a tie to the lower label.
            // With counts 2 and 1 the places are 1/4, 3/4 and 1/2, giving labels 0, 1, 0. Products
            // can pass 32 bits with counts near 65535, hence the long long in `next`.
            if (best < 0 || (2 * next[l] + 1) * counts[best] < (2 * next[best] + 1) * counts[l]) best = l;
        }
        if (best < 0) return labels;
        labels.push_back(static_cast<std::uint8_t>(best));
        ++next[best];
    }
}

// Low byte first: 300 in two bytes becomes 2C 01. Bits beyond `bytes` are dropped, so callers
// check the range beforehand.
void Put(std::string& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads what Put wrote. It does not check the length: ReadRanges does so before its first call.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
unsigned Get(std::string_view data, std::size_t at, int bytes)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<unsigned>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    return value;
}

// The rank of `digit` among the candidates, and back.
int RankOf(std::uint16_t candidates, int digit)
{
    // Digit d is bit d - 1, so the mask keeps the candidates below `digit` and their number is the
    // rank. Among 2, 5 and 7, digit 5 has rank 1, and DigitOfRank turns rank 1 back into 5.
    return CountDigits(static_cast<std::uint16_t>(candidates & ((1u << (digit - 1)) - 1)));
}

int DigitOfRank(std::uint16_t candidates, int rank)
{
    for (int d = 1; d <= kDigits; ++d) {
        if (!(candidates & (1u << (d - 1)))) continue;
        if (rank-- == 0) return d;
    }
    return 0;
}

// Adaptive frequencies, the same on both sides: each symbol seen makes it likelier in what follows.
class AdaptiveModel {
public:
    // Lets the arrays in PartModels be default-constructed as given-or-open models, which Expect
    // then fills.
    AdaptiveModel() : AdaptiveModel(2) {}
    // Each count starts at 1, not 0, because a symbol of frequency 0 would have an empty slice and
    // could not be coded.
    explicit AdaptiveModel(int symbols) : counts_(static_cast<std::size_t>(symbols), 1), total_(static_cast<std::uint32_t>(symbols)) {}

    std::uint32_t Total() const { return total_; }
    std::uint32_t Cum(int symbol) const
    {
        std::uint32_t cum = 0;
        for (int s = 0; s < symbol; ++s) cum += counts_[static_cast<std::size_t>(s)];
        return cum;
    }
    std::uint32_t Freq(int symbol) const { return counts_[static_cast<std::size_t>(symbol)]; }
    // The symbol whose slice holds `slot`, which must be below Total() or the walk would run off
    // the counts. With counts 3 and 5, slot 2 gives symbol 0 and slot 3 gives symbol 1.
    int Find(std::uint32_t slot) const
    {
        int s = 0;
        for (std::uint32_t cum = counts_[0]; cum <= slot; cum += counts_[static_cast<std::size_t>(s)]) ++s;
        return s;
    }
    // Starts from `weight` observations' worth of `probability` (per mille) for symbol 1 of two.
    void Expect(int perMille, std::uint32_t weight)
    {
        // With 131 per mille and weight 1600 the counts become 1 + 209 for given and 1 + 1390 for
        // open. The added 1 keeps both symbols codable even at 0 or 1000 per mille.
        counts_[1] = 1 + weight * static_cast<std::uint32_t>(perMille) / 1000;
        counts_[0] = 1 + weight * static_cast<std::uint32_t>(1000 - perMille) / 1000;
        total_ = counts_[0] + counts_[1];
    }
    // Adds `weight` to symbol `symbol`'s count.
    void Favour(int symbol, std::uint32_t weight)
    {
        counts_[static_cast<std::size_t>(symbol)] += weight;
        total_ += weight;
    }
    // Call it only after the symbol is coded or decoded: the decoder cannot update before it knows
    // the symbol, so the encoder must wait too.
    void Saw(int symbol)
    {
        counts_[static_cast<std::size_t>(symbol)] += kStep;
        total_ += kStep;
        // Halving at 2^15 keeps the total below the 2^16 the range coder asks for, and lets recent
        // symbols weigh more than old ones. Rounding up leaves a count of 1 at 1, so no symbol
        // drops to 0.
        if (total_ < kLimit) return;
        total_ = 0;
        for (auto& c : counts_) total_ += (c = (c + 1) / 2);
    }

private:
    static constexpr std::uint32_t kStep = 16;
    static constexpr std::uint32_t kLimit = 1u << 15;
    std::vector<std::uint32_t> counts_;
    std::uint32_t total_;
};

// What the models expect before a part's first puzzle, from the shipped library (any library reads; only
// its size depends on them), so that a part of a hundred puzzles codes about as tight as one of thousands.
// The share of given positions in per mille, by kind of position and the digits its given peers before it
// leave.
constexpr int kGivenPerMille[3][kDigits + 1] = {
    {500, 10, 10, 43, 69, 87, 109, 122, 129, 131},   // corners
    {500, 10, 33, 62, 88, 115, 132, 144, 146, 156},  // edges
    {500, 10, 46, 76, 115, 153, 188, 219, 246, 266}, // inside a face
};
// Each label's usual ratings in tenths, most frequent first.
constexpr int kUsualRatings[kLabels][3] = {{15, 0, 0}, {23, 0, 0}, {26, 28, 30}, {34, 36, 32}, {42, 44, 40}};
// This weight, the two tables above and the model's step and limit belong to the format as much as
// the header does: a part decodes correctly only with the values it was written with, so a change
// to any of them needs a new kPartVersion.
constexpr std::uint32_t kPriorWeight = 1600;  // a hundred observations' worth

// What a part's coder learns as it goes: whether a position is given, by the kind of position (corner,
// edge or inside a face) and how many digits the given peers before it leave; and the ratings by label.
struct PartModels {
    explicit PartModels(const PartRanges& ranges) : rating(kLabels, AdaptiveModel(ranges.ratingSpan))
    {
        for (int kind = 0; kind < 3; ++kind)
            for (int n = 0; n <= kDigits; ++n) given[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n)].Expect(kGivenPerMille[kind][n], kPriorWeight);
        for (int label = 0; label < kLabels; ++label) {
            std::uint32_t weight = kPriorWeight;
            for (const int tenths : kUsualRatings[label]) {
                const int slot = tenths - ranges.minRating;
                // The tables cover the whole library while a part may span fewer ratings, so those
                // outside it are skipped, as are the 0 fillers. For the third label in a part
                // starting at 23, slots 3, 5 and 7 gain 1600, 533 and 177.
                if (tenths > 0 && slot >= 0 && slot < ranges.ratingSpan) rating[static_cast<std::size_t>(label)].Favour(slot, weight);
                weight /= 3;
            }
        }
    }
    std::array<std::array<AdaptiveModel, kDigits + 1>, 3> given;
    std::vector<AdaptiveModel> rating;  // by label
};

int PositionKind(int pos)
{
    // Built once, on the first call. The kinds 0, 1 and 2 pick the row of kGivenPerMille: in a
    // face, x = 0, y = 0 is a corner, x = 4, y = 0 an edge and x = 4, y = 4 inside.
    static const std::array<std::uint8_t, cube::kPositions> kinds = [] {
        std::array<std::uint8_t, cube::kPositions> k{};
        const auto& positionOf = PositionOfCell();
        for (int cell = 0; cell < cube::kCells; ++cell) {
            const int rest = cell % cube::kCellsPerFace, x = rest % 9, y = rest / 9;
            const bool sideX = x == 0 || x == 8, sideY = y == 0 || y == 8;
            k[static_cast<std::size_t>(positionOf[static_cast<std::size_t>(cell)])] =
                static_cast<std::uint8_t>(sideX && sideY ? 0 : (sideX || sideY ? 1 : 2));
        }
        return k;
    }();
    return kinds[static_cast<std::size_t>(pos)];
}

// Visits the positions in order with the digits the given peers before each leave; `visit(pos,
// candidates)` returns the digit given there, or 0 for an open position.
template <typename Visit>
bool WalkPositions(Visit visit)
{
    const HouseTable& table = CubeTable();
    std::array<std::uint16_t, cube::kPositions> taken{};
    for (int pos = 0; pos < cube::kPositions; ++pos) {
        const auto candidates = static_cast<std::uint16_t>(kAllDigits & ~taken[static_cast<std::size_t>(pos)]);
        const int digit = visit(pos, candidates);
        if (digit == 0) continue;
        // Both visitors return -1 to stop the walk. The candidate test also refuses a given that
        // repeats the digit of an earlier given peer.
        if (digit < 0 || digit > kDigits || !(candidates & (1u << (digit - 1)))) return false;
        // Only given digits narrow the peers. Open positions must not, since the decoder knows
        // nothing of their digits.
        for (const int peer : table.peersOfCell[static_cast<std::size_t>(pos)])
            taken[static_cast<std::size_t>(peer)] = static_cast<std::uint16_t>(taken[static_cast<std::size_t>(peer)] | (1u << (digit - 1)));
    }
    return true;
}

// Codes the rating, then for each position a given-or-open flag followed at once by the digit if
// given. False means a given clashes with an earlier one; the output then holds an unfinished
// stream and must be dropped.
bool EncodePuzzle(RangeEncoder& rc, PartModels& models, const CubePuzzle& p, int label, int tenths,
                  const PartRanges& ranges)
{
    AdaptiveModel& ratings = models.rating[static_cast<std::size_t>(label)];
    const int r = tenths - ranges.minRating;
    rc.Encode(ratings.Cum(r), ratings.Freq(r), ratings.Total());
    ratings.Saw(r);
    return WalkPositions([&](int pos, std::uint16_t candidates) {
        const int n = CountDigits(candidates);
        AdaptiveModel& m = models.given[static_cast<std::size_t>(PositionKind(pos))][static_cast<std::size_t>(n)];
        const int given = p.given[static_cast<std::size_t>(pos)] ? 1 : 0;
        rc.Encode(m.Cum(given), m.Freq(given), m.Total());
        m.Saw(given);
        if (!given) return 0;
        const int digit = p.solution[static_cast<std::size_t>(pos)];
        if (digit < 1 || digit > kDigits || !(candidates & (1u << (digit - 1)))) return -1;
        // The digit costs log2(n) bits, as each candidate is taken as equally likely. With a
        // single candidate nothing is written, and the decoder skips its read under the same test.
        if (n > 1) rc.Encode(static_cast<std::uint32_t>(RankOf(candidates, digit)), 1, static_cast<std::uint32_t>(n));
        return digit;
    });
}

// The mirror of EncodePuzzle: each Encode there is a Peek and a Take here, with the same totals.
// On false, `out` may hold part of a puzzle.
bool DecodePuzzle(RangeDecoder& rc, PartModels& models, int label, const PartRanges& ranges, CompactPuzzle& out)
{
    AdaptiveModel& ratings = models.rating[static_cast<std::size_t>(label)];
    const int r = ratings.Find(rc.Peek(ratings.Total()));
    rc.Take(ratings.Cum(r), ratings.Freq(r));
    ratings.Saw(r);
    out.rating = (ranges.minRating + r) / 10.0;
    out.score = 0;
    out.givens.assign(cube::kPositions, 0);
    return WalkPositions([&](int pos, std::uint16_t candidates) {
        const int n = CountDigits(candidates);
        AdaptiveModel& m = models.given[static_cast<std::size_t>(PositionKind(pos))][static_cast<std::size_t>(n)];
        const int given = m.Find(rc.Peek(m.Total()));
        rc.Take(m.Cum(given), m.Freq(given));
        m.Saw(given);
        if (!given) return 0;
        int rank = 0;
        if (n > 1) {
            // Each candidate has frequency 1, so the slot is the rank itself and needs no Find.
            rank = static_cast<int>(rc.Peek(static_cast<std::uint32_t>(n)));
            rc.Take(static_cast<std::uint32_t>(rank), 1);
        }
        // A position marked given with no candidate left cannot come from the encoder, so it ends
        // the walk as damage.
        const int digit = n == 0 ? -1 : DigitOfRank(candidates, rank);
        if (digit > 0) out.givens[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(digit);
        return digit;
    });
}

bool ReadRanges(std::string_view data, LibraryPartHeader& header, PartRanges& ranges, std::string& error)
{
    if (data.size() < kPartHeaderBytes || data.substr(0, 4) != std::string_view(kPartMagic, 4)) {
        error = "not a puzzle library part";
        return false;
    }
    if (static_cast<unsigned char>(data[4]) != kPartVersion) {
        error = "library part version " + std::to_string(static_cast<unsigned char>(data[4])) + " is not known";
        return false;
    }
    header.first = static_cast<int>(Get(data, 5, 2));
    header.count = static_cast<int>(Get(data, 7, 2));
    ranges.minRating = static_cast<int>(Get(data, 9, 1));
    ranges.ratingSpan = static_cast<int>(Get(data, 10, 1));
    int total = 0;
    for (int l = 0; l < kLabels; ++l) total += ranges.labelCounts[l] = static_cast<int>(Get(data, 11 + 2 * l, 2));
    // The readers index the spread labels with first + i, and there are exactly `total` labels, so
    // this bound keeps those lookups inside. A count of 0 passes.
    if (ranges.ratingSpan < 1 || header.first + header.count > total) {
        error = "a library part's header is damaged";
        return false;
    }
    return true;
}

}  // namespace

std::string LibraryPartName(const std::string& name, int part)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "-%02d.hxlp", part);
    return name + digits;
}

bool WriteLibraryParts(const std::vector<LibraryEntry>& entries, int perPart, std::vector<std::string>& parts,
                       std::string& error)
{
    parts.clear();
    // These limits keep the first number, the puzzle count and each label count within their two
    // header bytes.
    if (perPart < 1 || perPart > 0xFFFF || entries.size() > 0xFFFF) {
        error = "a part holds 1 to 65535 puzzles, of a library of at most 65535";
        return false;
    }
    std::vector<CubePuzzle> puzzles(entries.size());
    std::vector<int> tenths(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!ParsePuzzleString(entries[i].text, puzzles[i], error)) {
            error = "puzzle " + std::to_string(i) + ": " + error;
            return false;
        }
        const long t = std::lround(entries[i].rating * 10.0);
        // Only whole tenths can be kept: 2.35 gives 23.5, is rounded to 24 and refused for the
        // difference of 0.5. The small tolerance lets through the floating-point error of a value
        // such as 2.3.
        if (t < 0 || t > 255 || std::fabs(static_cast<double>(t) - entries[i].rating * 10.0) > 1e-6) {
            error = "puzzle " + std::to_string(i) + ": its rating does not fit a library part";
            return false;
        }
        tenths[i] = static_cast<int>(t);
    }
    std::array<int, kLabels> labelCounts{};
    for (const int t : tenths) ++labelCounts[LabelIndex(t)];
    const std::vector<std::uint8_t> labels = SpreadLabels(labelCounts);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The reader derives labels from the counts alone, so a library in another order would
        // have its ratings decoded with the wrong label's model. It is refused here before any
        // part is written.
        if (labels[i] != LabelIndex(tenths[i])) {
            error = "puzzle " + std::to_string(i) + ": the library does not spread its labels evenly";
            return false;
        }
    }
    for (std::size_t first = 0; first < entries.size(); first += static_cast<std::size_t>(perPart)) {
        const std::size_t end = std::min(entries.size(), first + static_cast<std::size_t>(perPart));
        const auto t = std::minmax_element(tenths.begin() + static_cast<std::ptrdiff_t>(first),
                                           tenths.begin() + static_cast<std::ptrdiff_t>(end));
        // The rating range is the part's own, which keeps its models small, but the label counts
        // are the whole library's, so that one part is enough to place its puzzles in the spread.
        const PartRanges ranges{*t.first, *t.second - *t.first + 1, labelCounts};
        std::string part(kPartMagic, kPartMagic + 4);
        part.push_back(static_cast<char>(kPartVersion));
        Put(part, static_cast<unsigned>(first), 2);
        Put(part, static_cast<unsigned>(end - first), 2);
        Put(part, static_cast<unsigned>(ranges.minRating), 1);
        Put(part, static_cast<unsigned>(ranges.ratingSpan), 1);
        for (const int n : labelCounts) Put(part, static_cast<unsigned>(n), 2);
        // The encoder appends to `part` and notes its present length, so the header must be
        // complete by now: Finish trims trailing zero bytes only back to that point.
        RangeEncoder rc(part);
        // Fresh models for each part, so that it can be decoded without the parts before it.
        PartModels models(ranges);
        for (std::size_t i = first; i < end; ++i) {
            if (!EncodePuzzle(rc, models, puzzles[i], labels[i], tenths[i], ranges)) {
                error = "puzzle " + std::to_string(i) + ": a given clashes with another";
                return false;
            }
        }
        // Must come before the move: the encoder still holds bytes back and writes them into
        // `part` here.
        rc.Finish();
        parts.push_back(std::move(part));
    }
    return true;
}

bool ReadLibraryPartHeader(std::string_view data, LibraryPartHeader& out, std::string& error)
{
    PartRanges ranges;
    return ReadRanges(data, out, ranges, error);
}

bool ReadLibraryPartPuzzle(std::string_view data, int index, CompactPuzzle& out, std::string& error)
{
    LibraryPartHeader header;
    PartRanges ranges;
    if (!ReadRanges(data, header, ranges, error)) return false;
    if (index < 0 || index >= header.count) {
        error = "the part holds no puzzle " + std::to_string(index);
        return false;
    }
    RangeDecoder rc(data.substr(kPartHeaderBytes));
    PartModels models(ranges);
    const std::vector<std::uint8_t> labels = SpreadLabels(ranges.labelCounts);
    // The earlier puzzles have to be decoded too, as the stream has no entry points and the models
    // depend on all that came before. Each overwrites `out`, which ends up holding puzzle `index`.
    for (int i = 0; i <= index; ++i) {
        // Past the data's end the decoder reads zeros, which is normal near the end because the
        // encoder drops its closing zeros. Overrun tells that apart from a stream cut short.
        if (!DecodePuzzle(rc, models, labels[static_cast<std::size_t>(header.first + i)], ranges, out) || rc.Overrun()) {
            error = "puzzle " + std::to_string(header.first + i) + ": the part is damaged or ends early";
            return false;
        }
    }
    return true;
}

// One pass with one set of models, so reading a whole part this way is far cheaper than calling
// ReadLibraryPartPuzzle for each index. After a failure `out` keeps the puzzles decoded before it.
bool ReadLibraryPart(std::string_view data, std::vector<CompactPuzzle>& out, std::string& error)
{
    out.clear();
    LibraryPartHeader header;
    PartRanges ranges;
    if (!ReadRanges(data, header, ranges, error)) return false;
    RangeDecoder rc(data.substr(kPartHeaderBytes));
    PartModels models(ranges);
    const std::vector<std::uint8_t> labels = SpreadLabels(ranges.labelCounts);
    for (int i = 0; i < header.count; ++i) {
        CompactPuzzle p;
        if (!DecodePuzzle(rc, models, labels[static_cast<std::size_t>(header.first + i)], ranges, p) || rc.Overrun()) {
            error = "puzzle " + std::to_string(header.first + i) + ": the part is damaged or ends early";
            return false;
        }
        out.push_back(std::move(p));
    }
    return true;
}

// Replaces the rating as well as the score. The solver is built on the first call and shared by
// later ones.
void GradeCompactPuzzle(CompactPuzzle& p)
{
    static const HumanSolver solver(CubeTable());
    const GradeResult grade = solver.Solve(p.givens);
    p.rating = grade.rating;
    p.score = grade.score;
}

}  // namespace puzzle
