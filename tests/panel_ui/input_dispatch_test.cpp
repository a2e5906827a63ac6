// input_dispatch_test.cpp: pointer events from scripted mouse and touch input on the headless back end.
#include <gtest/gtest.h>

#include <ostream>

#include "panel_ui/qv_panel_manager.h"
#include "panel_ui/qv_panel_manager_controller.h"
#include "tests/panel_ui/panel_fixture.h"

namespace {

using Quorvane::UI::QVClickOrTouchEventArgs;
using Quorvane::UI::QVPanelManager;
using Quorvane::UI::QVPanelManagerController;
using host::TouchPhase;
using host::Vec2;

struct Seen {
    std::string kind;
    Vec2 position, last;
    bool moving;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Seen& s)
    {
        return os << s.kind << " (" << s.position.x << ", " << s.position.y << ") last (" << s.last.x << ", " << s.last.y
                  << ")" << (s.moving ? " moving" : "");
    }
};

// Frames of 1/32 s, so that real times add up exactly.
constexpr float kFrame = 1.0f / 32.0f;

// The panel manager's component on a headless scene, with every pointer event recorded.
struct Pointer : panel_test::PanelScene {
    QVPanelManager* manager = nullptr;
    std::vector<Seen> seen;

    // Starts the clock at `startTime` seconds, past the double-tap window that is open at start.
    explicit Pointer(double startTime = 10.0)
    {
        manager = &Scene().Create("PanelManager")->Add<QVPanelManagerController>().panelManager;
        Record(manager->OnTouchOrClickStartEvent, "start");
        Record(manager->OnTouchOrClickHoldEvent, "hold");
        Record(manager->OnTouchOrClickEndEvent, "end");
        Record(manager->OnDoubleTouchOrClickEndEvent, "double");
        app.AdvanceRealtime(startTime);
    }
    void Record(QVPanelManager::PointerEvent& event, const char* kind)
    {
        event.Subscribe([this, kind](QVPanelManager* sender, QVClickOrTouchEventArgs& e) {
            EXPECT_EQ(sender, manager);
            seen.push_back({kind, e.eventPosition, e.lastEventPosition, e.isMoving});
        });
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const Seen& s : seen) kinds.push_back(s.kind);
        return kinds;
    }

    void Frame() { app.Step(kFrame); }
    void Down(Vec2 p) { app.MouseDown(p), Frame(); }
    void Hold(Vec2 p) { app.MouseMove(p), Frame(); }
    void Up(Vec2 p) { app.MouseUp(p), Frame(); }
    void Tap(Vec2 p) { Down(p), Up(p); }
    // A release processed at real time `t`.
    void UpAt(double t, Vec2 p)
    {
        app.AdvanceRealtime(t - kFrame - app.Realtime());
        Up(p);
    }
    void TapEndingAt(double t, Vec2 p) { Down(p), UpAt(t, p); }
};

const Vec2 kA{100, 200};

TEST(InputDispatch, MousePressHoldAndRelease)
{
    Pointer p;
    p.Down(kA);
    p.Hold({103, 200});
    p.Frame();  // held without moving the mouse
    p.Up({104, 201});
    p.Frame();
    EXPECT_EQ(p.seen, (std::vector<Seen>{{"start", kA, kA, false},
                                          {"hold", {103, 200}, kA, false},
                                          {"hold", {103, 200}, kA, false},
                                          {"end", {104, 201}, kA, false}}));
}

TEST(InputDispatch, PressAndReleaseInOneFrameRaiseOnlyTheStart)
{
    Pointer p;
    // The input queue gives a press and its release frames of their own, so this frame is set by hand:
    // a platform that reports both edges at once must still not end a gesture that never started.
    host::InputState& in = p.Scene().input;
    in.mousePosition = kA;
    in.mouseDown = in.mouseUp = true;
    p.Frame();
    p.Frame();
    p.Frame();
    EXPECT_EQ(p.Kinds(), std::vector<std::string>{"start"});
}

