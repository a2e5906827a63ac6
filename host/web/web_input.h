// web_input.h: the page's mouse, touch and keys, turned into the scene's per-frame input state.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>

#include "host/input.h"

namespace host::web {

// Browser events arrive between loop iterations, often several per iteration. They are queued and
// handed to the scene one iteration at a time so that every press and release is seen in its own
// frame: a quick tap whose press and release fall between two iterations still reads as a press in
// one frame and a release in the next.
class WebInput {
public:
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchStart, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp };
    // The keys the game uses, by name: "1".."9", "Backspace", "Delete", "P" (by the character they type)
    // and "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "KeyA", "KeyD", "KeyW", "KeyS" (by position,
    // so the direction keys lie under the same fingers on every keyboard layout).
    using KeyHandler = std::function<void(const std::string& name, bool down)>;

    // Registers the page callbacks on the canvas (pointer) and the window (keys). `onKey` runs from
    // BeginFrame, in order with the pointer events, so a digit typed right after a tap follows the tap.
    void Attach(const char* canvasSelector, KeyHandler onKey);

    // Applies the queued events to `state` for the coming iteration; `pixelScale` turns CSS pixels into
    // drawing-buffer pixels and `height` (buffer pixels) flips y so the origin is bottom-left.
    void BeginFrame(InputState& state, float pixelScale, float height);
    // Releases everything held, as when the page is hidden: keys are reported up; the pointer is let go
    // without a release (a cancelled touch), so no tap ends on a page the player has left.
    void CancelAll(InputState& state);

    // Called by the page callbacks.
    void Push(Kind kind, int id, float x, float y) { queue_.push_back({kind, id, x, y, {}}); }
    void PushKey(const std::string& name, bool down)
    {
        queue_.push_back({down ? Kind::KeyDown : Kind::KeyUp, -1, 0, 0, name});
    }

private:
    struct Event {
        Kind kind;
        int id;           // touch identifier; 0 for the mouse, -1 for a key
        float x, y;       // CSS pixels from the top-left of the canvas
        std::string key;  // a key's name
    };
    // False when the event must wait for the next iteration (its pointer already changed in this one).
    bool Apply(const Event& e, InputState& state, float pixelScale, float height);

    std::deque<Event> queue_;
    std::set<std::string> heldKeys_;  // keys reported down and not yet up
    KeyHandler onKey_;
    bool mouseEdged_ = false;         // the mouse went down or up in this iteration
    std::set<int> touchEdged_;        // touches that began or ended in this iteration
    bool usingTouch_ = false;         // the player's last press came from a finger
};

}  // namespace host::web
