// on_demand_rendering_controller.cpp: the window bookkeeping behind the host's render-frame interval.
#include "display/on_demand_rendering_controller.h"

#include <stdexcept>

#include "host/log.h"
#include "host/scene.h"

namespace Quorvane::Utility {

// Switches the host between rendering at interval 1 and at the slower resting interval. A request
// opens a window by setting the fast interval and moving the end time, and OnFrame closes it once
// the unscaled clock has passed that end. OnCreate must come before OnStart, because it seeds the
// end time that the first request compares against. The static pointer and node reference cache
// the scene's component between calls of Instance.
OnDemandRenderingController* OnDemandRenderingController::_instance = nullptr;
host::NodeRef OnDemandRenderingController::_instanceNode;

OnDemandRenderingController& OnDemandRenderingController::Instance()
{
    // The node reference tells whether the cached component was destroyed since.
    if (_instance == nullptr || !_instanceNode || _instanceNode.Get() != &_instance->GetNode()) {
        // Cleared first, so that with no scene loaded the call ends in the exception and not in a
        // stale pointer.
        _instance = nullptr;
        if (host::Scene* scene = host::Scene::Loaded()) _instance = scene->FindComponent<OnDemandRenderingController>();
        if (_instance == nullptr) {
            host::LogError(
                "There must be an instance of OnDemandRenderingController that has been created.  "
                "Attach an OnDemandRenderingController component to a node of the scene.");
            throw std::runtime_error("OnDemandRenderingController instance does not exist.");
        }
        _instanceNode = _instance->GetNode().Ref();
    }
    return *_instance;
}

float OnDemandRenderingController::Now() const { return GetScene().clock.unscaledTime; }

void OnDemandRenderingController::RequestTargetFrameRate(float time)
{
    GetScene().device.renderFrameInterval = 1;
    renderFast = true;
    const float end = Now() + time + extraTimeForExtraFrames;
    // The end only ever moves later: with a window open until 12.0, a request that would end at
    // 10.5 changes nothing.
    if (fastFrameRateEndTime < end) fastFrameRateEndTime = end;
}

float OnDemandRenderingController::SecondsSinceFastFrameRateEnd() const { return Now() - fastFrameRateEndTime; }

void OnDemandRenderingController::OnCreate()
{
    GetScene().device.targetFrameRate = TargetFrameRate;
    fastFrameRateEndTime = Now();
}

void OnDemandRenderingController::OnStart()
{
    // With 30 frames a second and 3 extra frames, a frame is about 0.033 s and the extra time 0.1
    // s, so this first window lasts about 0.133 s. The rate must be above zero.
    timePerFrame = 1.0f / float(TargetFrameRate);
    extraTimeForExtraFrames = timePerFrame * float(ExtraFrames);
    RequestTargetFrameRate(timePerFrame);
}

void OnDemandRenderingController::OnFrame()
{
    if (!renderFast) return;
    if (Now() > fastFrameRateEndTime) {
        GetScene().device.renderFrameInterval = OnDemandFrameRateInterval;
        renderFast = false;
    }
}

void OnDemandRenderingController::OnPauseChanged(bool paused)
{
    if (!paused) RequestTargetFrameRate(float(ExtraFrames));
}

}  // namespace Quorvane::Utility
