// panel_manager_test.cpp: registration, lookup, showing and hiding, the modal state and the message box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "panel_ui/qv_panel_manager.h"
#include "tests/panel_ui/panel_fixture.h"

namespace {

using panel_test::EventLog;
using panel_test::PanelScene;
using Quorvane::UI::QVDynamicArgs;
using Quorvane::UI::QVPanel;
using Quorvane::UI::QVPanelManager;
using Strings = std::vector<std::string>;

// Panels A and B registered with logging handlers; C is a node that was never registered.
struct Menus : PanelScene {
    // Members are initialised in the order they are declared, and the lines below rely on it: the
    // scene comes from the base, then the manager and the log, then the nodes, and last the
    // panels, whose handlers point into the log.
    QVPanelManager manager;
    EventLog log;
    host::NodeRef a = MakePanel("A"), b = MakePanel("B"), c = MakePanel("C");
    // A gets an empty text tag and B gets "Title", so of the two only B can work as a message box.
    QVPanel* panelA = manager.CreateAndAddPanel(a, "A", "", log.Click("A"), log.State("A"));
    QVPanel* panelB = manager.CreateAndAddPanel(b, "B", "Title", log.Click("B"), log.State("B"));

    // Registration itself logs HIDE lines. Clearing them here lets each test compare the log with
    // only what it did itself.
    Menus() { log.Clear(); }
    // One pointer dispatch with no pointer activity, which is where an ending modal state ends.
    void Dispatch() { manager.InputDispatch(host::InputState{}, host::Clock{}); }
};

// Two HIDE lines from one registration show that the handlers are already attached at both hides,
// and that hiding a hidden panel raises the event again.
TEST(QVPanelManager, RegistrationHidesTheNewPanelTwice)
{
    PanelScene s;
    QVPanelManager manager;
    EventLog log;
    host::NodeRef node = s.MakePanel("Menu");
    QVPanel* panel = manager.CreateAndAddPanel(node, "Menu", "Title", log.Click("Menu"), log.State("Menu"));
    EXPECT_EQ(log.lines, (Strings{"Menu:HIDE", "Menu:HIDE"}));
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(panel->isActive);
    EXPECT_EQ(panel->ModifiableTextTag(), "Title");
    EXPECT_EQ(panel->PanelName(), "Menu");
    EXPECT_EQ(panel->scenePanel, node);
    EXPECT_FALSE(manager.IsPanelModal());
    EXPECT_FALSE(manager.ToggleModalFalseNextFrame()) << "a new panel is never the modal one";

    // Without handlers; the same node registered again is a second record.
    QVPanel* again = manager.CreateAndAddPanel(node, "Menu", "", nullptr, nullptr);
    // An assertion that stops the test, because the next line indexes the second element.
    ASSERT_EQ(manager.Panels().size(), 2u);
    EXPECT_EQ(manager.Panels()[1].get(), again);
    // Registering a node twice is accepted, but a lookup by node stops at the first record. The
    // second one has to be reached through its own pointer, as the show below does.
    EXPECT_EQ(manager.FindQVPanel(node), panel) << "lookup finds the first registration";
    manager.ShowPanel(again, std::nullopt);
    again->ObjectClicked({"GO"});
    // The two lines are the hides from the first registration. The show and the click on the
    // second record add none, although both records share one node.
    EXPECT_EQ(log.lines.size(), 2u) << "handlers of the first record are not those of the second";

    auto added = std::make_unique<QVPanel>(s.MakePanel("Added"), "Added");
    // The raw pointer is taken before the move, which leaves added empty.
    QVPanel* raw = added.get();
    EXPECT_EQ(manager.AddPanel(std::move(added)), raw);
    EXPECT_FALSE(raw->scenePanel->ActiveSelf()) << "AddPanel hides";
}

TEST(QVPanelManager, LookupUsesNodeEqualityWhereADestroyedNodeIsNull)
{
    Menus m;
    EXPECT_EQ(m.manager.FindQVPanel(m.a), m.panelA);
    EXPECT_EQ(m.manager.FindQVPanel(m.b), m.panelB);
    EXPECT_EQ(m.manager.FindQVPanel(m.c), nullptr);
    EXPECT_EQ(m.manager.FindQVPanel(nullptr), nullptr);
    // A second handle to the same node, so that the lookup is also tried with a handle other than
    // the one handed to Destroy.
    const host::NodeRef destroyedB = m.b;
    m.Scene().Destroy(m.b);
    // A destroyed node compares equal to null, so a null lookup now matches B, while the same call
    // found nothing before. Once a registered node is destroyed, a null argument can therefore
    // yield a panel.
    EXPECT_EQ(m.manager.FindQVPanel(nullptr), m.panelB);
    EXPECT_EQ(m.manager.FindQVPanel(destroyedB), m.panelB);
}

TEST(QVPanelManager, ShowOverloadsHandTheirArgumentsAndModality)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each works on
        // the Menus it is given.
        void (*show)(Menus&);
        QVDynamicArgs expected;
        bool modal;
    };
    // The calls without a bool are modal. A single string becomes a list of one, so "X" gives
    // {"X"} and an empty string gives {""}, whereas nullopt gives no list at all.
    const Case cases[] = {
        {"node, argument", [](Menus& m) { m.manager.ShowPanel(m.a, "X"); }, Strings{"X"}, true},
        {"node, no argument", [](Menus& m) { m.manager.ShowPanel(m.a, std::nullopt); }, std::nullopt, true},
        {"node, empty argument", [](Menus& m) { m.manager.ShowPanel(m.a, std::string()); }, Strings{""}, true},
        {"panel, argument", [](Menus& m) { m.manager.ShowPanel(m.panelA, std::string("Y")); }, Strings{"Y"}, true},
        {"node, modal list", [](Menus& m) { m.manager.ShowPanel(m.a, true, Strings{"P", "Q"}); }, Strings{"P", "Q"}, true},
        {"node, not modal", [](Menus& m) { m.manager.ShowPanel(m.a, false, Strings{}); }, Strings{}, false},
        {"panel, not modal, no list", [](Menus& m) { m.manager.ShowPanel(m.panelA, false, std::nullopt); }, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A fresh set for each row, so no modal state or log line carries over from the row
        // before.
        Menus m;
        // Without this old value the nullopt rows would pass even if a show left the arguments
        // untouched.
        m.panelA->dynamicArgs = Strings{"STALE"};
        c.show(m);
        EXPECT_TRUE(m.panelA->isActive) << c.name;
        EXPECT_TRUE(m.a->ActiveSelf()) << c.name;
        EXPECT_EQ(m.panelA->dynamicArgs, c.expected) << c.name;
        EXPECT_EQ(m.manager.IsPanelModal(), c.modal) << c.name;
        // In the rows that are not modal no panel was modal before, so the pointer is still null.
        EXPECT_EQ(m.manager.ModalPanel(), c.modal ? m.panelA : nullptr) << c.name;
        EXPECT_EQ(m.log.lines, Strings{"A:SHOW"}) << c.name;
    }
}

