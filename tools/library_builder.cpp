// library_builder.cpp: parallel generation, duplicate replacement and the mixing order.
#include "tools/library_builder.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace puzzle {

// The label is derived from the rating by the same GradeLabel call that CheckEntry repeats, so a
// change to the rating needs a new label.
LibraryEntry MakeEntry(const GeneratedPuzzle& generated)
{
    LibraryEntry e;
    e.text = ToPuzzleString(generated.puzzle);
    e.rating = generated.grade.rating;
    e.label = GradeLabel(generated.grade.rating);
    e.score = generated.grade.score;
    e.givensPerFace = GivenCellsPerFace(generated.puzzle);
    return e;
}

std::vector<LibraryEntry> BuildLibrary(const BuildOptions& options)
{
    const int total = std::max(0, options.count);
    std::vector<LibraryEntry> entries(total);
    const HumanSolver solver(CubeTable());
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex progressLock;

    auto worker = [&] {
        // fetch_add hands each index to one worker, and `entries` already has its full size, so
        // workers write to separate slots without a lock. The seed and tier depend on i alone.
        for (int i; (i = next.fetch_add(1)) < total;) {
            entries[i] = MakeEntry(GenerateCubePuzzle(DeriveSeed(options.seed, static_cast<std::uint64_t>(i)),
                                                      solver, GenerationCeiling(i % kGenerationTiers)));
            // The count is taken before the lock, so the callback can receive 5 before 4.
            const int finished = done.fetch_add(1) + 1;
            if (options.progress) {
                std::lock_guard<std::mutex> lock(progressLock);
                options.progress(finished, total);
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so 4 threads start 3 new ones, and 1 or less starts none.
    for (int t = 1; t < std::max(1, options.threads); ++t) pool.emplace_back(worker);
    worker();
    for (auto& th : pool) th.join();

    // Replace repeats in index order, so the outcome does not depend on which thread finished first.
    std::set<std::string> seen;
    for (int i = 0; i < total; ++i) {
        std::uint64_t retrySeed = DeriveSeed(options.seed, static_cast<std::uint64_t>(i));
        while (!seen.insert(entries[i].text).second) {
            // Each retry derives from the previous retry's seed; starting again from the same seed
            // would produce the same repeat forever. The lower index keeps its puzzle, and the
            // tier stays that of i.
            retrySeed = DeriveSeed(retrySeed, 1);
            entries[i] = MakeEntry(GenerateCubePuzzle(retrySeed, solver, GenerationCeiling(i % kGenerationTiers)));
        }
    }
    return SpreadByLabel(std::move(entries));
}

std::vector<LibraryEntry> SpreadByLabel(std::vector<LibraryEntry> entries)
{
    // The k-th of n entries with one label sits at (k + 1/2) / n of the way through the library.
    std::map<std::string, long long> sizes;
    for (const auto& e : entries) ++sizes[e.label];
    struct Keyed {
        long long k, n;
        std::size_t index;
    };
    std::map<std::string, long long> seenSoFar;
    std::vector<Keyed> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys.push_back({seenSoFar[entries[i].label]++, sizes[entries[i].label], i});
    // Cross-multiplying compares (2k + 1) / n exactly in integers. With four A and two B the order
    // is A B A A B A: the first A gives 1 * 2 < 1 * 4. Ties keep their incoming order.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
        return (2 * a.k + 1) * b.n < (2 * b.k + 1) * a.n;
    });
    std::vector<LibraryEntry> out;
    out.reserve(entries.size());
    // Each index occurs in one key, so no entry is moved from twice.
    for (const Keyed& k : keys) out.push_back(std::move(entries[k.index]));
    return out;
}

}  // namespace puzzle