TEST(InputDispatch, AMoveCountsOnlyBeyondTheDeadZoneAndNeverEndsWithinThePress)
{
    struct Case {
        Vec2 to;
        bool moves;
    };
    const Case cases[] = {
        {{110, 200}, false},
        {{106, 208}, false},  // a diagonal of exactly 10
        {{110.01f, 200}, true},
        {{100, 189.99f}, true},
    };
    for (const Case& c : cases) {
        Pointer p;
        p.Down(kA);
        p.Hold(c.to);
        p.Hold({130, 200});
        p.Hold(kA);  // back at the start
        p.Up(kA);
        ASSERT_EQ(p.seen.size(), 5u);
        EXPECT_EQ(p.seen[1], (Seen{"hold", c.to, kA, c.moves}));
        // Once moving, a hold carries the previous hold's position; the first moving hold the press position.
        EXPECT_EQ(p.seen[2], (Seen{"hold", {130, 200}, c.moves ? c.to : kA, true}));
        EXPECT_EQ(p.seen[3], (Seen{"hold", kA, {130, 200}, true})) << "still moving back at the start";
        EXPECT_EQ(p.seen[4], (Seen{"end", kA, kA, true}));
        EXPECT_FALSE(p.manager->IsMoving()) << "the end clears the move";
    }
}

TEST(InputDispatch, DoubleTapsNeedTheSecondEndWithinHalfASecondOfTheFirst)
{
    struct Case {
        const char* name;
        double gap;               // from the first release to the second
        double firstHandlerTime;  // real time the first end's handlers take
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"0.4 s", 0.4, 0, {"start", "end", "start", "double"}},
        {"0.5 s", 0.5, 0, {"start", "end", "start", "end"}},
        {"0.7 s", 0.7, 0, {"start", "end", "start", "end"}},
        {"0.7 s after a first end whose handlers took 0.3 s", 0.7, 0.3, {"start", "end", "start", "double"}},
    };
    for (const Case& c : cases) {
        Pointer p;
        bool slow = c.firstHandlerTime > 0;
        p.manager->OnTouchOrClickEndEvent.Subscribe([&](QVPanelManager*, QVClickOrTouchEventArgs&) {
            if (slow) p.app.AdvanceRealtime(c.firstHandlerTime);
            slow = false;
        });
        p.TapEndingAt(20.0, kA);
        p.TapEndingAt(20.0 + c.gap, kA);
        EXPECT_EQ(p.Kinds(), c.expected) << c.name;
        ASSERT_EQ(p.seen.size(), 4u) << c.name;
        EXPECT_EQ(p.seen[3], (Seen{c.expected[3], kA, kA, false})) << c.name;
    }
}

TEST(InputDispatch, DoubleTapsPairUpAndDragsTakeNoPart)
{
    struct Case {
        const char* name;
        void (*play)(Pointer&);
        std::vector<std::string> ends;
    };
    const Case cases[] = {
        {"three quick taps",
         [](Pointer& p) {
             p.TapEndingAt(20.0, kA);
             p.TapEndingAt(20.2, kA);
             p.TapEndingAt(20.4, kA);
         },
         {"end", "double", "end"}},
        {"a drag, then a tap",
         [](Pointer& p) {
             p.Down(kA);
             p.Hold({200, 200});
             p.UpAt(20.0, {200, 200});
             p.TapEndingAt(20.2, kA);
         },
         {"end moving", "end"}},
        {"a tap, then a drag",
         [](Pointer& p) {
             p.TapEndingAt(20.0, kA);
             p.Down(kA);
             p.Hold({200, 200});
             p.UpAt(20.2, {200, 200});
         },
         {"end", "end moving"}},
        {"a drag, a tap, a tap",
         [](Pointer& p) {
             p.Down(kA);
             p.Hold({200, 200});
             p.UpAt(20.0, {200, 200});
             p.TapEndingAt(20.2, kA);
             p.TapEndingAt(20.4, kA);
         },
         {"end moving", "end", "double"}},
    };
    for (const Case& c : cases) {
        Pointer p;
        c.play(p);
        std::vector<std::string> ends;
        for (const Seen& s : p.seen) {
            if (s.kind == "end" || s.kind == "double") ends.push_back(s.kind + (s.moving ? " moving" : ""));
        }
        EXPECT_EQ(ends, c.ends) << c.name;
    }
}

