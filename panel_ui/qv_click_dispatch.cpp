// qv_click_dispatch.cpp: splitting a button's click string and handing it to the panels of its name.
#include "panel_ui/qv_panel_manager.h"

namespace Quorvane::UI {
namespace {

// Entries between commas, empty ones dropped, blanks kept as part of their entry.
std::vector<std::string> SplitClickString(const std::string& text)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) entries.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return entries;
}

}  // namespace

void QVPanelManager::ClickEventDispatcher(const std::string& onClickArgs)
{
    std::vector<std::string> entries = SplitClickString(onClickArgs);
    if (entries.empty()) return;
    const std::string panelName = entries.front();
    const std::vector<std::string> argList(entries.begin() + 1, entries.end());
    // The panels registered when the click came; a handler may register more while it is delivered.
    const size_t count = panels.size();
    for (size_t i = 0; i < count; ++i) {
        QVPanel* panel = panels[i].get();
        if (panel->PanelName() == panelName) panel->ObjectClicked(argList);
    }
}

}  // namespace Quorvane::UI
