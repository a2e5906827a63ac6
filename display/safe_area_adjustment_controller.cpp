// safe_area_adjustment_controller.cpp: the inset arithmetic, recomputed from the element's original place.
#include "display/safe_area_adjustment_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace Quorvane::UserInterface::WindowSystem {
namespace {

// Float near-equality: relative to the larger magnitude, with a floor of a few smallest floats.
bool Approximately(float a, float b)
{
    // Two zeros have a relative tolerance of 0, which the strict comparison below would reject;
    // the floor lets them count as equal. At 540 the tolerance is 0.00054.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace

void SafeAreaAdjustmentController::OnStart()
{
    safeArea = GetScene().device.safeArea;
    rt = GetNode().Get<host::RectTransform>();
    // Taken before the first adjustment moves the node: a place with the inset already in it would
    // be moved in twice.
    originalPos = GetNode().localPosition;
    AdjustForSafeArea();
    CheckForSafeAreaChange();
}

void SafeAreaAdjustmentController::Readjust()
{
    if (rt == nullptr) return;
    safeArea = GetScene().device.safeArea;
    // Needed because the adjustment can return early without writing a position, which would leave
    // the previous inset in place.
    GetNode().localPosition = originalPos;
    AdjustForSafeArea();
}

void SafeAreaAdjustmentController::MoveScenePosition(host::Vec3 by)
{
    // Before the start the place is still the scene's, which the start takes as the element's own.
    if (rt != nullptr) originalPos += by;
    // Both places shift by the same amount, so the inset between them stays as it was.
    GetNode().localPosition += by;
}

void SafeAreaAdjustmentController::CheckForSafeAreaChange()
{
    const float endTime = GetScene().clock.unscaledTime + CheckTimeSeconds;
    GetScene().StartRoutine(*this, [this, endTime]() -> std::optional<host::Wait> {
        if (!(GetScene().clock.unscaledTime < endTime)) return std::nullopt;
        if (!(GetScene().device.safeArea == safeArea)) {
            // Stored first: the adjustment reads this member, and the next check compares against
            // it.
            safeArea = GetScene().device.safeArea;
            AdjustForSafeArea();
        }
        return host::Wait::GameSeconds(CheckPeriod);
    });
}

void SafeAreaAdjustmentController::AdjustForSafeArea()
{
    if (!AdjustPositionRelativeToSafeArea) return;
    const host::Device& device = GetScene().device;
    const float w = float(device.width);
    const float h = float(device.height);
    if (safeArea.height == h && safeArea.width == w && device.cutouts.empty()) return;
    const host::Canvas* canvas = host::CanvasOf(GetNode());
    if (canvas == nullptr || rt == nullptr) return;  // a set-up error of the scene: nothing to adjust against
    // The insets are in screen pixels; dividing by the scale turns them into the node's units, so
    // 90 pixels at scale 3 move it by 30.
    const float scale = canvas->scaleFactor;

    float bottom, top;
    // A safe area that starts at 0 has its missing height split evenly: with h 2000 and a height
    // of 1900, bottom is 50 and top 1950.
    if (Approximately(safeArea.y, 0.0f)) {
        bottom = (h - safeArea.height) * 0.5f;
        top = h - bottom;
    } else {
        bottom = safeArea.y;
        top = safeArea.y + safeArea.height;
    }
    if (AdjustForScreenCutout) {
        for (const host::Rect& cut : device.cutouts) {
            const host::Vec2 centre = cut.Centre();
            if (IgnoreCutoutTopMiddle && Approximately(centre.x, float(device.currentResolutionWidth) * 0.5f) &&
                centre.y > h * 0.5f) {
                continue;
            }
            const float lower = cut.y, upper = cut.y + cut.height;
            // Only a cutout that straddles an edge moves it: with top at 1950, one from 1900 to
            // 2000 lowers it to 1900. Later cutouts are tested against the moved edge.
            if (lower < top && upper > top) top = lower;
            if (lower < bottom && upper > bottom) bottom = upper;
        }
    }

    host::Vec3 position = originalPos;
    const float t = AnchorEdgeThreshold;
    // With the default threshold both anchors must lie above 0.95 or both below 0.05; an element
    // stretched from 0 to 1 matches neither and gets no vertical inset.
    if (rt->anchorMin.y > 1 - t && rt->anchorMax.y > 1 - t) {
        position.y -= YOffsetPercentToApply * (h - top) / scale;
    } else if (rt->anchorMin.y < t && rt->anchorMax.y < t) {
        position.y += bottom * YOffsetPercentToApply / scale;
    }
    if (rt->anchorMin.x > 1 - t && rt->anchorMax.x > 1 - t) {
        position.x -= XOffsetPercentToApply * safeArea.x / scale;  // the left inset stands for the right one
    } else if (rt->anchorMin.x < t && rt->anchorMax.x < t) {
        position.x += safeArea.x * XOffsetPercentToApply / scale;
    }
    GetNode().localPosition = position + SafeAreaOffset;
}

}  // namespace Quorvane::UserInterface::WindowSystem