TEST(InputDispatch, ATapInTheFirstHalfSecondIsASecondTap)
{
    Pointer early(0.0);
    early.TapEndingAt(0.4, kA);
    EXPECT_EQ(early.Kinds(), (std::vector<std::string>{"start", "double"}));
    EXPECT_EQ(early.manager->TimeSinceLastTouch(), 0.0f);

    Pointer later(0.0);
    later.TapEndingAt(0.5, kA);
    EXPECT_EQ(later.Kinds(), (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(later.manager->TimeSinceLastTouch(), 0.5f);
}

TEST(InputDispatch, TouchesDriveTheSameEventsWithoutAMouse)
{
    Pointer p;
    p.app.SetMousePresent(false);
    p.app.SetTouch(TouchPhase::Began, kA);
    p.Frame();
    p.Frame();  // the back end turns the touch stationary
    p.app.SetTouch(TouchPhase::Moved, {100, 230});
    p.Frame();
    p.app.SetTouch(TouchPhase::Ended, {100, 240});
    p.Frame();
    EXPECT_EQ(p.seen, (std::vector<Seen>{{"start", kA, kA, false},
                                          {"hold", kA, kA, false},
                                          {"hold", {100, 230}, kA, true},
                                          {"end", {100, 240}, {100, 230}, true}}));
}

// A second finger makes the gesture a pinch (the game's zoom): from that frame nothing is raised, not
// even the end of the first finger's press, until every finger is up; the tap before it does not pair
// with the tap after it.
TEST(InputDispatch, ASecondFingerMakesAPinchThatRaisesNothingUntilEveryFingerIsUp)
{
    Pointer p;
    p.app.SetMousePresent(false);
    p.app.SetTouch(TouchPhase::Began, kA);
    p.Frame();
    p.app.SetTouch(TouchPhase::Ended, kA);
    p.Frame();
    p.app.SetTouch(TouchPhase::Began, kA, 1);
    p.Frame();
    p.app.SetTouch(TouchPhase::Began, {900, 900}, 2);
    p.Frame();
    EXPECT_TRUE(p.manager->IsMultiTouch());
    p.app.SetTouch(TouchPhase::Moved, {100, 260}, 1);
    p.app.SetTouch(TouchPhase::Moved, {900, 990}, 2);
    p.Frame();
    p.app.SetTouch(TouchPhase::Ended, {900, 990}, 2);
    p.Frame();
    p.app.SetTouch(TouchPhase::Moved, {100, 300}, 1);  // the finger left behind turns nothing
    p.Frame();
    p.app.SetTouch(TouchPhase::Ended, {100, 300}, 1);
    p.Frame();
    EXPECT_FALSE(p.manager->IsMultiTouch());
    EXPECT_EQ(p.Kinds(), (std::vector<std::string>{"start", "end", "start"}));
    p.app.SetTouch(TouchPhase::Began, kA, 3);
    p.Frame();
    p.app.SetTouch(TouchPhase::Ended, kA, 3);
    p.Frame();
    EXPECT_EQ(p.Kinds(), (std::vector<std::string>{"start", "end", "start", "start", "end"}));
}

TEST(InputDispatch, WithAMousePresentTouchesAreIgnored)
{
    Pointer p;
    p.app.SetTouch(TouchPhase::Began, {900, 900});
    p.Frame();
    p.app.SetTouch(TouchPhase::Ended, {900, 900});
    p.Frame();
    EXPECT_TRUE(p.seen.empty());

    p.app.SetTouch(TouchPhase::Began, {900, 900});
    p.Down(kA);
    p.app.SetTouch(TouchPhase::Ended, {900, 900});
    p.Up(kA);
    EXPECT_EQ(p.seen, (std::vector<Seen>{{"start", kA, kA, false}, {"end", kA, kA, false}}));
}

TEST(InputDispatch, ACancelledTouchRaisesNoEndAndKeepsItsMoveUntilTheNextPress)
{
    Pointer p;
    p.app.SetMousePresent(false);
    p.app.SetTouch(TouchPhase::Began, kA);
    p.Frame();
    p.app.SetTouch(TouchPhase::Moved, {200, 200});
    p.Frame();
    p.app.SetTouch(TouchPhase::Canceled, {200, 200});
    p.Frame();
    p.Frame();
    EXPECT_EQ(p.Kinds(), (std::vector<std::string>{"start", "hold"}));
    EXPECT_TRUE(p.manager->IsMoving());

    p.seen.clear();
    p.app.SetTouch(TouchPhase::Began, {300, 300});
    p.Frame();
    p.app.SetTouch(TouchPhase::Moved, {305, 300});
    p.Frame();
    EXPECT_EQ(p.seen, (std::vector<Seen>{{"start", {300, 300}, {300, 300}, false},
                                          {"hold", {305, 300}, {300, 300}, false}}));
}

TEST(InputDispatch, NothingWhileModalAndNothingInTheDispatchThatEndsIt)
{
    Pointer p;
    const host::NodeRef dialog = p.MakePanel("Dialog");
    p.manager->CreateAndAddPanel(dialog, "Dialog", "", nullptr, nullptr);
    // A drag is under way when the dialog comes up; its release is never reported.
    p.Down(kA);
    p.Hold({200, 200});
    p.seen.clear();
    p.manager->ShowPanel(dialog, std::nullopt);
    p.Up({200, 200});
    p.Tap(kA);
    p.Down(kA);
    p.Hold({300, 300});
    EXPECT_TRUE(p.seen.empty());

    p.manager->HidePanel(dialog);
    EXPECT_TRUE(p.manager->IsPanelModal());
    p.Up({310, 300});  // the dispatch that ends the modal state reports nothing
    EXPECT_TRUE(p.seen.empty());
    EXPECT_FALSE(p.manager->IsPanelModal());
    EXPECT_FALSE(p.manager->ToggleModalFalseNextFrame());

    // The next press is reported, and starts afresh although the interrupted drag never ended.
    p.Down({500, 500});
    p.Hold({505, 500});
    p.Up({505, 500});
    EXPECT_EQ(p.seen, (std::vector<Seen>{{"start", {500, 500}, {500, 500}, false},
                                          {"hold", {505, 500}, {500, 500}, false},
                                          {"end", {505, 500}, {500, 500}, false}}));
}

}  // namespace

namespace {

// A press that lands on a canvas element belongs to it: no event from its start to its end, whether by
// mouse or touch, and no tap before it pairs with a tap after it.
TEST(InputDispatch, PressesOnTheCanvasRaiseNothingAndBreakADoubleTap)
{
    const Vec2 onCanvas{10, 10}, onCube{500, 500};
    const auto canvasAt = [](Vec2 p) { return p.x < 50 && p.y < 50; };
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        QVPanelManager m;
        std::vector<std::string> kinds;
        m.OnTouchOrClickStartEvent.Subscribe([&](QVPanelManager*, QVClickOrTouchEventArgs&) { kinds.push_back("start"); });
        m.OnTouchOrClickHoldEvent.Subscribe([&](QVPanelManager*, QVClickOrTouchEventArgs&) { kinds.push_back("hold"); });
        m.OnTouchOrClickEndEvent.Subscribe([&](QVPanelManager*, QVClickOrTouchEventArgs&) { kinds.push_back("end"); });
        m.OnDoubleTouchOrClickEndEvent.Subscribe(
            [&](QVPanelManager*, QVClickOrTouchEventArgs&) { kinds.push_back("double"); });
        double now = 10.0;
        host::Clock clock;
        clock.realtime = [&now] { return now; };
        const auto frame = [&](TouchPhase phase, Vec2 p) {
            host::InputState in;
            in.mousePresent = mouse;
            in.touchSupported = !mouse;
            in.mousePosition = p;
            in.mouseDown = phase == TouchPhase::Began;
            in.mouseHeld = phase == TouchPhase::Began || phase == TouchPhase::Moved;
            in.mouseUp = phase == TouchPhase::Ended;
            in.touches = {{0, phase, p}};
            m.InputDispatch(in, clock, canvasAt);
            now += 0.05;
        };
        const auto tap = [&](Vec2 p) { frame(TouchPhase::Began, p), frame(TouchPhase::Ended, p); };

        // A press on the canvas that drags over the cube and ends there raises nothing.
        frame(TouchPhase::Began, onCanvas);
        frame(TouchPhase::Moved, onCube);
        frame(TouchPhase::Ended, onCube);
        EXPECT_EQ(kinds, std::vector<std::string>{});
        EXPECT_FALSE(m.IsPressOnCanvas());
        // Cube, canvas, cube within half a second: two single taps on the cube.
        tap(onCube);
        tap(onCanvas);
        tap(onCube);
        EXPECT_EQ(kinds, (std::vector<std::string>{"start", "end", "start", "end"}));
        // Presses on the cube pair up as before.
        kinds.clear();
        tap(onCube);
        EXPECT_EQ(kinds, (std::vector<std::string>{"start", "double"}));
    }
}

}  // namespace
