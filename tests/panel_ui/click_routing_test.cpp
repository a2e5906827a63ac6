// click_routing_test.cpp: click strings routed to the panels of their name, directly and from a real button.
#include <gtest/gtest.h>

#include "panel_ui/qv_panel_manager.h"
#include "panel_ui/qv_panel_manager_controller.h"
#include "panel_ui/register_components.h"
#include "tests/panel_ui/panel_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using panel_test::EventLog;
using panel_test::PanelScene;
using Quorvane::UI::QVButtonSelectEventArgs;
using Quorvane::UI::QVClickOrTouchEventArgs;
using Quorvane::UI::QVPanel;
using Quorvane::UI::QVPanelManager;
using Quorvane::UI::QVPanelManagerController;
using Strings = std::vector<std::string>;

TEST(ClickRouting, ClickStringsReachEveryShownPanelOfTheirNameInRegistrationOrder)
{
    struct Case {
        const char* click;
        Strings expected;
    };
    // A click string is split at commas and empty pieces are dropped. The first piece left names
    // the panel and the rest are its arguments, so ",MyPanel,,GO,,X," gives MyPanel with GO and X.
    // Nothing is trimmed and case counts: "MyPanel ,GO" finds no panel, while ", GO" passes on the
    // leading space. In the expected lines, "|" joins the arguments and dyn shows the value given
    // to ShowPanel, or null for none.
    const Case cases[] = {
        {"", {}},
        {",", {}},
        {",,,", {}},
        {"MyPanel", {"first: dyn=[1]", "second: dyn=null"}},
        {"MyPanel,GO", {"first:GO dyn=[1]", "second:GO dyn=null"}},
        {"MyPanel, GO", {"first: GO dyn=[1]", "second: GO dyn=null"}},
        {",MyPanel,,GO,,X,", {"first:GO|X dyn=[1]", "second:GO|X dyn=null"}},
        {"MyPanel ,GO", {}},
        {"mypanel,GO", {}},
        {"Nobody,GO", {}},
        {"Other,MyPanel", {"other:MyPanel dyn=null"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene and manager, so no panels or handlers carry over from the
        // case before.
        PanelScene s;
        QVPanelManager manager;
        EventLog log;
        host::NodeRef first = s.MakePanel("First"), second = s.MakePanel("Second"), other = s.MakePanel("Other");
        manager.CreateAndAddPanel(first, "MyPanel", "", log.Click("first"), nullptr);
        // Registered between the two panels named MyPanel, so a match has to skip over an entry of
        // another name and go on.
        manager.CreateAndAddPanel(other, "Other", "", log.Click("other"), nullptr);
        manager.CreateAndAddPanel(second, "MyPanel", "", log.Click("second"), nullptr);
        manager.ShowPanel(first, std::string("1"));
        manager.ShowPanel(second, std::nullopt);
        manager.ShowPanel(other, std::nullopt);

        manager.ClickEventDispatcher(c.click);
        EXPECT_EQ(log.lines, c.expected) << "click \"" << c.click << "\"";

        // The first of the two hidden: only the second still takes the click.
        log.Clear();
        manager.HidePanel(first);
        manager.ClickEventDispatcher(c.click);
        Strings withoutFirst;
        for (const std::string& line : c.expected) {
            // rfind with position 0 tests for a prefix. Dropping the lines of the first panel
            // leaves what the second alone should log, in the same order.
            if (line.rfind("first:", 0) != 0) withoutFirst.push_back(line);
        }
        EXPECT_EQ(log.lines, withoutFirst) << "click \"" << c.click << "\" with the first panel hidden";
    }
}

TEST(ClickRouting, HandlersOfOneClickAllSeeTheSameArguments)
{
    PanelScene s;
    QVPanelManager manager;
    std::vector<Strings> seen;
    // argList is copied at the moment of the call, so a handler that changed the shared arguments
    // would show up in the entry of the next one.
    const auto record = [&](QVPanel*, QVButtonSelectEventArgs& e) { seen.push_back(e.argList); };
    QVPanel* one = manager.CreateAndAddPanel(s.MakePanel("One"), "Twin", "", record, nullptr);
    QVPanel* two = manager.CreateAndAddPanel(s.MakePanel("Two"), "Twin", "", record, nullptr);
    // A handler that registers a panel of the same name does not hand the current click to it.
    one->OnObjectInWindowClicked.Subscribe([&](QVPanel*, QVButtonSelectEventArgs&) {
        // The new panel is shown at once and records too, so a dispatcher that picked it up during
        // the current click would leave a third entry in seen. The panels to call must therefore
        // be settled before the first handler runs, and registering one must not upset the loop
        // over them.
        manager.ShowPanel(manager.CreateAndAddPanel(s.MakePanel("Late"), "Twin", "", record, nullptr), std::nullopt);
    });
    manager.ShowPanel(one, std::nullopt);
    manager.ShowPanel(two, std::nullopt);
    manager.ClickEventDispatcher("Twin,A,B");
    EXPECT_EQ(seen, (std::vector<Strings>{{"A", "B"}, {"A", "B"}}));
}

// A canvas with one panel whose button is bound to the panel manager's component.
const char* kScene = R"({
  "nodes": [
    {"name": "PanelManager", "components": [{"type": "QVPanelManagerController"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
      {"name": "MyPanelNode", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
        {"name": "GoButton", "position": [0, -300, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [400, 150]},
          {"type": "UIImage"},
          {"type": "UIButton", "onClick": {"node": "PanelManager", "component": "QVPanelManagerController",
                                           "method": "OnObjectClicked", "argument": "MyPanel,GO"}}]}
      ]}
    ]}
  ]
})";

