// headless.cpp: stepping the game's loop and scripting its input without a window.
#include "host/loop/headless.h"

#include "host/raycast.h"

namespace host {

// Drives the game loop by hand: a step first advances the real-time clock that the app reads
// through the lambda, then runs one iteration with the same time. Scripted input is handed to the
// app and takes effect in later steps, so the tap and press helpers step twice themselves.
HeadlessHost::HeadlessHost(int width, int height) : app_([this] { return realtime_; })
{
    SetScreenSize(width, height);
}

void HeadlessHost::Step(float seconds)
{
    realtime_ += seconds;
    app_.Iterate(seconds);
}

void HeadlessHost::StepFor(float seconds, float frame)
{
    // A partial last frame still runs in full. The small margin absorbs float rounding: 0.1 s at
    // 1/30 s gives three steps, not a fourth. `frame` must be positive or the loop never ends.
    for (float t = 0; t < seconds - 1e-6f; t += frame) Step(frame);
}

void HeadlessHost::Tap(Vec2 position)
{
    app_.Tap(position);
    Step();
    Step();
}

void HeadlessHost::SetTouch(TouchPhase phase, Vec2 position, int id)
{
    InputQueue& q = app_.Input();
    switch (phase) {
    case TouchPhase::Began: q.TouchBegan(id, position); break;
    case TouchPhase::Moved: q.TouchMoved(id, position); break;
    case TouchPhase::Ended: q.TouchEnded(id, position); break;
    case TouchPhase::Canceled: q.TouchCanceled(id, position); break;
    case TouchPhase::Stationary: break;
    }
}

void HeadlessHost::ClearTouches()
{
    // This only queues cancels, so the list is not changed while it is walked; the phases change
    // in a later step.
    for (const Touch& t : GetScene().input.touches) app_.Input().TouchCanceled(t.id, t.position);
}

bool HeadlessHost::KeyDown(const std::string& key)
{
    const auto chord = ParseKeyChord(key);
    if (chord) app_.KeyChanged(*chord, true);
    return chord.has_value();
}

bool HeadlessHost::KeyUp(const std::string& key)
{
    const auto chord = ParseKeyChord(key);
    if (chord) app_.KeyChanged(*chord, false);
    return chord.has_value();
}

bool HeadlessHost::PressKey(const std::string& key)
{
    if (!KeyDown(key)) return false;
    // The queue holds back pointer edges but not keys, so this step gives the key its frame held
    // down.
    Step();
    KeyUp(key);
    Step();
    return true;
}

bool HeadlessHost::PressButton(const std::string& name)
{
    if (!app_.PressButton(name).Pressable()) return false;
    Step();
    Step();
    return true;
}

Vec2 HeadlessHost::ScreenPointOf(Vec3 world) const
{
    const Node* camera = GetScene().mainCamera.Get();
    if (camera == nullptr) return Vec2(-1);
    return WorldToScreenPoint(GetScene(), *camera, world).value_or(Vec2(-1));
}

}  // namespace host
