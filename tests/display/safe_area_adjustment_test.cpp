// safe_area_adjustment_test.cpp: edge-anchored elements on simulated screens with insets and cut-outs.
#include <gtest/gtest.h>

#include "display/safe_area_adjustment_controller.h"
#include "host/loop/headless.h"
#include "host/ui.h"

namespace {

using Quorvane::UserInterface::WindowSystem::SafeAreaAdjustmentController;

// A 1000 x 2000 screen with a canvas of scale 2 and one element at (10, 20, 0).
struct Screen {
    host::HeadlessHost app{1000, 2000};
    host::Node* element = nullptr;
    SafeAreaAdjustmentController* controller = nullptr;

    Screen(host::Vec2 anchorMin, host::Vec2 anchorMax)
    {
        host::Scene& scene = app.GetScene();
        host::NodeRef canvas = scene.Create("Canvas");
        // 1000 / 500 and 2000 / 1000 both give 2, so the scale is the same on either axis.
        canvas->Add<host::Canvas>().referenceResolution = {500, 1000};
        element = scene.Create("Element", canvas.Get()).Get();
        auto& rt = element->Add<host::RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        element->localPosition = {10, 20, 0};
        controller = &element->Add<SafeAreaAdjustmentController>();
    }
    // The constructor takes no step, so a test can set the safe area, the cut-outs and the
    // controller's fields before this first one.
    void Start() { app.Step(); }
    // Subtracts the starting place, so the result is the pure offset in canvas units; it must
    // match the position set in the constructor.
    host::Vec3 Moved() const { return element->localPosition - host::Vec3(10, 20, 0); }
};

constexpr host::Vec2 kTop{0.5f, 1.0f};
constexpr host::Vec2 kBottom{0.5f, 0.0f};

TEST(SafeAreaAdjustment, WholeScreenSafeLeavesTheElementWithoutOffset)
{
    Screen s(kTop, kTop);
    // A non-zero offset would show up in Moved if it were added even when there is no inset.
    s.controller->SafeAreaOffset = {5, 5, 5};
    s.Start();
    EXPECT_EQ(s.Moved(), host::Vec3(0));
}

TEST(SafeAreaAdjustment, InsetsAndCutoutsMoveTopAndBottomElements)
{
    struct Case {
        const char* name;
        host::Vec2 anchorMin, anchorMax;
        host::Rect safeArea;
        std::vector<host::Rect> cutouts;
        bool ignoreTopMiddle;
        host::Vec3 expected;  // canvas units; the canvas scale is 2
    };
    // Rectangles are x, y, width, height in screen pixels with y counted upwards, so this one
    // covers 1900 to 2000, the middle of the top edge.
    const host::Rect notch{400, 1900, 200, 100};
    // A safe height of 1900 from 0 leaves 100 px, counted as 50 at each end, and 50 / 2 gives 25
    // canvas units. The notch is 100 px high, so it gives 50 instead. A safe area that starts at
    // 80 gives the bottom its inset directly, 80 / 2 = 40, and a left inset of 30 gives 15. In the
    // 0.95 row only the lower anchor misses the top limit, which is enough to stop the move.
    const Case cases[] = {
        {"equal insets when the safe area starts at 0", kTop, kTop, {0, 0, 1000, 1900}, {}, false, {0, -25, 0}},
        {"a cut-out lowers the top", kTop, kTop, {0, 0, 1000, 1900}, {notch}, false, {0, -50, 0}},
        {"a top-middle cut-out can be ignored", kTop, kTop, {0, 0, 1000, 1900}, {notch}, true, {0, -25, 0}},
        {"bottom inset", kBottom, kBottom, {0, 80, 1000, 1820}, {}, false, {0, 40, 0}},
        {"anchors at 0.96 and 0.97 count as top", {0.5f, 0.96f}, {0.5f, 0.97f}, {0, 0, 1000, 1900}, {}, false, {0, -25, 0}},
        {"anchors at 0.95 do not", {0.5f, 0.95f}, {0.5f, 0.97f}, {0, 0, 1000, 1900}, {}, false, {0, 0, 0}},
        {"top-left moves on both axes", {0, 1}, {0, 1}, {30, 0, 970, 1900}, {}, false, {15, -25, 0}},
        {"top-right moves left by the left inset", {1, 1}, {1, 1}, {30, 0, 970, 1900}, {}, false, {-15, -25, 0}},
        {"stretched across the width moves only vertically", {0, 1}, {1, 1}, {30, 0, 970, 1900}, {}, false, {0, -25, 0}},
    };
    for (const Case& c : cases) {
        // Each case gets a new screen, because the element's position and the controller's state
        // would otherwise carry over.
        Screen s(c.anchorMin, c.anchorMax);
        s.app.GetScene().device.safeArea = c.safeArea;
        s.app.GetScene().device.cutouts = c.cutouts;
        s.controller->IgnoreCutoutTopMiddle = c.ignoreTopMiddle;
        s.Start();
        const host::Vec3 moved = s.Moved();
        EXPECT_NEAR(moved.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(moved.y, c.expected.y, 1e-4f) << c.name;
    }
}

TEST(SafeAreaAdjustment, MasterSwitchOffNeverMoves)
{
    Screen s(kTop, kTop);
    s.controller->AdjustPositionRelativeToSafeArea = false;
    s.controller->SafeAreaOffset = {1, 1, 1};
    // With the switch on, these 200 px would lower a top element by 200 / 2 / 2 = 50.
    s.app.GetScene().device.safeArea = {0, 0, 1000, 1800};
    s.Start();
    EXPECT_EQ(s.Moved(), host::Vec3(0));
}

TEST(SafeAreaAdjustment, ChangesAreFollowedForTenSecondsOnly)
{
    Screen s(kTop, kTop);
    s.Start();
    EXPECT_EQ(s.Moved(), host::Vec3(0));
    // About five seconds of the ten-second watch pass here with nothing to adjust, so the next
    // change is seen by a later check, not by Start.
    s.app.StepFor(5.0f, 0.1f);
    s.app.GetScene().device.safeArea = {0, 0, 1000, 1900};
    s.app.StepFor(1.1f, 0.1f);  // within one check period
    EXPECT_NEAR(s.Moved().y, -25, 1e-4f);
    // Repeated adjustments start from the original place and do not add up.
    s.app.GetScene().device.safeArea = {0, 0, 1000, 1800};
    s.app.StepFor(1.1f, 0.1f);
    // The offset is 200 / 2 / 2 = 50 from the original place; added to the earlier 25 it would be
    // 75.
    EXPECT_NEAR(s.Moved().y, -50, 1e-4f);
    // 5 + 1.1 + 1.1 + 4 is about 11.2 s, so the watch is over before the safe area changes again.
    s.app.StepFor(4.0f, 0.1f);  // past the watch of ten seconds
    s.app.GetScene().device.safeArea = {0, 0, 1000, 1700};
    s.app.StepFor(2.0f, 0.1f);
    // A safe height of 1700 would give -75 if it were still followed; the 2 s just stepped are
    // longer than the 1.1 s that sufficed before.
    EXPECT_NEAR(s.Moved().y, -50, 1e-4f);
}

}  // namespace
