// step_replay.h: solving a library puzzle from its start by explained steps alone, checking every step
// against the solution and timing each search. Shared by the tests, the desktop benchmark and the
// browser's benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/step_finder.h"

namespace puzzle {

struct ReplayPuzzle {
    StepBoard start;  // the givens
    std::array<std::uint8_t, kMaxCells> solution{};
};

// A library puzzle string (givens as letters, open cells as their solution digits). False when it is not
// a whole cube or the copies of a position disagree.
bool ReadReplayPuzzle(std::string_view text, ReplayPuzzle& out);

// The puzzle strings of the library document with their grade labels, in document order, read with a
// plain scan of its "puzzle" elements (the library is written by our own tool).
struct LabelledPuzzle {
    std::string label;
    std::string text;
};
std::vector<LabelledPuzzle> ScanLibraryPuzzles(std::string_view document);

// `perGrade` puzzles of each grade label, taken in document order, grades in order of difficulty.
std::vector<LabelledPuzzle> PickAcrossGrades(const std::vector<LabelledPuzzle>& all, int perGrade);

struct ReplayReport {
    StepOutcome end = StepOutcome::Stuck;  // Complete when solved to the end
    int steps = 0;
    int wrongPlacements = 0;    // digits placed that differ from the solution
    int wrongEliminations = 0;  // removed candidates that were the solution
    std::array<int, kTechniqueCount> uses{};
    std::vector<double> searchMicros;  // the time of every search, the last (the one that ends) included
};

// `beforeSearch`, when given, sees the board of every search before it runs.
ReplayReport ReplayBySteps(const ReplayPuzzle& puzzle,
                           const std::function<void(const StepBoard&)>& beforeSearch = nullptr);

// Median and largest of a set of times.
struct TimeFigures {
    double median = 0;
    double worst = 0;
    std::size_t count = 0;
};
TimeFigures Figures(std::vector<double> micros);

// Replays `perGrade` puzzles of each grade of the library document and reports one line: how many were
// solved by explained steps with no wrong digit or removal, the steps taken, and the time of one step's
// search in microseconds: the median over every 16th search, each repeated for a millisecond so that a
// coarse clock (a browser's) still measures it, and the worst single search.
std::string StepBenchmarkReport(std::string_view document, int perGrade);
// The same for puzzles already picked (a library in another form than the document).
std::string StepBenchmarkReport(const std::vector<LabelledPuzzle>& picked);

}  // namespace puzzle
