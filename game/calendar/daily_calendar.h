// daily_calendar.h: the calendar of daily puzzles, opened from the main menu: thirty days at a time, each
// marked solved, started or new with its solve time and the grade its daily is made at.
#pragma once

#include <cstdint>
#include <functional>

#include "game/calendar/calendar_days.h"
#include "game/game_feature.h"

class PlayStatistics;

class DailyCalendar : public GameFeature {
public:
    static constexpr int kDays = 30;
    // The record of games comes from the statistics and the dailies played and solved from the puzzle
    // sources, each of which keeps its own current; a tap on a day hands its day number to `playDaily`,
    // which starts (or goes on with) that daily.
    DailyCalendar(const PlayStatistics& statistics, std::function<const PuzzleOriginRecord&()> origins,
                  std::function<void(std::int64_t day)> playDaily)
        : statistics_(statistics), origins_(std::move(origins)), playDaily_(std::move(playDaily))
    {
    }

    void OnAttach() override;
    // The other variant is filled in as well, once the calendar has been opened.
    void OnLayoutTurned(bool) override
    {
        if (!shown_.empty()) Refresh();
    }

    // The newest day shown, and what the panel shows, for tests.
    std::int64_t LastDayShown() const { return lastDay_; }
    const std::vector<CalendarDay>& DaysShown() const { return shown_; }

private:
    void Show();
    void Page(int by);
    void Refresh();

    const PlayStatistics& statistics_;
    std::function<const PuzzleOriginRecord&()> origins_;
    std::function<void(std::int64_t day)> playDaily_;
    std::int64_t lastDay_ = 0;
    std::vector<CalendarDay> shown_;
};
