// statistics.cpp: counts, best and median times, streaks of solve days and the chart's recent solves.
#include "records/statistics.h"

#include <algorithm>
#include <optional>

#include "records/play_calendar.h"

namespace {

// Streaks over the union of the earlier games' latest run and the detailed games' solve days.
void ComputeStreaks(const EarlierGames& earlier, std::vector<int> days, int today, DifficultyStatistics& out)
{
    // Several solves on one day count once, and rising order lets a single pass grow the run.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    int runFirst = earlier.lastStreakFirstDay, runLast = earlier.lastStreakLastDay;
    int longest = earlier.longestStreak;
    // With an earlier run of days 10 to 12 and solves on 11, 13, 14 and 20, day 11 is skipped, 13
    // and 14 stretch the run to 10..14 (length 5), and 20 starts a new run. A negative runLast
    // means there is no run yet.
    for (int day : days) {
        if (runLast >= 0 && day >= runFirst && day <= runLast) continue;  // already in the earlier run
        if (runLast >= 0 && day == runLast + 1) {
            runLast = day;
        } else if (runLast < 0 || day > runLast) {
            runFirst = runLast = day;
        } else {
            continue;  // before the earlier run: those days are folded and their runs counted already
        }
        longest = std::max(longest, runLast - runFirst + 1);
    }
    out.longestStreak = longest;
    // A last solve on day 20 still counts when today is 21, but gives 0 when today is 22.
    out.currentStreak = runLast >= 0 && runLast >= today - 1 ? runLast - runFirst + 1 : 0;
}

}  // namespace

DifficultyStatistics ComputeStatistics(const GameRecord& record, const StatisticsKey& key, int today)
{
    DifficultyStatistics s;
    const auto found = record.earlier.find(key);
    // The totals start from the earlier games, which are kept only in sum; the median and the
    // chart can use just the games in detail.
    const EarlierGames earlier = found != record.earlier.end() ? found->second : EarlierGames();
    s.started = earlier.started;
    s.solved = earlier.solved;
    s.bestSeconds = earlier.bestSeconds;
    std::vector<double> times;
    std::vector<int> days;
    for (const PlayedGame& g : record.games) {
        if (g.Key() != key) continue;
        ++s.started;
        if (!g.solved) continue;
        ++s.solved;
        times.push_back(g.playSeconds);
        if (s.bestSeconds < 0 || g.playSeconds < s.bestSeconds) s.bestSeconds = g.playSeconds;
        // A solve whose date cannot be read still counts in the totals and times, but not in the
        // streaks.
        if (const auto day = play_calendar::ParseDay(g.solvedAt)) days.push_back(*day);
    }
    // Compared before subtracting, since the sizes are unsigned: 35 times start at index 5, while
    // 12 start at 0.
    const size_t first = times.size() > DifficultyStatistics::kChartGames ? times.size() - DifficultyStatistics::kChartGames : 0;
    // Copied before the sort for the median below, because the chart needs the times in the order
    // of the record.
    s.recentSolveSeconds.assign(times.begin() + long(first), times.end());
    for (size_t i = 0; i < s.recentSolveSeconds.size(); ++i) {
        if (s.recentBestIndex < 0 || s.recentSolveSeconds[i] < s.recentSolveSeconds[size_t(s.recentBestIndex)]) {
            s.recentBestIndex = int(i);
        }
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        // An even count takes the mean of the middle two: 40, 50, 70 and 90 give 60.
        s.medianSeconds = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    ComputeStreaks(earlier, std::move(days), today, s);
    return s;
}

bool IsBestTime(const GameRecord& record, const StatisticsKey& key, double seconds, int excludeId)
{
    const auto found = record.earlier.find(key);
    const double earlierBest = found != record.earlier.end() ? found->second.bestSeconds : -1;
    // Equalling an earlier time is not a new best, here and in the loop below. A negative best
    // means no earlier solve.
    if (earlierBest >= 0 && seconds >= earlierBest) return false;
    for (const PlayedGame& g : record.games) {
        if (g.id != excludeId && g.Key() == key && g.solved && seconds >= g.playSeconds) return false;
    }
    return true;
}

std::vector<StatisticsKey> StatisticsPages(const GameRecord& record)
{
    std::vector<StatisticsKey> pages;
    for (int grade = 0; grade < GameRecord::kGrades; ++grade) pages.push_back({grade, StatisticsKey::kNoExtraHints});
    std::vector<StatisticsKey> played;
    for (const PlayedGame& g : record.games) played.push_back(g.Key());
    for (const auto& entry : record.earlier) played.push_back(entry.first);
    // Grade by grade (the ungraded last), and within one the fewest extra hints first (the highest level).
    const auto order = [](const StatisticsKey& a, const StatisticsKey& b) {
        const int ga = a.grade < 0 ? GameRecord::kGrades : a.grade, gb = b.grade < 0 ? GameRecord::kGrades : b.grade;
        return ga != gb ? ga < gb : a.hintLevel > b.hintLevel;
    };
    for (const StatisticsKey& key : played) {
        // The played list has a key for every game, so repeats and the pages already added are
        // left out here.
        if (std::find(pages.begin(), pages.end(), key) == pages.end()) pages.push_back(key);
    }
    std::sort(pages.begin(), pages.end(), order);
    return pages;
}
