// game_app.h: the game's loop, the same for every back end: scene loading, iterations, drawing, input.
// A back end fills in the platform: it feeds events into the input queue, calls Frame on its clock's
// rhythm, presents what was drawn, and pauses the game when the player leaves it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/loop/button_press.h"
#include "host/loop/frame_renderer.h"
#include "host/loop/input_queue.h"
#include "host/loop/key_bindings.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/scene_loader.h"

namespace host {

class GameApp {
public:
    // `realtime` is the back end's clock in seconds; it also serves as the scene's real-time clock.
    explicit GameApp(std::function<double()> realtime);

    // Builds the scene from its JSON data with the host's component types and those of `registry`.
    SceneLoadResult Load(const std::string& sceneJson, const ComponentRegistry& registry);
    // The same in steps: StartLoad, then ContinueLoad until it is false; then `result` says how it went.
    // Each call takes up to `steps` of the load's steps (see SceneLoading::Step).
    // No frame runs in between.
    void StartLoad(std::string sceneJson, const ComponentRegistry& registry);
    bool ContinueLoad(SceneLoadResult& result, int steps = 1);
    // What the keys do; the game hands its table down.
    void SetKeyBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
    const KeyBindings& Bindings() const { return bindings_; }

    // The renderer draws the frames the scene asks for; without one nothing is drawn. A new renderer
    // draws at the next iteration, whatever is on the screen.
    void AttachRenderer(FrameRenderer* renderer)
    {
        renderer_ = renderer;
        redraw_ = true;
        keptScene_ = 0;
        sceneKept_ = false;
    }
    FrameRenderer* GetRenderer() const { return renderer_; }

    Scene& GetScene() { return *scene_; }
    const Scene& GetScene() const { return *scene_; }
    // Framebuffer size in pixels: the screen size the game sees.
    void Resize(int width, int height);
    int Width() const { return scene_->device.width; }
    int Height() const { return scene_->device.height; }

    // One loop iteration at back-end time `now`, unless paused: input, the scene's hooks, and a drawing
    // when the render-frame interval (or a pending redraw, or input taken in this iteration) calls for one
    // and the picture differs from the one last drawn. True when it drew; the caller presents it. A drawing whose scene pass would come out
    // as at the last drawing only composes the canvases over the renderer's kept picture of it.
    bool Frame(double now);
    // One iteration of `seconds` of clock, also while paused (a back end whose loop keeps running in the
    // background). True when it drew (see Frame).
    bool Iterate(double seconds);
    // Draws the scene as it stands, outside the loop's rhythm (screenshots, timings). It is not taken for
    // the picture on the screen: the loop still draws the next due picture that differs from that one.
    void Draw();
    // Seconds between iterations at the scene's target frame rate.
    double FrameInterval() const;
    // The next iteration draws, even an unchanged picture (the window lost its content, say), the scene
    // pass included.
    void RequestRedraw() { redraw_ = true; }

    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // The game asked to quit (its quit button); the back end closes without a further pause.
    bool QuitRequested() const { return scene_->device.quitRequested; }

    // Pointer and key events, applied at the next iterations (see InputQueue).
    InputQueue& Input() { return input_; }
    void KeyChanged(const KeyChord& key, bool down) { input_.KeyChanged(key, down); }
    // Lets go of everything held, as when the game is left: keys are up, the pointer is let go without
    // a release.
    void CancelInput();
    // A press and a release at `p`, reaching the game in the next two iterations.
    void Tap(Vec2 p);
    // Taps the centre of the shown button node named `name` when no other element covers it.
    ButtonSearch PressButton(const std::string& name);
    // Clicks the shown button whose click target is `target`, if one is interactable and not covered.
    bool ClickBinding(const std::string& target);
    // An axis as a stick sets it; keys bound to the axis add to it.
    void SetAxis(const std::string& name, float value) { sticks_[name] = value; }

    long Iterations() const { return iterations_; }
    // Iterations in which the render-frame interval or a redraw called for a drawing.
    long DueFrames() const { return due_; }
    // Drawings made, by the loop or by Draw; a due picture equal to the one on the screen is not drawn.
    long DrawnFrames() const { return drawn_; }
    // Of those, the loop's drawings that composed the canvases over the kept scene pass (Recompose).
    long RecomposedFrames() const { return recomposed_; }
    const DrawStats& LastStats() const { return stats_; }

private:
    void OnKey(const KeyChord& key, bool down);
    void DrawWhole(uint64_t scenePass);
    void UpdateAxes();

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneLoading> loading_;
    std::function<double()> realtime_;
    FrameRenderer* renderer_ = nullptr;
    DrawStats stats_;
    InputQueue input_;
    KeyBindings bindings_;
    std::map<std::string, KeyBinding> held_;  // keys down, by name, with the binding they pressed
    std::map<std::string, float> sticks_;
    double lastFrame_ = -1;
    long iterations_ = 0, due_ = 0, drawn_ = 0, recomposed_ = 0;
    uint64_t shownPicture_ = 0;  // digest of the picture the loop drew last (host/picture_digest.h)
    uint64_t keptScene_ = 0;     // digest of the scene pass of the renderer's last drawing, any drawing
    bool sceneKept_ = false;     // keptScene_ holds one
    bool redraw_ = true;
    bool paused_ = false;
};

}  // namespace host