TEST(QVPanelManager, UnregisteredOrNullPanelsAreIgnored)
{
    Menus m;
    m.manager.ShowPanel(m.c, std::string("X"));
    m.manager.ShowPanel(m.c, true, std::nullopt);
    // The cast makes plain that the overload taking a panel is meant, not the one taking a node.
    m.manager.ShowPanel(static_cast<QVPanel*>(nullptr), true, std::nullopt);
    m.manager.HidePanel(m.c);
    m.manager.HidePanel(static_cast<QVPanel*>(nullptr));
    m.manager.SetActiveObjectInPanel(m.c, "Extra", false);
    m.manager.SetActiveObjectInPanel(static_cast<QVPanel*>(nullptr), "Extra", false);
    m.manager.SetLocalPositionForObjecxtInPanel(m.c, "Extra", {1, 1, 1});
    // Extra on C really lies at (5, 6, 7), so zero shows that an unregistered node is not read at
    // all.
    EXPECT_EQ(m.manager.GetLocalPositionForObjectInPanel(m.c, "Extra"), host::Vec3(0));
    // C is still active because registration is what hides a panel, and C never went through it.
    EXPECT_TRUE(m.c->ActiveSelf());
    EXPECT_TRUE(m.c->Find("Extra")->ActiveSelf());
    EXPECT_EQ(m.c->Find("Extra")->localPosition, host::Vec3(5, 6, 7));
    EXPECT_FALSE(m.manager.IsPanelModal());
    EXPECT_FALSE(m.manager.ToggleModalFalseNextFrame());
    EXPECT_TRUE(m.log.lines.empty());
}

