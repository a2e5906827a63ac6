// ui_largest_size_test.cpp: a box stretched between anchors grows with its room up to its largest size and
// then keeps that size about its pivot; the scene data names the limit.
#include <gtest/gtest.h>

#include "host/loop/headless.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

// A panel hung from the top left corner, stretched down to 100 units above the foot of the screen, at most
// 900 units high; beside it one without a limit. The canvas follows the width: 1 pixel per unit at 1080 pixels across.
const char* kScene = R"({
  "nodes": [
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
     "children": [
      {"name": "Capped", "position": [50, -200, 0], "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, -300],
         "maxSize": [0, 900]}, {"type": "UIImage"}]},
      {"name": "Free", "position": [400, -200, 0], "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, -300]},
        {"type": "UIImage"}]}
    ]}
  ]
})";

TEST(UiLargestSize, AStretchedBoxGrowsWithItsRoomUpToItsLargestSize)
{
    host::HeadlessHost app(1080, 1920);
    ASSERT_TRUE(app.Load(kScene, host::ComponentRegistry{}).ok);
    app.Step();
    const host::Node& capped = *app.GetScene().FindActive("Capped");
    const host::Node& free = *app.GetScene().FindActive("Free");
    ASSERT_FLOAT_EQ(app.GetScene().Canvases().front()->scaleFactor, 1.0f);
    struct Case {
        int height;
        float cappedHeight;  // the room is height - 300 units
    };
    for (const Case& c : {Case{1920, 900}, Case{1100, 800}, Case{1200, 900}, Case{2400, 900}}) {
        SCOPED_TRACE(c.height);
        app.SetScreenSize(1080, c.height);
        app.Step();
        const float scale = app.GetScene().Canvases().front()->scaleFactor;
        const host::Rect r = host::ScreenRectOf(capped), f = host::ScreenRectOf(free);
        EXPECT_NEAR(r.height, c.cappedHeight * scale, 0.01f);
        EXPECT_NEAR(f.height, (float(c.height) / scale - 300) * scale, 0.01f) << "without a limit the box takes its room";
        // The pivot, the top left corner, stays where the anchors and position put it.
        EXPECT_NEAR(r.y + r.height, float(c.height) - 200 * scale, 0.01f);
        EXPECT_NEAR(r.x, 50 * scale, 0.01f);
        EXPECT_NEAR(r.width, 300 * scale, 0.01f) << "no limit across";
    }
}

}  // namespace
