// steps_bench.cpp: prints how long one explained step takes to find, median and worst, over 40 library
// puzzles of each of the five grades solved from their start by explained steps alone (one of each grade
// with HEXALUME_BENCH_TINY set).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "solver/step_replay.h"

int main()
{
    std::ifstream in(HEXALUME_LIBRARY_PATH);
    std::stringstream document;
    document << in.rdbuf();
    if (document.str().empty()) {
        std::fprintf(stderr, "cannot read %s\n", HEXALUME_LIBRARY_PATH);
        return 1;
    }
    const int perGrade = std::getenv("HEXALUME_BENCH_TINY") != nullptr ? 1 : 40;
    std::printf("explained steps: %s\n", puzzle::StepBenchmarkReport(document.str(), perGrade).c_str());
    return 0;
}