TEST(QVPanelManager, ChildOperationsByNodeReachTheRegisteredPanel)
{
    Menus m;
    EXPECT_EQ(m.manager.GetLocalPositionForObjectInPanel(m.a, "Extra"), host::Vec3(5, 6, 7));
    m.manager.SetLocalPositionForObjecxtInPanel(m.a, "Extra", {0, -40, 0});
    EXPECT_EQ(m.a->Find("Extra")->localPosition, host::Vec3(0, -40, 0));
    m.manager.SetActiveObjectInPanel(m.a, "Extra", false);
    EXPECT_FALSE(m.a->Find("Extra")->ActiveSelf());
    // The overload taking the panel reaches the same child as the one taking its node.
    m.manager.SetActiveObjectInPanel(m.panelA, "Extra", true);
    EXPECT_TRUE(m.a->Find("Extra")->ActiveSelf());
    // Only the child's own flag was switched; activating a child does not activate the panel above
    // it.
    EXPECT_FALSE(m.a->ActiveSelf()) << "the panel stays hidden";
    EXPECT_TRUE(m.log.lines.empty());
}

// Two flags carry the state. Modal is IsPanelModal true with ToggleModalFalseNextFrame false,
// ending is both true, and not modal is IsPanelModal false. ModalPanel is kept separately and does
// not always agree with them, as the last steps show.
TEST(QVPanelManager, ModalStateMovesThroughModalEndingAndNotModal)
{
    Menus m;
    // Modal A, then modal B: B is the modal panel; hiding A leaves the state alone.
    m.manager.ShowPanel(m.a, std::nullopt);
    m.manager.ShowPanel(m.b, true, std::nullopt);
    // A lost its place as the modal panel when B was shown, so hiding it starts no ending.
    m.manager.HidePanel(m.a);
    EXPECT_TRUE(m.manager.IsPanelModal());
    EXPECT_FALSE(m.manager.ToggleModalFalseNextFrame());
    EXPECT_EQ(m.manager.ModalPanel(), m.panelB);
    m.Dispatch();
    EXPECT_TRUE(m.manager.IsPanelModal()) << "a dispatch does not end a modal state that is not ending";

    // The panel's own hide never ends it; the manager's hide of B makes it ending.
    m.panelB->HidePanel();
    // B is hidden now, yet the manager still counts it as modal. Code that wants the modal state
    // to end has to hide the panel through the manager.
    EXPECT_EQ(m.manager.ModalPanel(), m.panelB);
    EXPECT_FALSE(m.manager.ToggleModalFalseNextFrame());
    m.manager.HidePanel(m.b);
    // The pointer is dropped at once while IsPanelModal stays true until a dispatch. That B was
    // already hidden by its own call makes no difference.
    EXPECT_EQ(m.manager.ModalPanel(), nullptr);
    EXPECT_TRUE(m.manager.IsPanelModal());
    EXPECT_TRUE(m.manager.ToggleModalFalseNextFrame());

    // The next dispatch ends it.
    m.Dispatch();
    EXPECT_FALSE(m.manager.IsPanelModal());
    EXPECT_FALSE(m.manager.ToggleModalFalseNextFrame());

    // A modal show while ending cancels the ending.
    m.manager.ShowPanel(m.a, std::nullopt);
    m.manager.HidePanel(m.a);
    m.manager.ShowPanel(m.b, std::nullopt);
    EXPECT_TRUE(m.manager.IsPanelModal());
    // Had the flag survived the new show, the dispatch below would end the modal state of B while
    // B is still on screen.
    EXPECT_FALSE(m.manager.ToggleModalFalseNextFrame());
    m.Dispatch();
    EXPECT_TRUE(m.manager.IsPanelModal());

    // A non-modal show ends the modal state at once and keeps the modal panel.
    m.manager.ShowPanel(m.a, false, std::nullopt);
    EXPECT_FALSE(m.manager.IsPanelModal());
    // The pointer to B outlives the modal state here, which is why the hide that follows still
    // counts as hiding the modal panel.
    EXPECT_EQ(m.manager.ModalPanel(), m.panelB);
    // Hiding it from not modal only marks the ending, which the next modal show clears.
    m.manager.HidePanel(m.b);
    EXPECT_FALSE(m.manager.IsPanelModal());
    // The pair is now false and true: nothing is modal, but an ending is marked. The mark follows
    // from hiding the panel held in ModalPanel, whether or not the state was modal at that moment.
    EXPECT_TRUE(m.manager.ToggleModalFalseNextFrame());
    m.manager.ShowPanel(m.a, std::nullopt);
    EXPECT_FALSE(m.manager.ToggleModalFalseNextFrame());
    EXPECT_TRUE(m.manager.IsPanelModal());
}

