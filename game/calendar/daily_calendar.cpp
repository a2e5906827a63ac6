// daily_calendar.cpp: the calendar panel: its words, its paging and its rows.
#include "game/calendar/daily_calendar.h"

#include "game/panel_table.h"
#include "game/stats/play_statistics.h"
#include "host/node.h"
#include "host/ui.h"
#include "records/puzzle_origin.h"

namespace {

using Args = Quorvane::UI::QVButtonSelectEventArgs;

// The status marks' colours, as the scene data gives the new day's; solved and started stand out in every theme.
const host::Color kSolvedMark{0.2f, 0.62f, 0.36f, 1.0f};
const host::Color kStartedMark{0.95f, 0.62f, 0.12f, 1.0f};
const host::Color kNewMark{0.72f, 0.75f, 0.82f, 1.0f};

// A path that finds no node, or a node without a UIText, is passed over and changes nothing.
void SetText(host::Node& root, const std::string& path, const std::string& value)
{
    host::Node* node = root.Find(path);
    if (host::UIText* text = node != nullptr ? node->Get<host::UIText>() : nullptr) text->text = value;
}

// For "Sat 2 Jan" the first space is at index 3, so the text from index 4 on, "2 Jan", is
// returned.
std::string ShortDate(std::int64_t day)
{
    const std::string text = CalendarDateText(day);
    return text.substr(text.find(' ') + 1);  // without the weekday
}

}  // namespace

void DailyCalendar::OnAttach()
{
    // Shared by CLOSE and the empty word below, so a click on this panel that no other handler
    // takes also closes it.
    const ClickHandler close = [this](const Args&) {
        Game().HidePanel(panels::kCalendar);
        Game().ShowPanel(FindPanelRow(panels::kCalendar)->returnsTo);
        return true;
    };
    Game().AddCommands(panels::kCalendar, {{"EARLIER",
                                            [this](const Args&) {
                                                Page(-kDays);
                                                return true;
                                            }},
                                           {"LATER",
                                            [this](const Args&) {
                                                Page(kDays);
                                                return true;
                                            }},
                                           {"CLOSE", close},
                                           {"", close}});
    // A tap on a day's row plays its daily.
    std::vector<PanelCommand> days;
    // Each handler keeps its row index, not a day. The day is looked up at the click, so after
    // paging the same button plays the day its row now shows.
    for (int i = 0; i < kDays; ++i)
        days.push_back({"DAY" + std::to_string(i), [this, i](const Args&) {
                            // The list is empty until the first refresh; such a click is still
                            // taken, so it does not fall through to the empty word's handler and
                            // close the panel.
                            if (size_t(i) >= shown_.size() || !playDaily_) return true;
                            // Back to the menu under the calendar first, so the daily starts as from
                            // the main menu's own button.
                            Game().HidePanel(panels::kCalendar);
                            Game().ShowPanel(FindPanelRow(panels::kCalendar)->returnsTo);
                            playDaily_(shown_[size_t(i)].day);
                            return true;
                        }});
    Game().AddCommands(panels::kCalendar, std::move(days));
    Game().AddCommands(panels::kMainMenu, {{"CALENDAR", [this](const Args&) {
                                                Show();
                                                return true;
                                            }}});
}

void DailyCalendar::Show()
{
    Game().RequestFrames(3);
    // Each opening starts again at today, whatever page was left on show. The rows are filled
    // before the panel is shown, so it does not appear with old texts.
    lastDay_ = origin::TodayUtc();
    Refresh();
    Game().ShowPanel(panels::kCalendar);
}

void DailyCalendar::Page(int by)
{
    Game().RequestFrames(3);
    // Never past today: tomorrow's daily is not out yet.
    lastDay_ = std::min<std::int64_t>(lastDay_ + by, origin::TodayUtc());
    Refresh();
}

void DailyCalendar::Refresh()
{
    Game().RequestFrames(3);
    // Worked out anew on each refresh, so games played since the last one count. It is done before
    // the panel is looked up, so the list is current even when there is no panel to fill.
    shown_ = CalendarDays(statistics_.Records().Record(), origins_(), lastDay_, kDays);
    host::Node* panel = View().PanelNode(panels::kCalendar);
    if (panel == nullptr) return;
    // The list runs newest first, so the back is the range's start: with a last day of 100 and 30
    // rows it is day 71.
    SetText(*panel, "CalendarRangeText", ShortDate(shown_.back().day) + " to " + ShortDate(shown_.front().day) +
                                              ", a time for each daily solved");
    // The row's index is both its node name and its DAY word, which ties the tap to the day drawn
    // here.
    for (size_t i = 0; i < shown_.size(); ++i) {
        const CalendarDay& d = shown_[i];
        const std::string row = "CalendarDays/Day" + std::to_string(i) + "/";
        SetText(*panel, row + "Date", CalendarDateText(d.day));
        SetText(*panel, row + "Grade", origin::GradeName(d.grade));
        SetText(*panel, row + "Status", CalendarStatusText(d));
        if (host::Node* mark = panel->Find(row + "Mark"))
            if (auto* image = mark->Get<host::UIImage>())
                image->color = d.status == CalendarDay::Status::Solved    ? kSolvedMark
                               : d.status == CalendarDay::Status::Started ? kStartedMark
                                                                          : kNewMark;
    }
    // The button goes away once today is the newest day shown, as there is nothing later to page
    // to.
    if (host::Node* later = panel->Find("CalendarLaterButton")) later->SetActive(lastDay_ < origin::TodayUtc());
}
