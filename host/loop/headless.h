// headless.h: the back end for tests, tools and scripted play: the game's own loop (GameApp) on a stepped
// clock, with scripted mouse, touch and keys fed through the same input queue and key handler that the
// desktop and the browser use. Nothing is drawn unless a renderer is attached.
#pragma once

#include <string>

#include "host/loop/game_app.h"

namespace host {

class HeadlessHost {
public:
    explicit HeadlessHost(int width = 1080, int height = 1920);

    GameApp& App() { return app_; }
    Scene& GetScene() { return app_.GetScene(); }
    const Scene& GetScene() const { return app_.GetScene(); }
    // Loads scene data (a JSON text) with the host's and the given component types.
    SceneLoadResult Load(const std::string& json, const ComponentRegistry& registry) { return app_.Load(json, registry); }
    void SetKeyBindings(KeyBindings bindings) { app_.SetKeyBindings(std::move(bindings)); }

    // One loop iteration of `seconds` of clock. The real-time clock advances by the same amount. The
    // loop keeps iterating while paused, as on a platform that runs it in the background.
    void Step(float seconds = 1.0f / 30.0f);
    void StepFor(float seconds, float frame = 1.0f / 30.0f);
    // Moves the real-time clock on without a frame (time that passes inside a frame).
    void AdvanceRealtime(double seconds) { realtime_ += seconds; }
    double Realtime() const { return realtime_; }
    // Iterations in which a drawing was due.
    long RenderedFrames() const { return app_.DueFrames(); }

    void SetScreenSize(int width, int height) { app_.Resize(width, height); }
    void Pause(bool paused) { app_.SetPaused(paused); }

    // Scripted mouse, queued for the coming iterations: each press or release reaches the game in an
    // iteration of its own, moves in order with them.
    void SetMousePresent(bool present) { GetScene().input.mousePresent = present; }
    void MouseDown(Vec2 position) { app_.Input().MousePressed(position); }
    void MouseMove(Vec2 position) { app_.Input().MouseMoved(position); }
    void MouseUp(Vec2 position) { app_.Input().MouseReleased(position); }
    // Press in one frame, release in the next, as a player's quick tap.
    void Tap(Vec2 position);

    // Scripted touch (the first touch of the list is the one the game reads); Stationary changes nothing,
    // since a touch that is not moved turns stationary by itself.
    void SetTouch(TouchPhase phase, Vec2 position, int id = 0);
    // Every touch is let go without an end.
    void ClearTouches();

    // Keys by name with modifiers ("7", "ArrowLeft", "Ctrl+Z"), through the game's key bindings.
    // False for text that names no key.
    bool KeyDown(const std::string& key);
    bool KeyUp(const std::string& key);
    // Down in one frame, up in the next.
    bool PressKey(const std::string& key);

    void SetAxis(const std::string& name, float value) { app_.SetAxis(name, value); }

    // Taps the centre of the active button node named `name`, through the real hit test.
    // False when no such active button exists or another element covers its centre.
    bool PressButton(const std::string& name);
    // Screen point at which a world position is seen through the main camera.
    Vec2 ScreenPointOf(Vec3 world) const;

private:
    GameApp app_;
    double realtime_ = 0;
};

}  // namespace host