// The manager takes the modal state without asking whether the panel could really be shown. The
// result is a modal state with no visible panel, and it is ended the usual way, by hiding that
// panel through the manager.
TEST(QVPanelManager, DestroyedPanelNodeStillTakesTheModalState)
{
    Menus m;
    m.manager.ShowPanel(m.a, std::nullopt);
    m.manager.HidePanel(m.a);
    // This finishes a whole modal cycle first, so the modal state seen below can only come from
    // the show after the node is destroyed.
    m.Dispatch();
    m.log.Clear();
    m.Scene().Destroy(m.a);
    m.manager.ShowPanel(m.panelA, std::string("X"));
    EXPECT_FALSE(m.panelA->isActive);
    EXPECT_TRUE(m.manager.IsPanelModal());
    EXPECT_EQ(m.manager.ModalPanel(), m.panelA);
    m.manager.HidePanel(m.panelA);
    EXPECT_TRUE(m.manager.ToggleModalFalseNextFrame());
    EXPECT_TRUE(m.log.lines.empty());
}

TEST(QVPanelManager, MessageBoxNeedsARegisteredPanelWithATextTag)
{
    Menus m;
    // Turns the outcome into a string that can be compared. Only std::runtime_error is caught, so
    // an exception of another kind fails the test.
    const auto messageOf = [&](const std::string& text) {
        try {
            m.manager.ShowMessageBox(text, "WHY");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf("hello"), "Message Box Panel has not been set.");

    // Neither an unregistered node nor a panel from outside the list becomes the message box.
    m.manager.SetAsMessageBoxPanel(m.c);
    // The outsider has a node and a text tag, so the only reason left to refuse it is that the
    // manager does not hold it.
    QVPanel outsider(m.c, "Outsider");
    outsider.SetModifiableTextTag("Title");
    m.manager.SetAsMessageBoxPanel(&outsider);
    m.manager.SetAsMessageBoxPanel(static_cast<QVPanel*>(nullptr));
    EXPECT_EQ(m.manager.MessageBoxPanel(), nullptr);
    EXPECT_EQ(messageOf("hello"), "Message Box Panel has not been set.");

    m.manager.SetAsMessageBoxPanel(m.a);
    EXPECT_EQ(m.manager.MessageBoxPanel(), m.panelA);
    // A is registered, so it is accepted as the message box; its empty tag is noticed only when a
    // message is to be shown. The checks below prove that this happens before anything becomes
    // visible or modal.
    EXPECT_EQ(messageOf("hello"), "Modifiable Text Tag not specified for message box!");
    EXPECT_FALSE(m.panelA->isActive);
    EXPECT_FALSE(m.manager.IsPanelModal());
    EXPECT_TRUE(m.log.lines.empty()) << "a failed message box shows nothing";

    m.manager.SetAsMessageBoxPanel(m.panelB);
    m.manager.SetAsMessageBoxPanel(m.c);
    m.manager.SetAsMessageBoxPanel(&outsider);
    // B replaced A, but neither the unregistered node nor the outsider replaced B: a refused
    // setting does not reset to null.
    EXPECT_EQ(m.manager.MessageBoxPanel(), m.panelB) << "a failed setting keeps the message box";
    EXPECT_EQ(messageOf("hello"), "no error");
    EXPECT_EQ(PanelScene::TextAt(m.b, "Title"), "hello");
    EXPECT_TRUE(m.panelB->isActive);
    // The second parameter of ShowMessageBox arrives as a list of one, the same form a single
    // string takes in ShowPanel.
    EXPECT_EQ(m.panelB->dynamicArgs, QVDynamicArgs(Strings{"WHY"}));
    EXPECT_TRUE(m.manager.IsPanelModal());
    EXPECT_EQ(m.manager.ModalPanel(), m.panelB);
}

TEST(QVPanelManager, PlainMessageBoxHandsOneEmptyArgument)
{
    Menus m;
    m.manager.SetAsMessageBoxPanel(m.b);
    m.manager.ShowMessageBox("Puzzle data corrupt.");
    // The text before the comma names the panel and the rest is the click's argument, so "B,OK" is
    // logged by B as "B:OK".
    m.manager.ClickEventDispatcher("B,OK");
    // A list holding one empty string joins to nothing and looks like an empty list here, so the
    // next check compares the list itself.
    EXPECT_EQ(m.log.lines, (Strings{"B:SHOW", "B:OK dyn=[]"}));
    EXPECT_EQ(m.panelB->dynamicArgs, QVDynamicArgs(Strings{""})) << "one empty string, not an empty or missing list";
    EXPECT_EQ(PanelScene::TextAt(m.b, "Title"), "Puzzle data corrupt.");
}

}  // namespace

