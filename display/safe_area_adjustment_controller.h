// safe_area_adjustment_controller.h: moves an edge-anchored screen element out from under notches and cut-outs.
#pragma once

#include "host/component.h"
#include "host/math.h"

namespace host {
struct RectTransform;
}

namespace Quorvane::UserInterface::WindowSystem {

class SafeAreaAdjustmentController : public host::Cloneable<SafeAreaAdjustmentController, host::Behaviour> {
public:
    float CheckTimeSeconds = 10;
    float CheckPeriod = 1;
    float XOffsetPercentToApply = 1;
    float YOffsetPercentToApply = 1;
    host::Vec3 SafeAreaOffset{0.0f};
    bool AdjustForScreenCutout = true;
    bool IgnoreCutoutTopMiddle = false;
    bool AdjustPositionRelativeToSafeArea = true;
    float AnchorEdgeThreshold = 0.05f;

    void OnStart() override;
    // Lays the element out again for the screen as it is now (after a resize or a turn of the device):
    // back to its place in the scene, then moved in by the current safe area, as at start. Nothing
    // before the component has started.
    void Readjust();
    // The game moved the element in the scene by `by`: it stands there now, moved in by the safe area as
    // before, and every later adjustment starts from its new place.
    void MoveScenePosition(host::Vec3 by);

private:
    void AdjustForSafeArea();
    void CheckForSafeAreaChange();

    host::Rect safeArea;
    host::RectTransform* rt = nullptr;
    host::Vec3 originalPos{0.0f};
};

}  // namespace Quorvane::UserInterface::WindowSystem
