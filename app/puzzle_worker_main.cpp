// puzzle_worker_main.cpp: the browser's puzzle maker, run in a Web Worker (web/puzzle_worker_glue.js
// passes the orders in), so that the page keeps drawing while a puzzle is made.
#include <cstdio>
#include <emscripten/emscripten.h>
#include <string>

#include "records/made_puzzle.h"

extern "C" {

// "puzzle rating attempts" for the seed (a whole number below 2^53) and grade.
EMSCRIPTEN_KEEPALIVE const char* hexalume_make_puzzle(double seed, int grade)
{
    static std::string answer;
    const made_puzzle::MadePuzzle made = made_puzzle::MakePuzzle(static_cast<std::uint64_t>(seed), grade);
    char figures[64];
    std::snprintf(figures, sizeof figures, " %.2f %d", made.rating, made.attempts);
    answer = made.puzzleString + figures;
    return answer.c_str();
}

}  // extern "C"

int main() { return 0; }
