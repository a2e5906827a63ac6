// game_app.cpp: loop iterations paced by the scene's target frame rate, drawing on the interval it sets.
#include "host/loop/game_app.h"

#include <algorithm>

#include "host/picture_digest.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace host {

GameApp::GameApp(std::function<double()> realtime) : scene_(std::make_unique<Scene>()), realtime_(std::move(realtime))
{
    scene_->clock.realtime = realtime_;
    scene_->input.mousePresent = true;
}

SceneLoadResult GameApp::Load(const std::string& sceneJson, const ComponentRegistry& registry)
{
    ComponentRegistry all = registry;
    RegisterHostComponents(all);
    SceneLoadResult result = LoadScene(*scene_, sceneJson, all);
    UpdateScreenDependents(*scene_);
    return result;
}

void GameApp::StartLoad(std::string sceneJson, const ComponentRegistry& registry)
{
    ComponentRegistry all = registry;
    RegisterHostComponents(all);
    loading_ = std::make_unique<SceneLoading>(*scene_, std::move(sceneJson), std::move(all));
}

bool GameApp::ContinueLoad(SceneLoadResult& result, int steps)
{
    if (!loading_) return false;
    if (loading_->Step(steps)) return true;
    result = loading_->Result();
    loading_.reset();
    UpdateScreenDependents(*scene_);
    return false;
}

void GameApp::Resize(int width, int height)
{
    // A minimised window can report a framebuffer of zero size; the scene then keeps its last real
    // size.
    if (width <= 0 || height <= 0) return;
    scene_->device.SetScreenSize(width, height);
    UpdateScreenDependents(*scene_);
    redraw_ = true;
}

double GameApp::FrameInterval() const
{
    // No target (0 or less) means as fast as the platform allows; 60 stands for that here.
    const int rate = scene_->device.targetFrameRate;
    // A target of 30 gives about 0.033 seconds, and a target of 0 gives 1/60, about 0.017.
    return 1.0 / double(rate > 0 ? rate : 60);
}

void GameApp::SetPaused(bool paused)
{
    // Repeated calls with the same state stop here, so the scene is told only of changes.
    if (paused == paused_) return;
    paused_ = paused;
    scene_->SetPaused(paused);
    if (!paused) {
        // A negative value tells Frame that there is no earlier frame to measure from, so it uses
        // FrameInterval for the next step.
        lastFrame_ = -1;  // the time spent paused is not one long frame
        redraw_ = true;
    }
}

void GameApp::CancelInput()
{
    input_.Cancel(scene_->input);
    held_.clear();
    // Run at once, so the axes drop back to the stick values and keysHeld empties without waiting
    // for the next iteration.
    UpdateAxes();
}

void GameApp::Tap(Vec2 p)
{
    input_.MouseMoved(p);
    input_.MousePressed(p);
    input_.MouseReleased(p);
}

ButtonSearch GameApp::PressButton(const std::string& name)
{
    ButtonSearch found = FindButtonNamed(*scene_, name);
    if (found.Pressable()) Tap(found.point);
    return found;
}

bool GameApp::ClickBinding(const std::string& target)
{
    const ButtonSearch found = FindButtonFor(*scene_, target);
    if (!found.Pressable()) return false;
    // Clicks the button directly, with no pointer events, so the effect comes within this call;
    // PressButton goes through the input queue instead.
    found.node->Get<UIButton>()->Click();
    return true;
}

void GameApp::OnKey(const KeyChord& key, bool down)
{
    if (!down) {
        held_.erase(key.name);
        return;
    }
    if (held_.count(key.name)) return;  // down already (pressed before the game had focus, say)
    const KeyBinding* binding = FindBinding(bindings_, key);
    if (binding == nullptr) return;
    held_[key.name] = *binding;
    if (!(key.modifiers & kCtrl)) scene_->input.keysPressed.push_back(key.name);
    // A key the game reads with its modifier (Shift and an arrow) is read by its whole name too.
    if (!(key.modifiers & kCtrl) && binding->key.modifiers != kNoModifier) scene_->input.keysPressed.push_back(ToString(binding->key));
    if (!binding->button.empty()) ClickBinding(binding->button);
}

void GameApp::UpdateAxes()
{
    std::map<std::string, float> axes = sticks_;
    for (const KeyBinding& b : bindings_) {
        // Starts each bound axis at zero unless a stick has set it. The input state keeps its old
        // entries, so without this an axis would stay at its last value after its key came up.
        if (!b.axis.empty()) axes.try_emplace(b.axis, 0.0f);
    }
    for (const auto& [name, binding] : held_) {
        if (!binding.axis.empty()) axes[binding.axis] += binding.direction;
    }
    // Sticks and keys add up before the clamp: a stick at 0.5 and a key of direction 1 make 1.5,
    // which becomes 1, while two keys of opposite direction cancel out.
    for (const auto& [name, value] : axes) scene_->input.axes[name] = std::clamp(value, -1.0f, 1.0f);
    scene_->input.keysHeld.clear();
    for (const auto& [name, binding] : held_) scene_->input.keysHeld.push_back(name);
}

bool GameApp::Frame(double now)
{
    if (paused_) return false;
    // A clock that steps backwards counts as zero seconds, never as negative time.
    const double seconds = lastFrame_ < 0 ? FrameInterval() : std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    return Iterate(seconds);
}

bool GameApp::Iterate(double seconds)
{
    // What an input changes is drawn in the iteration that takes it, also between the interval's drawings.
    const bool tookInput = !input_.Empty();
    input_.ApplyTo(scene_->input, [this](const KeyChord& key, bool down) { OnKey(key, down); });
    UpdateAxes();
    const bool due = scene_->Tick(float(seconds));
    scene_->input.EndFrame();
    ++iterations_;
    if (!due && !redraw_ && !tookInput) return false;
    if (due || redraw_) ++due_;
    const bool forced = redraw_;
    redraw_ = false;
    if (renderer_ == nullptr) return false;
    const uint64_t picture = DigestOfPicture(*scene_);
    if (!forced && picture == shownPicture_) return false;
    const uint64_t scenePass = DigestOfScenePass(*scene_);
    if (!forced && sceneKept_ && scenePass == keptScene_) {
        stats_ = renderer_->Recompose(*scene_, scene_->device.width, scene_->device.height);
        ++drawn_;
        ++recomposed_;
    } else {
        DrawWhole(scenePass);
    }
    shownPicture_ = picture;
    return true;
}

void GameApp::Draw()
{
    if (renderer_ != nullptr) DrawWhole(DigestOfScenePass(*scene_));
}

void GameApp::DrawWhole(uint64_t scenePass)
{
    stats_ = renderer_->Draw(*scene_, scene_->device.width, scene_->device.height);
    ++drawn_;
    // The renderer keeps this drawing's scene pass, whoever asked for it.
    keptScene_ = scenePass;
    sceneKept_ = true;
}

}  // namespace host
