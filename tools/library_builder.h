// library_builder.h: making a whole library on several threads, the same for any thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/generator.h"
#include "tools/library_file.h"

namespace puzzle {

// Puzzle i comes from DeriveSeed(seed, i) with the technique ceiling of tier i mod kGenerationTiers.
// A puzzle equal to an earlier one is made again from a further derived seed.
struct BuildOptions {
    int count = 9999;
    std::uint64_t seed = 0;
    int threads = 1;
    std::function<void(int done, int total)> progress;  // called from worker threads, serialised
};

std::vector<LibraryEntry> BuildLibrary(const BuildOptions& options);

LibraryEntry MakeEntry(const GeneratedPuzzle& generated);

// Orders entries so that every label is spread evenly over the whole library; within a label the
// original order is kept.
std::vector<LibraryEntry> SpreadByLabel(std::vector<LibraryEntry> entries);

}  // namespace puzzle
