// headless.cpp: stepping the loop and scripting input without a window.
#include "host/headless.h"

#include "host/raycast.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace host {

HeadlessHost::HeadlessHost(int width, int height) : scene_(std::make_unique<Scene>())
{
    // The scene's clock reads realtime_ through this host, so the host must stay at the same
    // address for as long as the scene asks for the time.
    scene_->clock.realtime = [this] { return realtime_; };
    SetScreenSize(width, height);
}

SceneLoadResult HeadlessHost::Load(const std::string& json, const ComponentRegistry& registry)
{
    // Works on a copy, so the caller's registry does not gain the host's types.
    ComponentRegistry all = registry;
    RegisterHostComponents(all);
    SceneLoadResult result = LoadScene(*scene_, json, all);
    UpdateScreenDependents(*scene_);
    return result;
}

void HeadlessHost::SetScreenSize(int width, int height)
{
    scene_->device.SetScreenSize(width, height);
    UpdateScreenDependents(*scene_);
}

void HeadlessHost::Step(float seconds)
{
    // Advanced before Tick, so hooks that read the real-time clock already see the end of this
    // step.
    realtime_ += seconds;
    if (scene_->Tick(seconds)) ++rendered_;
    // Edge flags are cleared only after Tick, so a MouseDown made between steps is seen by one
    // step.
    scene_->input.EndFrame();
}

void HeadlessHost::StepFor(float seconds, float frame)
{
    // The margin absorbs float rounding: 0.1 seconds in frames of 0.02 gives five steps, even if
    // the sum lands just below 0.1. A length that is no multiple rounds up, so 0.05 gives three.
    // The frame must be above zero for the loop to end.
    for (float t = 0; t < seconds - 1e-6f; t += frame) Step(frame);
}

void HeadlessHost::MouseDown(Vec2 position)
{
    InputState& in = scene_->input;
    in.mousePosition = position;
    in.mouseDown = true;
    in.mouseHeld = true;
}

void HeadlessHost::MouseUp(Vec2 position)
{
    InputState& in = scene_->input;
    in.mousePosition = position;
    in.mouseUp = true;
    in.mouseHeld = false;
}

void HeadlessHost::Tap(Vec2 position)
{
    MouseDown(position);
    // The step between the two gives the press and the release a frame each; without it one frame
    // would see both edges with mouseHeld already false.
    Step();
    MouseUp(position);
    Step();
}

void HeadlessHost::SetTouch(TouchPhase phase, Vec2 position, int id)
{
    InputState& in = scene_->input;
    in.touchSupported = true;
    // A finger already known by its id is updated in place, so there is one entry per id.
    for (Touch& t : in.touches) {
        if (t.id == id) {
            t.phase = phase;
            t.position = position;
            return;
        }
    }
    in.touches.push_back({id, phase, position});
}

bool HeadlessHost::PressButton(const std::string& name)
{
    Node* node = scene_->FindActive(name);
    if (node == nullptr || node->Get<UIButton>() == nullptr || !node->ActiveInHierarchy()) return false;
    // The layout is brought up to date first, since the press point comes from the node's screen
    // rectangle.
    UpdateScreenDependents(*scene_);
    const Vec2 centre = ScreenRectOf(*node).Centre();
    if (ButtonAt(*scene_, centre) != node) return false;
    Tap(centre);
    return true;
}

Vec2 HeadlessHost::ScreenPointOf(Vec3 world) const
{
    const Node* camera = scene_->mainCamera.Get();
    // Vec2(-1) stands for no screen point, whether there is no main camera or the conversion
    // yields nothing.
    if (camera == nullptr) return Vec2(-1);
    return WorldToScreenPoint(*scene_, *camera, world).value_or(Vec2(-1));
}

}  // namespace host
