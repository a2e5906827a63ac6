// library_steps_test.cpp: shipped puzzles of every grade solved from their start by explained steps alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "solver/step_replay.h"
#include "solver/step_words.h"

namespace puzzle {
namespace {

std::string LibraryDocument()
{
    const char* dir = std::getenv("HEXALUME_RESOURCES");
    std::ifstream in(std::string(dir != nullptr ? dir : "resources") + "/tarnwickpuzzles.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LibrarySteps, TwoHundredPuzzlesOfEveryGradeSolveByExplainedStepsAlone)
{
    const std::vector<LabelledPuzzle> picked = PickAcrossGrades(ScanLibraryPuzzles(LibraryDocument()), 40);
    ASSERT_EQ(picked.size(), 200u);
    std::array<int, kTechniqueCount> uses{};
    for (std::size_t i = 0; i < picked.size(); ++i) {
        ReplayPuzzle puzzle;
        ASSERT_TRUE(ReadReplayPuzzle(picked[i].text, puzzle)) << i;
        const ReplayReport r = ReplayBySteps(puzzle);
        EXPECT_EQ(r.end, StepOutcome::Complete) << "puzzle " << i << " (" << picked[i].label << ") after " << r.steps;
        EXPECT_EQ(r.wrongPlacements, 0) << i;
        EXPECT_EQ(r.wrongEliminations, 0) << i;
        for (int t = 0; t < kTechniqueCount; ++t) uses[t] += r.uses[t];
    }
    // The harder grades need the eliminating techniques; each of these must have been explained at least once.
    for (Technique t : {Technique::FullHouse, Technique::HiddenSingleBox, Technique::HiddenSingleLine,
                        Technique::NakedSingle, Technique::Pointing, Technique::Claiming, Technique::NakedPair})
        EXPECT_GT(uses[static_cast<int>(t)], 0) << TechniqueName(t);
    for (int t = 0; t < kTechniqueCount; ++t)
        std::printf("%-20s %6d steps\n", TechniqueName(static_cast<Technique>(t)), uses[t]);
}

}  // namespace
}  // namespace puzzle
