// register_components.cpp: settings of the frame-rate service.
#include "display/register_components.h"

#include "display/on_demand_rendering_controller.h"
#include "display/safe_area_adjustment_controller.h"

// Makes the frame-rate service and the safe-area component known to the host, each with a function
// that shows its settings to a field visitor. The strings are the names scene data uses and must
// stay stable even if a member is renamed.
void RegisterDisplayComponents(host::ComponentRegistry& r)
{
    using Quorvane::Utility::OnDemandRenderingController;
    r.Add<OnDemandRenderingController>("OnDemandRenderingController",
                                       [](OnDemandRenderingController& c, host::FieldVisitor& f) {
                                           // Used in OnCreate and OnStart only, so a later change
                                           // reaches neither the device's target rate nor the
                                           // stored frame time.
                                           f.Field("TargetFrameRate", c.TargetFrameRate);
                                           // Read whenever a window closes, so a change takes hold
                                           // at the next return to rest.
                                           f.Field("OnDemandFrameRateInterval", c.OnDemandFrameRateInterval);
                                           f.Field("ExtraFrames", c.ExtraFrames);
                                       });
    using Quorvane::UserInterface::WindowSystem::SafeAreaAdjustmentController;
    r.Add<SafeAreaAdjustmentController>("SafeAreaAdjustmentController",
                                        [](SafeAreaAdjustmentController& c, host::FieldVisitor& f) {
                                            // Read once, when the watch begins at start, whereas
                                            // CheckPeriod is read again after each check.
                                            f.Field("CheckTimeSeconds", c.CheckTimeSeconds);
                                            f.Field("CheckPeriod", c.CheckPeriod);
                                            // A factor despite its name: 1 applies the whole
                                            // inset, 0.5 half of it.
                                            f.Field("XOffsetPercentToApply", c.XOffsetPercentToApply);
                                            f.Field("YOffsetPercentToApply", c.YOffsetPercentToApply);
                                            f.Field("SafeAreaOffset", c.SafeAreaOffset);
                                            f.Field("AdjustForScreenCutout", c.AdjustForScreenCutout);
                                            f.Field("IgnoreCutoutTopMiddle", c.IgnoreCutoutTopMiddle);
                                            f.Field("AdjustPositionRelativeToSafeArea", c.AdjustPositionRelativeToSafeArea);
                                            f.Field("AnchorEdgeThreshold", c.AnchorEdgeThreshold);
                                        });
}
