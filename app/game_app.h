// game_app.h: the game's loop, shared by every windowed back end: scene loading, iterations, drawing, input.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/app_keys.h"
#include "app/pointer_queue.h"
#include "host/render/renderer.h"
#include "host/scene.h"

namespace app {

class GameApp {
public:
    // `realtime` is the back end's clock in seconds; it also serves as the scene's real-time clock.
    explicit GameApp(std::function<double()> realtime);

    // Builds the scene from its JSON data with the host's and the game's component types.
    bool Load(const std::string& sceneJson, std::string& error);
    // The renderer draws the frames the scene asks for; without one nothing is drawn.
    void AttachRenderer(host::render::Renderer* renderer) { renderer_ = renderer; }
    host::render::Renderer* GetRenderer() const { return renderer_; }

    host::Scene& GetScene() { return *scene_; }
    // Framebuffer size in pixels: the screen size the game sees.
    void Resize(int width, int height);
    int Width() const { return scene_->device.width; }
    int Height() const { return scene_->device.height; }

    // One loop iteration at back-end time `now`: input, the scene's hooks, and a drawing when the
    // render-frame interval (or a pending redraw) calls for one. True when it drew; the caller presents it.
    bool Frame(double now);
    // Draws the scene as it stands, outside the loop's rhythm (screenshots, exposed windows).
    void Draw();
    // Seconds between iterations at the scene's target frame rate.
    double FrameInterval() const;
    // The next drawing happens whatever the render-frame interval says (after a resize, say).
    void RequestRedraw() { redraw_ = true; }

    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // The game asked to quit (its quit button); the back end closes without a further pause.
    bool QuitRequested() const { return scene_->device.quitRequested; }

    void PointerMoved(host::Vec2 p) { pointer_.Moved(p); }
    void PointerPressed(host::Vec2 p) { pointer_.Pressed(p); }
    void PointerReleased(host::Vec2 p) { pointer_.Released(p); }
    // Digits, clear and pencil act on key press like their on-screen buttons; the direction keys
    // drive the axes "Horizontal" and "Vertical" while held.
    void KeyChanged(Key key, bool down);

    // Clicks the on-screen button bound to `target` ("Type.Method"), if one is active and not covered.
    bool ClickBinding(const std::string& target);

    long Iterations() const { return iterations_; }
    long DrawnFrames() const { return drawn_; }
    const host::render::DrawStats& LastStats() const { return stats_; }

private:
    void UpdateAxes();

    std::unique_ptr<host::Scene> scene_;
    std::function<double()> realtime_;
    host::render::Renderer* renderer_ = nullptr;
    host::render::DrawStats stats_;
    PointerQueue pointer_;
    std::set<Key> held_;
    double lastFrame_ = -1;
    long iterations_ = 0, drawn_ = 0;
    bool redraw_ = true;
    bool paused_ = false;
};

// The scene data file: `resources/scene.json` of the resource folder.
std::string SceneDataPath();

}  // namespace app
