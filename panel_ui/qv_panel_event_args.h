// qv_panel_event_args.h: the argument records that panels hand to their state and click handlers.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvane::UI {

class QVPanel;

// The arguments a panel was last shown with. std::nullopt stands for "no list at all", which the
// handlers must tell apart from an empty list.
using QVDynamicArgs = std::optional<std::vector<std::string>>;

// A panel was shown or hidden.
struct QVPanelStateChangeEventArgs {
    static constexpr int PANELSTATE_SHOWING = 1;
    static constexpr int PANELSTATE_HIDING = 0;

    QVPanel* qvPanel = nullptr;
    int panelState = PANELSTATE_HIDING;
};

// A button of a panel was clicked: the click string's entries after the panel name (command word
// first) and the panel's dynamic arguments at the moment of the click.
struct QVButtonSelectEventArgs {
    QVButtonSelectEventArgs(std::vector<std::string> stringArgList, QVDynamicArgs dynamicArgs)
        : argList(std::move(stringArgList)), dynamicArgs(std::move(dynamicArgs))
    {
    }

    std::vector<std::string> argList;
    QVDynamicArgs dynamicArgs;
};

// A plain click record without panel context.
struct QVClickEventArgs {
    explicit QVClickEventArgs(std::vector<std::string> stringArgList) : argList(std::move(stringArgList)) {}

    std::vector<std::string> argList;
};

}  // namespace Quorvane::UI