TEST(ClickRouting, AButtonPressInALoadedSceneReachesThePanelAndClosingItFreesThePointer)
{
    host::ComponentRegistry registry;
    // The scene data names QVPanelManagerController as a component type, so the types must be
    // registered before the scene is loaded.
    RegisterPanelUiComponents(registry);
    auto app = testing_support::LoadSceneData(kScene, registry);
    host::Scene& scene = app->GetScene();
    auto* controller = scene.FindActive("PanelManager")->Get<QVPanelManagerController>();
    ASSERT_NE(controller, nullptr);
    QVPanelManager& manager = controller->panelManager;
    // Taken before the panel is registered: registration leaves the panel hidden, and FindActive
    // sees active nodes only.
    const host::NodeRef panelNode = scene.FindActive("MyPanelNode")->Ref();

    EventLog log;
    Strings pointer;
    const auto logPointer = [&](const char* kind) {
        // kind is captured by value because the parameter is gone by the time an event is raised;
        // pointer outlives the handlers' use and is captured by reference.
        return [&pointer, kind](QVPanelManager*, QVClickOrTouchEventArgs&) { pointer.push_back(kind); };
    };
    manager.OnTouchOrClickStartEvent.Subscribe(logPointer("start"));
    manager.OnTouchOrClickHoldEvent.Subscribe(logPointer("hold"));
    manager.OnTouchOrClickEndEvent.Subscribe(logPointer("end"));
    manager.OnDoubleTouchOrClickEndEvent.Subscribe(logPointer("double"));
    // Like the game's message box: the button's handler closes the panel.
    QVPanel* panel = manager.CreateAndAddPanel(panelNode, "MyPanel", "", log.Click("MyPanel"), nullptr);
    // Subscribed after the logging handler, and hides the panel while its own click is still being
    // dispatched.
    panel->OnObjectInWindowClicked.Subscribe([&](QVPanel* sender, QVButtonSelectEventArgs&) { manager.HidePanel(sender); });

    EXPECT_FALSE(app->PressButton("GoButton")) << "a hidden panel's button cannot be pressed";
    manager.ShowPanel(panelNode, std::string("WHY"));
    // The press takes the whole route: the button's binding calls OnObjectClicked with
    // "MyPanel,GO", and the manager passes GO to the panel along with the "WHY" it was shown with.
    ASSERT_TRUE(app->PressButton("GoButton"));
    EXPECT_EQ(log.lines, Strings{"MyPanel:GO dyn=[WHY]"});
    EXPECT_FALSE(panelNode->ActiveSelf());
    // HidePanel alone leaves the manager modal until its next input dispatch, so this holds only
    // because the press also ran that frame.
    EXPECT_FALSE(manager.IsPanelModal()) << "the frame of the click already ended the modal state";
    EXPECT_TRUE(pointer.empty()) << "neither the press nor the release of the closing click reaches the game";

    // A tap that ends within the first half second counts as the second of a pair and would log
    // "double" in place of "end".
    app->AdvanceRealtime(1.0);  // out of the double-tap window that is open at start
    app->Tap({540, 1500});
    // If the modal state or the canvas press had outlived the closed panel, this tap would log
    // nothing.
    EXPECT_EQ(pointer, (Strings{"start", "end"}));
}

}  // namespace
