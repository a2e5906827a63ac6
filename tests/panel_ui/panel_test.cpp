// panel_test.cpp: a panel's show and hide events, its dynamic arguments, clicks, texts, children and positions.
#include <gtest/gtest.h>

#include "host/ui.h"
#include "panel_ui/qv_panel.h"
#include "tests/panel_ui/panel_fixture.h"

namespace {

using panel_test::EventLog;
using panel_test::PanelScene;
using Quorvane::UI::QVDynamicArgs;
using Quorvane::UI::QVPanel;
using Strings = std::vector<std::string>;

// A panel built directly on its node, without a manager, so these tests see only what the panel
// does by itself. The node is declared before the panel because the panel is constructed from it.
struct OnePanel : PanelScene {
    host::NodeRef node = MakePanel("Menu");
    QVPanel panel{node, "Menu"};
    EventLog log;
    OnePanel()
    {
        // The handlers are attached after the panel is built, so an event raised during
        // construction would not appear in the log.
        panel.OnPanelStateChanged.Subscribe(log.State("Menu"));
        panel.OnObjectInWindowClicked.Subscribe(log.Click("Menu"));
    }
};

TEST(QVPanel, ConstructionTakesTheNodeAndNameWithoutShowingOrHiding)
{
    OnePanel p;
    EXPECT_EQ(p.panel.PanelID(), p.node->InstanceId());
    EXPECT_EQ(p.panel.PanelName(), "Menu");
    EXPECT_EQ(p.panel.ModifiableTextTag(), "");
    EXPECT_FALSE(p.panel.isActive);
    // The node is active as it was made, and the flag above is false. Construction does not bring
    // the two into line; the first show or hide does.
    EXPECT_TRUE(p.node->ActiveSelf());
    EXPECT_TRUE(p.log.lines.empty());
}

TEST(QVPanel, EveryShowAndHideRaisesAndArgumentsLastUntilTheNextShow)
{
    OnePanel p;
    p.panel.ShowPanel(Strings{"FIRST"});
    // A second show without a hide between them is not skipped: it replaces the arguments and
    // raises the event again.
    p.panel.ShowPanel(Strings{"SECOND", "MORE"});
    EXPECT_TRUE(p.panel.isActive);
    EXPECT_TRUE(p.node->ActiveSelf());
    EXPECT_EQ(p.panel.dynamicArgs, QVDynamicArgs(Strings{"SECOND", "MORE"}));

    p.panel.HidePanel();
    p.panel.HidePanel();
    EXPECT_FALSE(p.panel.isActive);
    EXPECT_FALSE(p.node->ActiveSelf());
    // Arguments belong to the last show, so they can still be read after the panel is closed.
    EXPECT_EQ(p.panel.dynamicArgs, QVDynamicArgs(Strings{"SECOND", "MORE"})) << "a hide keeps the arguments";

    p.panel.ShowPanel(std::nullopt);
    EXPECT_FALSE(p.panel.dynamicArgs.has_value()) << "a show without a list replaces the old one";
    // Five calls give five lines. A handler must therefore cope with the same state twice in a
    // row, because the event reports calls and not changes.
    EXPECT_EQ(p.log.lines, (Strings{"Menu:SHOW", "Menu:SHOW", "Menu:HIDE", "Menu:HIDE", "Menu:SHOW"}));
}

TEST(QVPanel, DestroyedNodeShowsNothingAndHideOnlyClearsTheFlag)
{
    // Both starting states are needed: only a panel that was shown can prove that a failed show
    // keeps old values, and that a hide still clears the flag.
    for (const bool wasShown : {true, false}) {
        OnePanel p;
        if (wasShown) p.panel.ShowPanel(Strings{"OLD"});
        p.log.Clear();
        p.Scene().Destroy(p.node);
        // Destroy alone may leave the node's memory in place; releasing it as well means the panel
        // cannot lean on a leftover node.
        p.Scene().ReleaseDestroyed();

        p.panel.ShowPanel(Strings{"NEW"});
        EXPECT_EQ(p.panel.isActive, wasShown) << "a show that cannot reach the node changes nothing";
        // A panel that was shown keeps {"OLD"}, and one that was not still has no list. "NEW" is
        // stored in neither case, so the node is checked before the arguments are replaced.
        EXPECT_EQ(p.panel.dynamicArgs, wasShown ? QVDynamicArgs(Strings{"OLD"}) : std::nullopt);
        p.panel.HidePanel();
        // Hiding clears the flag even though there is no node left to deactivate, so a panel that
        // lost its node does not stay marked as shown.
        EXPECT_FALSE(p.panel.isActive);
        EXPECT_TRUE(p.log.lines.empty()) << "no state event without a node";
    }
}

TEST(QVPanel, ClicksReachTheHandlersOnlyWhileShown)
{
    OnePanel p;
    // Dropped, because the panel has not been shown yet; the expected log begins with SHOW.
    p.panel.ObjectClicked({"GO"});
    p.panel.ShowPanel(Strings{"WHY"});
    p.panel.ObjectClicked({"GO", "ON"});
    // A click without arguments is still a click. Its line has nothing between the colon and
    // "dyn", while the arguments of the show come along as with any other click.
    p.panel.ObjectClicked({});
    p.panel.HidePanel();
    p.panel.ObjectClicked({"GO"});
    EXPECT_EQ(p.log.lines, (Strings{"Menu:SHOW", "Menu:GO|ON dyn=[WHY]", "Menu: dyn=[WHY]", "Menu:HIDE"}));

    // Dropping a click reads the handlers of this panel only: one without any is harmless.
    QVPanel bare(p.node, "Bare");
    // Shown first, so that the click below goes the way of a delivered one with nobody subscribed.
    bare.ShowPanel(std::nullopt);
    bare.ObjectClicked({"GO"});
}

// Names are resolved from the panel downwards, one level for each part of the path. "Label" alone
// finds nothing because it lies below Sub, while "Sub/Label" reaches it. A name that leads nowhere
// is ignored without an error.
TEST(QVPanel, TextsReachDirectChildrenAndPathsOnlyAlsoWhenHidden)
{
    struct Case {
        const char* name;
        void (*change)(QVPanel&);
        const char* changedPath;  // null: nothing may change
    };
    const Case cases[] = {
        {"direct child", [](QVPanel& p) { p.ChangePanelText("Title", "new"); }, "Title"},
        {"path of children", [](QVPanel& p) { p.ChangePanelText("Sub/Label", "new"); }, "Sub/Label"},
        {"grandchild by bare name", [](QVPanel& p) { p.ChangePanelText("Label", "new"); }, nullptr},
        {"missing child", [](QVPanel& p) { p.ChangePanelText("Nope", "new"); }, nullptr},
        {"child without a text", [](QVPanel& p) { p.ChangePanelText("Extra", "new"); }, nullptr},
        {"sub-panel text", [](QVPanel& p) { p.ChangeSubPanelText("Sub", "Label", "new"); }, "Sub/Label"},
        {"sub-panel grandchild", [](QVPanel& p) { p.ChangeSubPanelText("Sub", "Deep", "new"); }, nullptr},
        {"missing sub-panel", [](QVPanel& p) { p.ChangeSubPanelText("Nope", "Label", "new"); }, nullptr},
        {"modifiable text with a tag", [](QVPanel& p) { p.SetModifiableTextTag("Title"); p.ChangeModifiablePanelText("new"); }, "Title"},
        {"modifiable text without a tag", [](QVPanel& p) { p.ChangeModifiablePanelText("new"); }, nullptr},
    };
    // These are all the texts MakePanel creates, so a change that lands on the wrong node is
    // noticed. The list of old texts below must keep the same order, because both are read with
    // one index.
    const char* paths[] = {"Title", "Sub/Label", "Sub/Inner/Deep", "Button/Text"};
    for (const Case& c : cases) {
        OnePanel p;
        p.panel.HidePanel();
        const std::vector<std::string> before = {PanelScene::TextAt(p.node, "Title"), PanelScene::TextAt(p.node, "Sub/Label"),
                                                 PanelScene::TextAt(p.node, "Sub/Inner/Deep"), PanelScene::TextAt(p.node, "Button/Text")};
        c.change(p.panel);
        for (size_t i = 0; i < std::size(paths); ++i) {
            // The null check has to come first, since a string cannot be compared with a null
            // pointer. For "sub-panel text" only index 1 expects "new"; the other three expect
            // their old texts.
            const bool changed = c.changedPath != nullptr && std::string(paths[i]) == c.changedPath;
            EXPECT_EQ(PanelScene::TextAt(p.node, paths[i]), changed ? "new" : before[i]) << c.name << ": " << paths[i];
        }
        EXPECT_FALSE(p.node->ActiveSelf()) << c.name << ": texts are changed without showing the panel";
    }
}

// Unlike the other text changes, this one starts from the scene and not from the panel it is
// called on, so the name of a button has to be unique among the active nodes.
TEST(QVPanel, ButtonTextIsSearchedInTheWholeSceneAmongActiveNodes)
{
    OnePanel p;
    host::NodeRef elsewhere = p.MakePanel("Elsewhere");
    // Every panel from MakePanel has a child called Button, so a name of its own leaves no doubt
    // which one the search finds.
    elsewhere->Find("Button")->SetName("StartButton");
    QVPanel unrelated(p.MakePanel("Unrelated"), "Unrelated");

    unrelated.ChangePanelButtonText("StartButton", "Text", "Start!");
    EXPECT_EQ(PanelScene::TextAt(elsewhere, "StartButton/Text"), "Start!") << "the panel called plays no part";

    elsewhere->Find("StartButton")->SetActive(false);
    unrelated.ChangePanelButtonText("StartButton", "Text", "inactive button");
    // The button is switched on again before its panel is switched off, so only the inactive
    // parent can be what keeps it from being found.
    elsewhere->Find("StartButton")->SetActive(true);
    elsewhere->SetActive(false);
    unrelated.ChangePanelButtonText("StartButton", "Text", "inactive parent");
    unrelated.ChangePanelButtonText("StartButton", "Missing", "missing text");
    EXPECT_EQ(PanelScene::TextAt(elsewhere, "StartButton/Text"), "Start!");
}

TEST(QVPanel, ChildActivationReachesDirectChildrenAndSubPanelChildren)
{
    OnePanel p;
    p.panel.HidePanel();
    p.panel.SetActiveObjectInPanel("Extra", false);
    p.panel.SetActiveObjectInPanel("Label", false);  // a grandchild: not reached
    p.panel.SetActiveObjectInSubPanel("Sub", "Inner", false);
    p.panel.SetActiveObjectInSubPanel("Sub", "Deep", false);  // below Inner: not reached
    p.panel.SetActiveObjectInSubPanel("Nope", "Inner", true);
    p.panel.SetActiveObjectInPanel("Nope", false);

    EXPECT_FALSE(p.node->Find("Extra")->ActiveSelf());
    EXPECT_TRUE(p.node->Find("Sub/Label")->ActiveSelf());
    EXPECT_FALSE(p.node->Find("Sub/Inner")->ActiveSelf());
    // ActiveSelf reads a node's own flag. Deep keeps its flag although Inner above it is off,
    // which shows that the call naming Deep did not reach it.
    EXPECT_TRUE(p.node->Find("Sub/Inner/Deep")->ActiveSelf());
    EXPECT_FALSE(p.node->ActiveSelf()) << "the panel stays hidden";

    p.panel.SetActiveObjectInPanel("Extra", true);
    EXPECT_TRUE(p.node->Find("Extra")->ActiveSelf());
}

// Reading or moving a child must leave no trace on the panel itself, so the whole sequence runs
// once from a hidden and once from a shown panel.
TEST(QVPanel, PositionsAreReadAndWrittenWithoutChangingThePanelsVisibility)
{
    for (const bool shown : {false, true}) {
        OnePanel p;
        // The panel's own flag is restored, even while its parent is inactive.
        p.canvas->SetActive(false);
        shown ? p.panel.ShowPanel(std::nullopt) : p.panel.HidePanel();
        // Removes the line from the show or hide just made, so the empty log at the end speaks for
        // the position calls alone.
        p.log.Clear();

        EXPECT_EQ(p.panel.GetPanelObjectLocalPosition("Extra"), host::Vec3(5, 6, 7));
        // Inner was never given a position, so zero is its real value here. A missing child gives
        // zero too, so the result alone does not tell whether the child exists.
        EXPECT_EQ(p.panel.GetPanelObjectLocalPosition("Sub/Inner"), host::Vec3(0));
        EXPECT_EQ(p.panel.GetPanelObjectLocalPosition("Nope"), host::Vec3(0));
        p.panel.SetPanelObjectLocalPosition("Extra", {-1, 2.5f, 3});
        p.panel.SetPanelObjectLocalPosition("Nope", {9, 9, 9});
        EXPECT_EQ(p.node->Find("Extra")->localPosition, host::Vec3(-1, 2.5f, 3));
        EXPECT_EQ(p.panel.GetPanelObjectLocalPosition("Extra"), host::Vec3(-1, 2.5f, 3));
        p.panel.SetPanelObjectLocalPosition("Sub/Inner", {1, 1, 0});
        EXPECT_EQ(p.node->Find("Sub/Inner")->localPosition, host::Vec3(1, 1, 0));

        EXPECT_EQ(p.node->ActiveSelf(), shown);
        EXPECT_EQ(p.panel.isActive, shown);
        EXPECT_FALSE(p.canvas->ActiveSelf());
        EXPECT_TRUE(p.log.lines.empty()) << "measuring is not showing";
    }
}

// Covers two ways of having no node: one that was destroyed after the panel was built, and one
// that was never there. Reads give zero and the other calls return without effect.
TEST(QVPanel, ChildOperationsOnAPanelWithoutANodeDoNothing)
{
    OnePanel p;
    p.Scene().Destroy(p.node);
    p.Scene().ReleaseDestroyed();  // a stale pointer to the node would now be a use after free
    // The constructor accepts an empty reference; such a panel reports the ID 0, as the last check
    // shows.
    QVPanel never(host::NodeRef(), "Never");
    for (QVPanel* panel : {&p.panel, &never}) {
        EXPECT_EQ(panel->GetPanelObjectLocalPosition("Extra"), host::Vec3(0));
        panel->SetPanelObjectLocalPosition("Extra", {1, 2, 3});
        panel->SetActiveObjectInPanel("Extra", false);
        panel->SetActiveObjectInSubPanel("Sub", "Inner", false);
        panel->ChangePanelText("Title", "x");
        panel->ChangeSubPanelText("Sub", "Label", "x");
    }
    EXPECT_EQ(never.PanelID(), 0);
}

}  // namespace
