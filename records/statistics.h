// statistics.h: what the statistics panel shows for one grade and hint level, worked out from the game
// record.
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
DifficultyStatistics ComputeStatistics(const GameRecord& record, const StatisticsKey& key, int today);

// Whether `seconds` beats every earlier solve of the grade and hint level (the first solve is a best too).
// The game with id `excludeId` (the one just solved) is not compared with itself.
bool IsBestTime(const GameRecord& record, const StatisticsKey& key, double seconds, int excludeId);

// The pages of the statistics panel, in its order: every grade without extra hints (played or not), then
// every other grade and hint level that the record holds games of, grade by grade, fewer hints first; the
// ungraded games last.
std::vector<StatisticsKey> StatisticsPages(const GameRecord& record);
