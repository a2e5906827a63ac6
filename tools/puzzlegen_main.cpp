// puzzlegen_main.cpp: command line for making, checking and describing the puzzle library.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <zlib.h>

#include "records/made_puzzle.h"
#include "records/puzzle_origin.h"
#include "solver/classic_grid.h"
#include "solver/library_compact.h"
#include "tools/library_builder.h"
#include "tools/library_check.h"

using namespace puzzle;

namespace {

// Reads the command line into a few local variables and then runs one mode, whose return value
// becomes the exit code: 0 for success, 1 for a file or check that failed, 2 for unusable
// arguments. The modes that take a library file load it through LoadLibrary, which hands back the
// parsed entries and also the raw document for size reports. Generation and verification spread
// their work over the requested threads, while the remaining modes run on the calling thread.
// Results go to standard output, progress and errors to standard error.
constexpr std::uint64_t kLibrarySeed = 20240611;
// The seed is spelled out again in this text, so it has to change together with kLibrarySeed; the
// help prints both.
constexpr const char* kLibraryCommand =
    "hexalume-puzzlegen --count 9999 --seed 20240611 --out resources/tarnwickpuzzles.xml";

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during a run does not distort the
// result.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void PrintHelp()
{
    // The help text is itself the format string: a literal percent sign added to it must be
    // doubled, and the %llu and %s at its end take the seed and the command.
    std::printf(
        "hexalume-puzzlegen: makes, checks and describes the cube puzzle library.\n"
        "\n"
        "  --count N --seed S --out FILE [--threads T]\n"
        "        generate N puzzles from seed S and write the library document to FILE. Puzzle i is made\n"
        "        from S and i alone, so the result does not depend on T (default: all cores).\n"
        "  --verify FILE [--threads T]\n"
        "        check every puzzle of a library: well formed, faces valid, copies agree, exactly one\n"
        "        solution, solved by the human solver with the recorded grade, all distinct.\n"
        "  --compact FILE --out OUT\n"
        "        write the compact form of library FILE to OUT: givens, grade and score only, for the wire; the\n"
        "        solutions are found again when a puzzle is launched.\n"
        "  --parts FILE --out DIR\n"
        "        write library FILE in range-coded parts of 100 puzzles to DIR (tarnwickpuzzles-00.hxlp, ...):\n"
        "        givens and rating only, about what they hold, for a page that fetches one part at a time.\n"
        "  --stats FILE\n"
        "        size raw and gzip-compressed, grades, labels and givens per face.\n"
        "  --made LINK [--days N]\n"
        "        print the puzzle that the link text daily=DATE or seed=SEED-GRADE names, as the game makes\n"
        "        it, one line \"seed grade puzzle\" (grade 0 Easy .. 4 Diabolical); with --days N and a daily\n"
        "        link, the daily puzzles of N days from DATE. tests/browser/made_puzzles.txt, which the\n"
        "        browser's puzzles are compared with, is --made daily=2026-12-24 --days 100.\n"
        "  --classic-grade      read classic 9x9 puzzles (one per line) from stdin, print rating and label.\n"
        "  --classic-solve      read classic puzzles from stdin, count solutions up to 2, print the time.\n"
        "  --help               this text.\n"
        "\n"
        "The shipped library resources/tarnwickpuzzles.xml was made with seed %llu:\n"
        "  %s\n",
        static_cast<unsigned long long>(kLibrarySeed), kLibraryCommand);
}

// Zero or a negative number asks for all cores. hardware_concurrency may return 0 when the count
// is unknown, and then one thread is used.
int ThreadsOr(int requested)
{
    if (requested > 0) return requested;
    const unsigned n = std::thread::hardware_concurrency();
    return n ? static_cast<int>(n) : 1;
}

// Prints the reason itself when reading or parsing fails, so callers just return 1. The document
// is passed out along with the entries because Stats and Compact report its size.
bool LoadLibrary(const std::string& path, std::vector<LibraryEntry>& entries, std::string& document)
{
    std::string error;
    if (!ReadWholeFile(path, document)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    if (!ReadLibraryXml(document, entries, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Builds the library, writes it with a comment recording count and seed, and prints the timing.
// The elapsed time is taken before the document is written, so it covers the building alone.
int Generate(int count, std::uint64_t seed, const std::string& out, int threads)
{
    BuildOptions options;
    options.count = count;
    options.seed = seed;
    options.threads = threads;
    const auto start = Clock::now();
    int lastPercent = -1;
    // Called from worker threads, and lastPercent has no lock of its own: it relies on
    // BuildLibrary serialising the calls.
    options.progress = [&](int done, int total) {
        const int percent = done * 100 / total;
        // Skips calls that would print the same percentage again. With a total of 9999, done = 100
        // gives 1% and prints, 101 to 199 still give 1% and are skipped, and 200 gives 2%. The
        // last call passes regardless, since it also ends the line that the carriage returns keep
        // rewriting.
        if (percent == lastPercent && done != total) return;
        lastPercent = percent;
        std::fprintf(stderr, "\rgenerated %d/%d (%d%%), %.0f s", done, total, percent, Seconds(start));
        if (done == total) std::fprintf(stderr, "\n");
    };
    const std::vector<LibraryEntry> entries = BuildLibrary(options);
    const double elapsed = Seconds(start);
    // The thread count is left out because the result does not depend on it.
    const std::string comment = "Hexalume cube puzzles: " + std::to_string(count) + " puzzles, seed " +
                                std::to_string(seed) + "; made by hexalume-puzzlegen --count " +
                                std::to_string(count) + " --seed " + std::to_string(seed);
    if (!WriteWholeFile(out, WriteLibraryXml(entries, comment))) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    // Multiplying by the threads turns wall time into work per puzzle: 1000 puzzles in 100 s on 8
    // threads give 800 ms. A count of 0 prints 0.0 instead of dividing by zero.
    std::printf("generated %d puzzles in %.1f s on %d threads: %.1f ms per puzzle per thread\n", count, elapsed,
                threads, count ? elapsed * 1000.0 * threads / count : 0.0);
    return 0;
}

// Runs CheckEntry over the library on several threads, then looks for repeated puzzles on the
// calling thread. Failures are printed as they are found, so their numbers may come out of order.
int Verify(const std::string& path, int threads)
{
    std::vector<LibraryEntry> entries;
    std::string document;
    if (!LoadLibrary(path, entries, document)) return 1;
    const auto start = Clock::now();
    // One solver is shared by the workers, so Solve has to be callable from several threads at
    // once.
    const HumanSolver solver(CubeTable());
    std::atomic<int> next{0};
    std::atomic<int> failures{0};
    std::mutex printLock;
    auto worker = [&] {
        // fetch_add hands out each index once, so no two workers check the same entry. A worker
        // stops at its first index past the end: with 3 entries and 2 threads, 0, 1 and 2 are
        // checked and next finishes at 5.
        for (int i; (i = next.fetch_add(1)) < static_cast<int>(entries.size());) {
            std::string error;
            if (CheckEntry(entries[i], solver, error)) continue;
            ++failures;
            // Keeps the messages of different workers from mixing.
            std::lock_guard<std::mutex> lock(printLock);
            std::fprintf(stderr, "puzzle %d: %s\n", i, error.c_str());
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread runs the worker too: 4 threads means 3 in the pool.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to the locals above, so they must end before the totals are read
    // and before this function returns.
    for (auto& th : pool) th.join();
    std::set<std::string> distinct;
    for (const auto& e : entries) distinct.insert(e.text);
    // Counts the surplus copies: a text that occurs three times adds 2.
    const int repeats = static_cast<int>(entries.size() - distinct.size());
    std::printf("%zu puzzles checked in %.1f s: %d failed, %d repeated\n", entries.size(), Seconds(start),
                failures.load(), repeats);
    // An empty library counts as a failure, so a document without puzzles cannot pass.
    return failures == 0 && repeats == 0 && !entries.empty() ? 0 : 1;
}

// Compresses the data in memory just to learn its size; the output is discarded. Returns 0 when
// zlib cannot be set up.
std::size_t GzipSize(const std::string& data)
{
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer, so the size
    // is that of a gzip file at level 9.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
    // deflateBound gives the worst-case size for these settings, which lets the single Z_FINISH
    // call below complete the stream without a loop for more output space.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    const std::size_t size = z.total_out;
    deflateEnd(&z);
    return size;
}

int Stats(const std::string& path)
{
    std::vector<LibraryEntry> entries;
    std::string document;
    if (!LoadLibrary(path, entries, document)) return 1;
    std::printf("%s: %zu puzzles, %zu bytes raw, %zu bytes gzip -9\n", path.c_str(), entries.size(),
                document.size(), GzipSize(document));
    // Ordered maps, so the tables below print by rising rating, by label name and by rising number
    // of givens.
    std::map<double, int> ratings;
    std::map<std::string, int> labels;
    std::map<int, int> perFace;
    long long faceSum = 0;
    // Start at the opposite ends of the range for a face of 81 cells, so that the first face
    // counted sets both.
    int faceMin = 81, faceMax = 0;
    long long scoreSum = 0;
    for (const auto& e : entries) {
        ++ratings[e.rating];
        ++labels[e.label];
        scoreSum += e.score;
        for (int g : e.givensPerFace) {
            ++perFace[g];
            faceSum += g;
            faceMin = std::min(faceMin, g);
            faceMax = std::max(faceMax, g);
        }
    }
    // Using 1 for an empty library keeps the divisions below from being by zero.
    const double n = entries.empty() ? 1.0 : static_cast<double>(entries.size());
    std::printf("grades (hardest technique rating):\n");
    for (const auto& [r, c] : ratings) std::printf("  %.1f %-11s %6d  %5.1f%%\n", r, GradeLabel(r), c, 100.0 * c / n);
    std::printf("labels:\n");
    for (const auto& [l, c] : labels) std::printf("  %-11s %6d  %5.1f%%\n", l.c_str(), c, 100.0 * c / n);
    std::printf("mean work score %.0f\n", static_cast<double>(scoreSum) / n);
    std::printf("given cells per face: min %d, mean %.1f, max %d\n", faceMin, static_cast<double>(faceSum) / (n * 6),
                faceMax);
    // The share is of faces, not puzzles, hence n * 6: 10 puzzles have 60 faces, so 15 faces make
    // 25%.
    for (const auto& [g, c] : perFace) std::printf("  %2d givens: %6d faces  %5.1f%%\n", g, c, 100.0 * c / (n * 6));
    // How many puzzle numbers in a row ever share one label.
    int longest = 0, run = 0;
    // A run restarts at 1 when the label changes: Easy, Easy, Hard gives 1, 2, 1 and a longest run
    // of 2.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        run = (i > 0 && entries[i].label == entries[i - 1].label) ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    std::printf("longest run of one label: %d puzzles\n", longest);
    return 0;
}

// Converts the whole library in memory before writing, so a failed conversion leaves the output
// file untouched. The closing line sets the compact size against the document's, raw and
// compressed.
int Compact(const std::string& path, const std::string& out)
{
    std::vector<LibraryEntry> entries;
    std::string document, compact, error;
    if (!LoadLibrary(path, entries, document)) return 1;
    if (!WriteCompactLibrary(entries, compact, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    if (!WriteWholeFile(out, compact)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu puzzles, %zu bytes raw, %zu bytes gzip -9 (the library document: %zu raw, %zu gzip -9)\n",
                out.c_str(), entries.size(), compact.size(), GzipSize(compact), document.size(), GzipSize(document));
    return 0;
}

// Encodes the parts before writing the first, so an encoding error produces no files. A write
// error stops at that part, and those written earlier stay in the folder.
int Parts(const std::string& path, const std::string& folder)
{
    std::vector<LibraryEntry> entries;
    std::string document, error;
    if (!LoadLibrary(path, entries, document)) return 1;
    std::vector<std::string> parts;
    // The help text gives the part size as 100 puzzles, so it has to follow any change to
    // kLibraryPartPuzzles.
    if (!WriteLibraryParts(entries, kLibraryPartPuzzles, parts, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::size_t total = 0, largest = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The index in the name is the part's position, counted from 0.
        const std::string out = folder + "/" + LibraryPartName("tarnwickpuzzles", static_cast<int>(i));
        if (!WriteWholeFile(out, parts[i])) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
        total += parts[i].size();
        largest = std::max(largest, parts[i].size());
    }
    std::printf("%s: %zu puzzles in %zu parts, %zu bytes in all (%.1f a puzzle), the largest part %zu bytes\n",
                folder.c_str(), entries.size(), parts.size(), total,
                static_cast<double>(total) / static_cast<double>(std::max<std::size_t>(1, entries.size())), largest);
    return 0;
}

// The puzzles a daily or seed link names, made as the game makes them on the device.
int Made(const std::string& link, int days)
{
    const origin::LinkReading reading = origin::ReadLink(link);
    using Kind = origin::PuzzleOrigin::Kind;
    // A library link may read correctly but is refused too, since this mode handles daily and seed
    // links.
    if (reading.status != origin::LinkReading::Status::Good || reading.origin.kind == Kind::Library) {
        std::fprintf(stderr, "--made needs daily=YYYY-MM-DD or seed=SEED-GRADE, not \"%s\"\n", link.c_str());
        return 2;
    }
    // The default of 1 day suits a seed link; a larger count needs dates to step through.
    if (days < 1 || (days > 1 && reading.origin.kind != Kind::Daily)) {
        std::fprintf(stderr, "--days needs a daily link and a count of at least 1\n");
        return 2;
    }
    for (int i = 0; i < days; ++i) {
        // Works on a fresh copy so that i is added to the link's own day. Adding to one shared
        // value would give offsets 0, 1, 3 instead of 0, 1, 2.
        origin::PuzzleOrigin o = reading.origin;
        o.day += i;
        const origin::MakeOrder order = origin::OrderFor(o);
        const made_puzzle::MadePuzzle made = made_puzzle::MakePuzzle(order.seed, order.grade);
        std::printf("%llu %d %s\n", static_cast<unsigned long long>(order.seed), order.grade, made.puzzleString.c_str());
    }
    return 0;
}

// Prints rating, label, hardest technique and solution count for each line that parses; others are
// skipped without a message, so output lines may not match input lines by number.
int ClassicGrade()
{
    const HumanSolver solver(ClassicTable());
    std::string line;
    Grid grid;
    while (std::getline(std::cin, line)) {
        if (!ParseClassicLine(line, grid)) continue;
        const GradeResult g = solver.Solve(grid);
        // Counted separately from the human solver's result, and capped at 2, so a printed 2 means
        // two or more. A puzzle the solver cannot finish shows as "0.0 Unsolved -" followed by
        // this count.
        const int count = CountSolutions(ClassicTable(), grid, 2);
        std::printf("%.1f %s %s %d\n", g.solved ? g.rating : 0.0, g.solved ? GradeLabel(g.rating) : "Unsolved",
                    g.solved ? TechniqueName(g.hardest) : "-", count);
    }
    return 0;
}

int ClassicSolve()
{
    std::vector<Grid> puzzles;
    std::string line;
    Grid grid;
    // Reads and parses the whole input before the clock starts, so the time covers solving alone.
    while (std::getline(std::cin, line))
        if (ParseClassicLine(line, grid)) puzzles.push_back(grid);
    const auto start = Clock::now();
    int unique = 0;
    // The comparison adds 1 for a puzzle with exactly one solution and 0 for none or several.
    for (const Grid& p : puzzles) unique += CountSolutions(ClassicTable(), p, 2) == 1;
    const double elapsed = Seconds(start);
    std::printf("%zu puzzles, %d with one solution, %.3f ms total, %.2f us each\n", puzzles.size(), unique,
                elapsed * 1000.0, puzzles.empty() ? 0.0 : elapsed * 1e6 / static_cast<double>(puzzles.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A count of -1 means not given, since 0 is accepted; 0 threads stands for all cores.
    int count = -1, threads = 0, days = 1;
    std::uint64_t seed = kLibrarySeed;
    // Kept apart from the seed because any value, 0 included, is a valid seed.
    bool seedGiven = false;
    std::string out, verify, stats, compact, parts, made;
    enum { kNone, kClassicGrade, kClassicSolve } classic = kNone;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // read the value as an option. Ends the program with code 2 when nothing follows.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--count") {
            count = std::atoi(value().c_str());
        } else if (arg == "--seed") {
            seed = std::strtoull(value().c_str(), nullptr, 10);
            seedGiven = true;
        } else if (arg == "--out") {
            out = value();
        } else if (arg == "--threads") {
            threads = std::atoi(value().c_str());
        } else if (arg == "--verify") {
            verify = value();
        } else if (arg == "--parts") {
            parts = value();
        } else if (arg == "--compact") {
            compact = value();
        } else if (arg == "--stats") {
            stats = value();
        } else if (arg == "--made") {
            made = value();
        } else if (arg == "--days") {
            days = std::atoi(value().c_str());
        } else if (arg == "--classic-grade") {
            classic = kClassicGrade;
        } else if (arg == "--classic-solve") {
            classic = kClassicSolve;
        } else {
            std::fprintf(stderr, "unknown argument %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    threads = ThreadsOr(threads);
    // Modes are chosen after the arguments are read, so options may come in any order. The order
    // of these tests decides when several modes are given: --verify together with --stats just
    // verifies.
    if (classic == kClassicGrade) return ClassicGrade();
    if (classic == kClassicSolve) return ClassicSolve();
    if (!made.empty()) return Made(made, days);
    if (!verify.empty()) return Verify(verify, threads);
    if (!stats.empty()) return Stats(stats);
    if (!parts.empty()) {
        if (out.empty()) {
            std::fprintf(stderr, "--parts needs --out\n");
            return 2;
        }
        return Parts(parts, out);
    }
    if (!compact.empty()) {
        if (out.empty()) {
            std::fprintf(stderr, "--compact needs --out\n");
            return 2;
        }
        return Compact(compact, out);
    }
    // Generation needs both a count and an output file; with one missing, control falls through to
    // the help and exit code 2.
    if (count >= 0 && !out.empty()) {
        if (!seedGiven) std::fprintf(stderr, "no --seed given, using %llu\n", static_cast<unsigned long long>(seed));
        return Generate(count, seed, out, threads);
    }
    PrintHelp();
    return 2;
}
