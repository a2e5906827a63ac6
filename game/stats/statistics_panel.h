// statistics_panel.h: fills the statistics panel's texts and draws its chart of recent solve times as
// canvas rectangles (one bar per solve, the fastest in the best bar's colour).
#pragma once

#include <string>

#include "records/statistics.h"

namespace host {
class Node;
}

// Names of the panel's elements in the scene data.
struct StatisticsPanelNames {
    static constexpr const char* difficulty = "StatisticsDifficultyText";
    static constexpr const char* started = "StatisticsTable/StartedValue";
    static constexpr const char* solved = "StatisticsTable/SolvedValue";
    static constexpr const char* best = "StatisticsTable/BestValue";
    static constexpr const char* median = "StatisticsTable/MedianValue";
    static constexpr const char* currentStreak = "StatisticsTable/CurrentStreakValue";
    static constexpr const char* longestStreak = "StatisticsTable/LongestStreakValue";
    static constexpr const char* chart = "StatisticsChart";
    // Inside the chart: the bars' area (its size is the scale), the two bar templates, the labels.
    static constexpr const char* bars = "ChartBars";
    static constexpr const char* barTemplate = "ChartBar";
    static constexpr const char* bestBarTemplate = "ChartBestBar";
    static constexpr const char* scaleText = "ChartScaleText";
    static constexpr const char* bestText = "ChartBestText";
    static constexpr const char* bestMarker = "ChartMarks/ChartBestMarker";
    static constexpr const char* emptyText = "ChartEmptyText";
    static constexpr const char* barPrefix = "Bar";
};

// The name of a page of statistics: its grade ("Hard"; "Ungraded" for games whose grade is not known), and
// beside it the hint level when that added hints ("Hard · Fast Play! hints").
std::string StatisticsPageName(const StatisticsKey& key);

// "1 day", "3 days".
std::string DaysText(int days);

// Puts the numbers into the panel and lays out the chart's bars. Missing elements are skipped.
void FillStatisticsPanel(host::Node& panel, const DifficultyStatistics& stats, const StatisticsKey& key);