namespace {

// While a panel is shown it holds every press: its own elements take them, nothing outside any shown
// panel does (the game's canvas buttons, a panel that is hidden), wherever the elements lie.
TEST(QVPanelManager, ShownPanelsHoldEveryPress)
{
    Menus m;
    // C is active but not registered, so it stands for whatever lies outside the panels.
    host::Node* outside = m.c.Get();
    host::Node* insideA = m.a->Find("Sub/Inner/Deep");
    host::Node* insideB = m.b->Find("Button");
    // Both pointers are dereferenced below, so a failed lookup has to stop the test here.
    ASSERT_TRUE(insideA != nullptr && insideB != nullptr);
    EXPECT_TRUE(m.manager.ReachesPress(*outside)) << "no panel shown";
    // A is hidden at this point and its elements still pass: being hidden matters only while some
    // other panel is shown.
    EXPECT_TRUE(m.manager.ReachesPress(*insideA));

    m.manager.ShowPanel(m.a, std::nullopt);
    EXPECT_FALSE(m.manager.ReachesPress(*outside));
    // The panel's own node counts as inside it, not just the nodes below.
    EXPECT_TRUE(m.manager.ReachesPress(*m.a));
    EXPECT_TRUE(m.manager.ReachesPress(*insideA));
    EXPECT_FALSE(m.manager.ReachesPress(*insideB)) << "a hidden panel takes no press";

    m.manager.ShowPanel(m.b, std::nullopt);
    // Both shows were modal and B is now the modal panel, yet A keeps its presses. What counts is
    // being shown, not being modal.
    EXPECT_TRUE(m.manager.ReachesPress(*insideA)) << "both shown panels take presses";
    EXPECT_TRUE(m.manager.ReachesPress(*insideB));
    m.manager.HidePanel(m.a);
    EXPECT_FALSE(m.manager.ReachesPress(*insideA));
    EXPECT_FALSE(m.manager.ReachesPress(*outside)) << "the panel left shown still holds the pointer";

    // As soon as the last panel is hidden, everything takes presses again, also before the next dispatch.
    m.manager.HidePanel(m.b);
    // No dispatch has run since the hide, so the modal state is still ending here. The answer
    // depends on which panels are shown and does not wait for that state to end.
    EXPECT_TRUE(m.manager.ReachesPress(*outside));
    EXPECT_TRUE(m.manager.ReachesPress(*insideB));
}

}  // namespace
