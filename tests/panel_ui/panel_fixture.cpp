// panel_fixture.cpp: the panel scene and the logging handlers shared by the panel tests.
#include "tests/panel_ui/panel_fixture.h"

#include <gtest/gtest.h>

#include "host/ui.h"

namespace panel_test {

using Quorvane::UI::QVButtonSelectEventArgs;
using Quorvane::UI::QVPanel;
using Quorvane::UI::QVPanelStateChangeEventArgs;

// The scene is reached through the member app, which is already built when this body runs. The
// canvas has to exist before any MakePanel call, since it is the fallback parent there.
PanelScene::PanelScene()
{
    canvas = Scene().Create("Canvas");
    canvas->Add<host::Canvas>();
}

host::NodeRef PanelScene::MakePanel(const std::string& name, host::Node* parent)
{
    host::Scene& s = Scene();
    host::NodeRef panel = s.Create(name, parent ? parent : canvas.Get());
    panel->Add<host::RectTransform>();
    s.Create("Title", panel.Get())->Add<host::UIText>().text = "title";
    // Label sits one level below Sub and Deep two levels below, so a test can tell whether a
    // lookup stops at direct children, follows a path or searches deeper.
    host::NodeRef sub = s.Create("Sub", panel.Get());
    s.Create("Label", sub.Get())->Add<host::UIText>().text = "label";
    host::NodeRef inner = s.Create("Inner", sub.Get());
    s.Create("Deep", inner.Get())->Add<host::UIText>().text = "deep";
    host::NodeRef extra = s.Create("Extra", panel.Get());
    extra->Add<host::RectTransform>();
    // Three different non-zero coordinates, so a real read cannot be mistaken for the zero vector
    // that a missing child gives.
    extra->localPosition = {5, 6, 7};
    host::NodeRef button = s.Create("Button", panel.Get());
    s.Create("Text", button.Get())->Add<host::UIText>().text = "button";
    return panel;
}

std::string PanelScene::TextAt(const host::NodeRef& panel, const std::string& path)
{
    const host::Node* node = panel ? panel->Find(path) : nullptr;
    const auto* text = node ? node->Get<host::UIText>() : nullptr;
    return text ? text->text : "<none>";
}

std::string Join(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The bar goes only between items: {"A", "B"} gives "A|B". Both {} and {""} give an empty
        // string, so a test that must tell them apart compares the list itself.
        if (i > 0) out += '|';
        out += items[i];
    }
    return out;
}

QVPanel::StateChangedEvent::Handler EventLog::State(const std::string& tag)
{
    // The handler copies the tag but keeps a pointer to this log, so the log must stay in place
    // for as long as events can be raised.
    return [this, tag](QVPanel* sender, QVPanelStateChangeEventArgs& e) {
        EXPECT_EQ(sender, e.qvPanel) << "the record names the panel that raised it";
        // Any state other than SHOWING is logged as HIDE.
        lines.push_back(tag + (e.panelState == QVPanelStateChangeEventArgs::PANELSTATE_SHOWING ? ":SHOW" : ":HIDE"));
    };
}

QVPanel::ObjectClickedEvent::Handler EventLog::Click(const std::string& tag)
{
    return [this, tag](QVPanel*, QVButtonSelectEventArgs& e) {
        std::string line = tag;
        line += ':';
        line += Join(e.argList);
        line += " dyn=";
        // A missing list is written as "null" and an empty one as "[]", so the log keeps the two
        // apart.
        if (e.dynamicArgs) {
            line += '[';
            line += Join(*e.dynamicArgs);
            line += ']';
        } else {
            line += "null";
        }
        lines.push_back(line);
    };
}

}  // namespace panel_test
