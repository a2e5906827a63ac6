// panel_fixture.h: a headless scene with menu-like panel nodes, and handlers that log what they see.
#pragma once

#include <string>
#include <vector>

#include "host/loop/headless.h"
#include "panel_ui/qv_panel.h"

namespace panel_test {

// Every panel made here has this layout:
//   Title (text)   Sub/Label (text)   Sub/Inner/Deep (text)   Extra at (5, 6, 7)   Button/Text (text)
struct PanelScene {
    host::HeadlessHost app;
    host::NodeRef canvas;

    PanelScene();
    host::Scene& Scene() { return app.GetScene(); }
    host::NodeRef MakePanel(const std::string& name, host::Node* parent = nullptr);
    // The text of the node at `path` below `panel`; "<none>" when there is no such text.
    static std::string TextAt(const host::NodeRef& panel, const std::string& path);
};

// Records events as short lines: "A:SHOW", "A:HIDE", "A:GO|X dyn=null", "A: dyn=[]".
struct EventLog {
    std::vector<std::string> lines;

    Quorvane::UI::QVPanel::StateChangedEvent::Handler State(const std::string& tag);
    Quorvane::UI::QVPanel::ObjectClickedEvent::Handler Click(const std::string& tag);
    void Clear() { lines.clear(); }
};

std::string Join(const std::vector<std::string>& items);

}  // namespace panel_test
