// step_replay.cpp: reading library puzzles by position and replaying them step by step.
#include "solver/step_replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "model/cube_topology.h"
#include "model/puzzle_string.h"

namespace puzzle {

// Turns library text into puzzles and measures how far FindStep alone gets with them. The text is
// scanned for puzzle elements, a number of each grade is picked, and each string is read into a
// start board and a solution by position. The replay then alternates FindStep and ApplyStep until
// a search returns something other than Found, comparing each step with the solution. The
// benchmark hooks into the replay to time some boards repeatedly and condenses everything into one
// line.
bool ReadReplayPuzzle(std::string_view text, ReplayPuzzle& out)
{
    const puzzle_string::ReadResult read = puzzle_string::Read(text);
    if (!read.ok || read.tooShortToRead) return false;
    static const std::array<int, cube::kCells> position = cube::BuildPositionTable();
    // Clearing first matters because a zero in solution marks a position not yet seen. After a
    // false return, out may be partly filled.
    out = ReplayPuzzle{};
    for (int cell = 0; cell < cube::kCells; ++cell) {
        const puzzle_string::CellContent& c = read.cells[cell];
        const int p = position[cell];
        if (c.solvedValue < 1 || c.solvedValue > kDigits) return false;
        const bool given = (c.flag & puzzle_string::kFlagHint) != 0;
        const auto digit = static_cast<std::uint8_t>(c.solvedValue);
        // Several cells can map to one position. Later copies must match the first in digit and in
        // being given or not: a given 7 and an open 7 at the same position reject the puzzle.
        if (out.solution[p] != 0 && (out.solution[p] != digit || (out.start.value[p] != 0) != given)) return false;
        out.solution[p] = digit;
        out.start.value[p] = given ? digit : 0;
    }
    return true;
}

std::vector<LabelledPuzzle> ScanLibraryPuzzles(std::string_view doc)
{
    std::vector<LabelledPuzzle> out;
    // The body moves at beyond the tag or element just handled, so each search resumes from there.
    for (std::size_t at = doc.find("<puzzle"); at != std::string_view::npos; at = doc.find("<puzzle", at)) {
        const std::size_t open = doc.find('>', at);
        if (open == std::string_view::npos) break;
        const std::string_view tag = doc.substr(at, open - at);
        at = open;
        // Exactly seven characters is a tag without attributes; a longer one needs white space
        // next to be this element.
        if (tag.size() > 7 && tag[7] != ' ' && tag[7] != '\t' && tag[7] != '\n') continue;  // "<puzzles"
        const std::size_t close = doc.find("</puzzle>", open);
        // An element without its end stops the scan, and the puzzles collected so far are still
        // returned.
        if (close == std::string_view::npos) break;
        LabelledPuzzle p;
        if (const std::size_t l = tag.find("label=\""); l != std::string_view::npos) {
            const std::size_t end = tag.find('"', l + 7);
            // Seven is the length of label=" including the quote. If the closing quote is absent,
            // substr clips the length and the label runs to the end of the tag.
            p.label = std::string(tag.substr(l + 7, end - l - 7));
        }
        // Drops line breaks and indentation inside the element, so the string may be wrapped in
        // the document.
        for (char ch : doc.substr(open + 1, close - open - 1))
            if (ch > ' ') p.text.push_back(ch);
        out.push_back(std::move(p));
        at = close;
    }
    return out;
}

// Walks the whole list once per grade. Labels must match exactly, others are left out, and a grade
// with too few puzzles simply adds fewer.
std::vector<LabelledPuzzle> PickAcrossGrades(const std::vector<LabelledPuzzle>& all, int perGrade)
{
    std::vector<LabelledPuzzle> out;
    for (const char* grade : {"Easy", "Medium", "Hard", "Fiendish", "Diabolical"}) {
        int taken = 0;
        for (const LabelledPuzzle& p : all)
            if (taken < perGrade && p.label == grade) {
                out.push_back(p);
                ++taken;
            }
    }
    return out;
}

ReplayReport ReplayBySteps(const ReplayPuzzle& puzzle, const std::function<void(const StepBoard&)>& beforeSearch)
{
    const HouseTable& table = CubeTable();
    ReplayReport report;
    StepBoard board = puzzle.start;
    // Every step makes progress (a digit or a candidate less), so the count is bounded; the bound guards
    // against a fault that repeats a step.
    const int limit = table.cellCount * (kDigits + 1);
    while (report.steps <= limit) {
        // Called outside the timed span, so the time it takes doesn't enter searchMicros.
        if (beforeSearch) beforeSearch(board);
        const auto begin = std::chrono::steady_clock::now();
        const StepSearch found = FindStep(table, board);
        const auto end = std::chrono::steady_clock::now();
        report.searchMicros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        if (found.outcome != StepOutcome::Found) {
            report.end = found.outcome;
            return report;
        }
        const Step& s = found.step;
        ++report.steps;
        ++report.uses[static_cast<int>(s.technique)];
        // Mistakes are counted, but the step is applied all the same and the replay goes on from
        // the resulting board.
        if (s.Places() && puzzle.solution[s.placeCell] != s.placeDigit) ++report.wrongPlacements;
        for (const Elimination& e : s.eliminations)
            if (e.digits & DigitBit(puzzle.solution[e.cell])) ++report.wrongEliminations;
        ApplyStep(table, s, board);
    }
    // Reached only when the step limit runs out, which is reported like a board with no step left.
    report.end = StepOutcome::Stuck;
    return report;
}

// Takes its own copy to sort. An empty set gives zeros, and an even count gives the upper of the
// two middle values: 3 for 1, 2, 3, 8.
TimeFigures Figures(std::vector<double> micros)
{
    TimeFigures f;
    f.count = micros.size();
    if (micros.empty()) return f;
    std::sort(micros.begin(), micros.end());
    f.median = micros[micros.size() / 2];
    f.worst = micros.back();
    return f;
}

std::string StepBenchmarkReport(std::string_view document, int perGrade)
{
    return StepBenchmarkReport(PickAcrossGrades(ScanLibraryPuzzles(document), perGrade));
}

// A puzzle that can't be read is skipped but still counts in the puzzles figure. Solved demands a
// complete board with no wrong placement or elimination.
std::string StepBenchmarkReport(const std::vector<LabelledPuzzle>& picked)
{
    std::vector<double> all, repeated;
    int solved = 0, steps = 0;
    long searches = 0;
    const auto sample = [&](const StepBoard& board) {
        // The counter runs on across puzzles, so searches 0, 16, 32 and so on of the whole
        // benchmark are sampled.
        if (searches++ % 16 != 0) return;
        using Clock = std::chrono::steady_clock;
        const auto begin = Clock::now();
        int runs = 0;
        std::chrono::duration<double, std::micro> spent{};
        do {
            // The volatile store keeps the optimizer from discarding a result that nothing reads.
            volatile StepOutcome keep = FindStep(CubeTable(), board).outcome;
            (void)keep;
            ++runs;
            spent = Clock::now() - begin;
        } while (runs < 2 || spent.count() < 1000.0);
        // The loop makes at least two runs and lasts at least 1000 microseconds, so a search of 40
        // microseconds is averaged over about 25 runs.
        repeated.push_back(spent.count() / runs);
    };
    for (const LabelledPuzzle& p : picked) {
        ReplayPuzzle puzzle;
        if (!ReadReplayPuzzle(p.text, puzzle)) continue;
        const ReplayReport r = ReplayBySteps(puzzle, sample);
        if (r.end == StepOutcome::Complete && r.wrongPlacements == 0 && r.wrongEliminations == 0) ++solved;
        steps += r.steps;
        all.insert(all.end(), r.searchMicros.begin(), r.searchMicros.end());
    }
    // The worst time comes from the single searches of the replay, the median from the repeated
    // samples.
    const TimeFigures single = Figures(std::move(all));
    const TimeFigures timed = Figures(std::move(repeated));
    char line[240];
    std::snprintf(line, sizeof line,
                  "puzzles %zu solved %d steps %d searches %zu sampled %zu median_us %.1f worst_us %.1f",
                  picked.size(), solved, steps, single.count, timed.count, timed.median, single.worst);
    return line;
}

}  // namespace puzzle
