// register_components.cpp: settings of the frame-rate service.
#include "display/register_components.h"

#include "display/on_demand_rendering_controller.h"

void RegisterDisplayComponents(host::ComponentRegistry& r)
{
    using Quorvane::Utility::OnDemandRenderingController;
    r.Add<OnDemandRenderingController>("OnDemandRenderingController",
                                       [](OnDemandRenderingController& c, host::FieldVisitor& f) {
                                           f.Field("TargetFrameRate", c.TargetFrameRate);
                                           f.Field("OnDemandFrameRateInterval", c.OnDemandFrameRateInterval);
                                           f.Field("ExtraFrames", c.ExtraFrames);
                                       });
}
