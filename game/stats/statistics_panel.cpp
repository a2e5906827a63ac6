// statistics_panel.cpp: the statistics panel's texts and its bar chart.
#include "game/stats/statistics_panel.h"

#include <algorithm>

#include "host/node.h"
#include "host/scene.h"
#include "host/ui.h"
#include "records/puzzle_origin.h"

namespace {

using Names = StatisticsPanelNames;

// A missing node, or one without a UIText, leaves everything as it was, so a scene variant may
// omit an element.
void SetText(host::Node& root, const char* path, const std::string& value)
{
    host::Node* node = root.Find(path);
    if (host::UIText* text = node != nullptr ? node->Get<host::UIText>() : nullptr) text->text = value;
}

// A negative time stands for no time at all and shows as a dash; zero is still formatted as a
// time.
std::string TimeOrDash(double seconds) { return seconds < 0 ? std::string("-") : FormatPlayTime(seconds); }

// The bar nodes of the chart, made from the template on first use and kept for later fills.
host::Node* BarAt(host::Node& area, const host::Node& barTemplate, size_t index)
{
    // The name is the only link between a slot and its bar: index 0 looks for the prefix followed
    // by 0.
    const std::string name = Names::barPrefix + std::to_string(index);
    if (host::Node* bar = area.Find(name)) return bar;
    host::NodeRef made = area.GetScene().Instantiate(barTemplate, &area);
    // Without this name the next fill would not find the bar and would add another on top of it.
    made->SetName(name);
    return made.Get();
}

// Redraws the chart in place: bars from an earlier page are reused, recoloured or hidden, so every
// property that varies between pages has to be set again here.
void DrawChart(host::Node& chart, const DifficultyStatistics& stats)
{
    host::Node* area = chart.Find(Names::bars);
    const host::Node* barTemplate = chart.Find(Names::barTemplate);
    const host::Node* bestTemplate = chart.Find(Names::bestBarTemplate);
    const host::RectTransform* areaRect = area != nullptr ? area->Get<host::RectTransform>() : nullptr;
    // The best bar's template is not required; without it the best bar takes the normal colour.
    if (area == nullptr || barTemplate == nullptr || areaRect == nullptr) return;

    const std::vector<double>& times = stats.recentSolveSeconds;
    const size_t slots = DifficultyStatistics::kChartGames;
    // The scale's top is the slowest time shown, so every bar fits and the slowest fills the height.
    const double top = times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
    const float width = areaRect->sizeDelta.x, height = areaRect->sizeDelta.y;
    // The slot width comes from the fixed number of slots, not from the number of solves, so bars
    // keep their width and fill from the left.
    const float slot = width / float(slots);
    const host::UIImage* normalLook = barTemplate->Get<host::UIImage>();
    const host::UIImage* bestLook = bestTemplate != nullptr ? bestTemplate->Get<host::UIImage>() : nullptr;

    for (size_t i = 0; i < slots; ++i) {
        // A slot without a time is only looked up, never created; a bar left there by a fuller
        // page is then hidden below.
        host::Node* bar = i < times.size() ? BarAt(*area, *barTemplate, i) : area->Find(Names::barPrefix + std::to_string(i));
        if (bar == nullptr) continue;
        const bool shown = i < times.size();
        bar->SetActive(shown);
        if (!shown) continue;
        // A very quick solve still shows as a sliver, so no solve vanishes from the chart.
        const float fraction = top > 0 ? float(times[i] / top) : 1.0f;
        // With a height of 200 and a slowest time of 600 s, a 60 s solve is 20 high, while a 3 s
        // solve would be 1 and is raised to 6.
        const float barHeight = std::max(height * 0.03f, height * fraction);
        if (auto* rect = bar->Get<host::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = host::Vec2(0, 0);
            // The pivot at the bottom centre makes the bar grow upwards and lets its x be the
            // middle of its slot.
            rect->pivot = host::Vec2(0.5f, 0);
            rect->sizeDelta = host::Vec2(slot * 0.72f, barHeight);
        }
        bar->localPosition = host::Vec3((float(i) + 0.5f) * slot, 0, 0);
        // A negative index means there is no best solve, and matches no bar.
        const bool best = int(i) == stats.recentBestIndex;
        if (auto* image = bar->Get<host::UIImage>()) {
            // The colour is set on ordinary bars too, since a kept bar may have been the best one
            // on the page shown before.
            const host::UIImage* look = best && bestLook != nullptr ? bestLook : normalLook;
            if (look != nullptr) image->color = look->color;
        }
        if (best) {
            SetText(chart, Names::bestText, "Best " + FormatPlayTime(times[i]));
            if (host::Node* marker = chart.Find(Names::bestMarker)) {
                // A dot just above the bar; the slowest bar's dot stays inside the chart.
                const float dot = std::min(slot * 0.72f, 14.0f);
                if (auto* rect = marker->Get<host::RectTransform>()) rect->sizeDelta = host::Vec2(dot, dot);
                // With a height of 200 and a dot of 14, a bar of 100 puts the dot at 106, but a
                // bar of 200 puts it at 186, over the bar's top.
                marker->localPosition = host::Vec3((float(i) + 0.5f) * slot, std::min(barHeight + 6, height - dot), 0);
            }
        }
    }
    // The loop touches the label and marker only when it meets the best bar, so they are hidden
    // here when there is none, or the previous page's would stay.
    if (host::Node* label = chart.Find(Names::bestText)) label->SetActive(stats.recentBestIndex >= 0);
    if (host::Node* marker = chart.Find(Names::bestMarker)) marker->SetActive(stats.recentBestIndex >= 0);
    if (host::Node* empty = chart.Find(Names::emptyText)) empty->SetActive(times.empty());
    if (host::Node* scale = chart.Find(Names::scaleText)) {
        scale->SetActive(!times.empty());
        SetText(chart, Names::scaleText, FormatPlayTime(top));
    }
}

}  // namespace

// PlayLine uses this name as well, so the line under the title and the panel's heading word a
// grade alike.
std::string StatisticsPageName(const StatisticsKey& key)
{
    // An unnamed grade is expected as an empty string, not null, because the first character is
    // read directly.
    const char* grade = origin::GradeName(key.grade);
    std::string name = *grade != '\0' ? grade : "Ungraded";
    // The hint level stands beside the grade when it added hints to the puzzle's givens.
    if (key.hintLevel != StatisticsKey::kNoExtraHints) {
        name += std::string(" \u00b7 ") + origin::HintLevelName(key.hintLevel) + " hints";
    }
    return name;
}

// Only exactly 1 is singular, so an absent streak reads "0 days".
std::string DaysText(int days) { return std::to_string(days) + (days == 1 ? " day" : " days"); }

// RefreshStatisticsPanel reads the heading back after this call to choose its font size, so the
// heading has to be written here first.
void FillStatisticsPanel(host::Node& panel, const DifficultyStatistics& stats, const StatisticsKey& key)
{
    SetText(panel, Names::difficulty, StatisticsPageName(key));
    SetText(panel, Names::started, std::to_string(stats.started));
    SetText(panel, Names::solved, std::to_string(stats.solved));
    SetText(panel, Names::best, TimeOrDash(stats.bestSeconds));
    SetText(panel, Names::median, TimeOrDash(stats.medianSeconds));
    SetText(panel, Names::currentStreak, DaysText(stats.currentStreak));
    SetText(panel, Names::longestStreak, DaysText(stats.longestStreak));
    if (host::Node* chart = panel.Find(Names::chart)) DrawChart(*chart, stats);
}
