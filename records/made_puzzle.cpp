// made_puzzle.cpp: the generator run until it gives the grade asked for.
#include "records/made_puzzle.h"

#include <cstring>

#include "records/puzzle_origin.h"
#include "solver/generator.h"
#include "solver/house_table.h"
#include "solver/rng.h"

namespace made_puzzle {

MadePuzzle MakePuzzle(std::uint64_t seed, int grade, const std::atomic<bool>* stop)
{
    // Built once and only read afterwards, so makers on other threads may share it.
    static const puzzle::HumanSolver solver(puzzle::CubeTable());
    const int tier = grade < 0 ? 0 : (grade >= origin::kGrades ? origin::kGrades - 1 : grade);
    MadePuzzle made;
    std::uint64_t runSeed = seed;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const puzzle::GeneratedPuzzle generated =
            puzzle::GenerateCubePuzzle(runSeed, solver, puzzle::GenerationCeiling(tier));
        made.puzzleString = puzzle::ToPuzzleString(generated.puzzle);
        made.rating = generated.grade.rating;
        made.attempts = attempt;
        if (std::strcmp(puzzle::GradeLabel(generated.grade.rating), origin::GradeName(tier)) == 0) break;
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) break;
        runSeed = puzzle::DeriveSeed(seed, static_cast<std::uint64_t>(attempt));
    }
    return made;
}

}  // namespace made_puzzle
