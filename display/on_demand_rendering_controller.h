// on_demand_rendering_controller.h: full-rate rendering in requested windows, a reduced rate at rest.
#pragma once

#include "host/component.h"
#include "host/node.h"

namespace Quorvane::Utility {

class OnDemandRenderingController : public host::Unique<OnDemandRenderingController> {
public:
    int TargetFrameRate = 30;
    int OnDemandFrameRateInterval = 10;
    int ExtraFrames = 3;

    // The scene's instance; logs and throws when the scene has none.
    static OnDemandRenderingController& Instance();

    // Full-rate rendering from now until at least `time` seconds (plus the extra frames) from now.
    void RequestTargetFrameRate(float time);
    // How long the picture has been at rest; negative while a window is open.
    float SecondsSinceFastFrameRateEnd() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPauseChanged(bool paused) override;

    bool IsRenderingFast() const { return renderFast; }
    float FastFrameRateEndTime() const { return fastFrameRateEndTime; }

private:
    float Now() const;

    float fastFrameRateEndTime = 0;
    bool renderFast = false;
    float timePerFrame = 0;
    float extraTimeForExtraFrames = 0;
    static OnDemandRenderingController* _instance;
    static host::NodeRef _instanceNode;
};

}  // namespace Quorvane::Utility
