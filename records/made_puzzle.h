// made_puzzle.h: a puzzle made on the device from a seed at a grade, the same on every machine.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace made_puzzle {

struct MadePuzzle {
    std::string puzzleString;  // the 486-character library form: givens as letters, open cells as digits
    double rating = 0;         // the grader's rating of its hardest step
    int attempts = 0;          // generator runs it took to reach the grade
};

// Generator runs are tried from the seed (then from seeds derived from it) until one is graded exactly
// `grade` (0 "Easy" .. 4 "Diabolical"); each is solvable by the human solver within the grade's technique
// ceiling and so has one solution. After kMaxAttempts runs the last one is taken: still within the
// ceiling, perhaps graded lower.
// `stop`, when given and set, ends the work after the run in progress (the result is then incomplete).
constexpr int kMaxAttempts = 64;
MadePuzzle MakePuzzle(std::uint64_t seed, int grade, const std::atomic<bool>* stop = nullptr);

}  // namespace made_puzzle
