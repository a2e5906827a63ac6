// headless.h: the back end for tests, tools and scripted play: a stepped clock, scripted input, no drawing.
#pragma once

#include <memory>
#include <string>

#include "host/registry.h"
#include "host/scene.h"
#include "host/scene_loader.h"

namespace host {

class HeadlessHost {
public:
    explicit HeadlessHost(int width = 1080, int height = 1920);

    Scene& GetScene() { return *scene_; }
    // Loads scene data (a JSON text) with the host's and the given component types.
    SceneLoadResult Load(const std::string& json, const ComponentRegistry& registry);

    // One loop iteration of `seconds` of clock. The real-time clock advances by the same amount.
    void Step(float seconds = 1.0f / 30.0f);
    void StepFor(float seconds, float frame = 1.0f / 30.0f);
    // Moves the real-time clock on without a frame (time that passes inside a frame).
    void AdvanceRealtime(double seconds) { realtime_ += seconds; }
    double Realtime() const { return realtime_; }
    long RenderedFrames() const { return rendered_; }

    void SetScreenSize(int width, int height);
    void Pause(bool paused) { scene_->SetPaused(paused); }

    // Scripted mouse. Each call sets the state for the next Step.
    void SetMousePresent(bool present) { scene_->input.mousePresent = present; }
    void MouseDown(Vec2 position);
    void MouseMove(Vec2 position) { scene_->input.mousePosition = position; }
    void MouseUp(Vec2 position);
    // Press in one frame, release in the next, as a player's quick tap.
    void Tap(Vec2 position);

    // Scripted touch (the first touch of the list is the one the game reads).
    void SetTouch(TouchPhase phase, Vec2 position, int id = 0);
    void ClearTouches() { scene_->input.touches.clear(); }

    void SetAxis(const std::string& name, float value) { scene_->input.axes[name] = value; }

    // Taps the centre of the active button node named `name`, through the real hit test.
    // False when no such active button exists or another element covers its centre.
    bool PressButton(const std::string& name);
    // Screen point at which a world position is seen through the main camera.
    Vec2 ScreenPointOf(Vec3 world) const;

private:
    std::unique_ptr<Scene> scene_;
    double realtime_ = 0;
    long rendered_ = 0;
};

}  // namespace host
