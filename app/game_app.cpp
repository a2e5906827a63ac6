// game_app.cpp: loop iterations paced by the scene's target frame rate, drawing on the interval it sets.
#include "app/game_app.h"

#include <algorithm>

#include "game/register_components.h"
#include "host/resources.h"
#include "host/scene_loader.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace app {

// Runs the game as a loop that a window back end drives: Load fills the scene, Resize gives it a
// screen size, and each Frame call then feeds in pointer events and held keys, ticks the scene,
// and draws if the scene or redraw_ calls for it. Direction keys gather in held_ and become axes
// at the next Frame, while digit, clear and pencil keys click their on-screen button at once
// through ClickBinding. lastFrame_ holds the time of the previous Frame and is negative when there
// is none to measure from.
GameApp::GameApp(std::function<double()> realtime) : scene_(std::make_unique<host::Scene>()), realtime_(std::move(realtime))
{
    scene_->clock.realtime = realtime_;
    scene_->input.mousePresent = true;
}

std::string SceneDataPath() { return host::ResourceFolder() + "/scene.json"; }

bool GameApp::Load(const std::string& sceneJson, std::string& error)
{
    host::ComponentRegistry registry;
    RegisterGameComponents(registry);
    host::RegisterHostComponents(registry);
    const host::SceneLoadResult result = host::LoadScene(*scene_, sceneJson, registry);
    if (!result.ok) {
        error = result.error;
        return false;
    }
    host::UpdateScreenDependents(*scene_);
    return true;
}

void GameApp::Resize(int width, int height)
{
    if (width <= 0 || height <= 0) return;
    // A repeated size costs no new layout and no redraw.
    if (width == scene_->device.width && height == scene_->device.height) return;
    scene_->device.SetScreenSize(width, height);
    host::UpdateScreenDependents(*scene_);
    redraw_ = true;
}

double GameApp::FrameInterval() const
{
    // No target (0 or less) means as fast as the platform allows; 60 stands for that here.
    const int rate = scene_->device.targetFrameRate;
    return 1.0 / double(rate > 0 ? rate : 60);
}

void GameApp::SetPaused(bool paused)
{
    if (paused == paused_) return;
    paused_ = paused;
    scene_->SetPaused(paused);
    if (!paused) {
        lastFrame_ = -1;  // the time spent paused is not one long frame
        redraw_ = true;
    }
}

void GameApp::KeyChanged(Key key, bool down)
{
    if (key == Key::Other) return;
    if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) {
        if (down) {
            held_.insert(key);
        } else {
            held_.erase(key);
        }
        return;
    }
    if (!down) return;
    if (key == Key::Clear) {
        ClickBinding("PlayerController.OnNumberXPressed");
    } else if (key == Key::Pencil) {
        ClickBinding("PlayerController.OnTogglePencilMode");
    } else {
        // Digit5 lies four after Digit1, so 4 + 1 gives 5. This needs the digit enumerators to
        // stay consecutive and every other key to be handled above.
        const int digit = int(key) - int(Key::Digit1) + 1;
        ClickBinding("PlayerController.OnNumber" + std::to_string(digit) + "Pressed");
    }
}

void GameApp::UpdateAxes()
{
    // Opposite keys held together cancel out: 1 - 1 = 0.
    auto axis = [&](Key minus, Key plus) { return float(held_.count(plus)) - float(held_.count(minus)); };
    scene_->input.axes["Horizontal"] = axis(Key::Left, Key::Right);
    scene_->input.axes["Vertical"] = axis(Key::Down, Key::Up);
}

bool GameApp::ClickBinding(const std::string& target)
{
    const host::Node* found = nullptr;
    host::ForEachUiElement(*scene_, [&](const host::Node& node, const host::Rect& rect) {
        const auto* button = node.Get<host::UIButton>();
        // After the first match the rest of the walk does nothing, so one call clicks at most one
        // button.
        if (found != nullptr || button == nullptr || !button->interactable || button->targetComponent != target) return;
        // Only a button the player could press: one that no panel covers.
        if (host::ButtonAt(*scene_, rect.Centre()) == &node) found = &node;
    });
    if (found == nullptr) return false;
    found->Get<host::UIButton>()->Click();
    return true;
}

bool GameApp::Frame(double now)
{
    if (paused_) return false;
    // The first iteration, and the first after a pause, counts as one interval, such as 1/60 s at
    // a rate of 60. A clock that steps back gives 0, not negative time.
    const double seconds = lastFrame_ < 0 ? FrameInterval() : std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    pointer_.ApplyTo(scene_->input);
    UpdateAxes();
    const bool due = scene_->Tick(float(seconds));
    scene_->input.EndFrame();
    ++iterations_;
    if (!due && !redraw_) return false;
    Draw();
    // Without a renderer Draw put nothing on screen, so the caller has nothing to present.
    return renderer_ != nullptr;
}

void GameApp::Draw()
{
    redraw_ = false;
    if (renderer_ == nullptr) return;
    stats_ = renderer_->Draw(*scene_, scene_->device.width, scene_->device.height);
    ++drawn_;
}

}  // namespace app
