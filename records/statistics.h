// statistics.h: what the statistics panel shows for one difficulty, worked out from the game record.
#pragma once

#include <vector>

#include "records/game_record.h"

struct DifficultyStatistics {
    static constexpr size_t kChartGames = 30;

    int started = 0;
    int solved = 0;
    double bestSeconds = -1;      // -1: none solved
    double medianSeconds = -1;    // of the solves kept in detail; -1: none
    int currentStreak = 0;        // days in a row with a solve, ending today or yesterday
    int longestStreak = 0;
    std::vector<double> recentSolveSeconds;  // the last kChartGames solve times, oldest first
    int recentBestIndex = -1;     // the fastest of them (the earliest when tied); -1 when empty
};

// `today` is a day number (play_calendar::DayNumber). A streak still stands on a day without a solve yet:
// it breaks only when a whole day passes without one.
DifficultyStatistics ComputeStatistics(const GameRecord& record, int difficulty, int today);

// Whether `seconds` beats every earlier solve of the difficulty (the first solve is a best too). The game
// with id `excludeId` (the one just solved) is not compared with itself.
bool IsBestTime(const GameRecord& record, int difficulty, double seconds, int excludeId);
