// input_queue.h: what the player did between two frames, handed to the scene one pointer edge per frame.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "host/input.h"
#include "host/loop/key_bindings.h"

namespace host {

// Events arrive between loop iterations, often several per iteration. They are applied in arrival order
// until one would give the mouse or a touch a second edge (press, release, begin, end) in the same frame;
// that event and all after it wait for the next frame. A quick tap whose press and release fall between
// two frames thus reaches the game as a press in one frame and a release in the next, as on a touch
// screen. Keys travel in the same queue, so a digit typed right after a tap follows the tap.
class InputQueue {
public:
    void MouseMoved(Vec2 p) { Push({Kind::MouseMove, 0, p, {}}); }
    void MousePressed(Vec2 p) { Push({Kind::MousePress, 0, p, {}}); }
    void MouseReleased(Vec2 p) { Push({Kind::MouseRelease, 0, p, {}}); }
    // Wheel notches, positive away from the player; they add up within a frame.
    void MouseWheel(float notches) { Push({Kind::Wheel, 0, {notches, 0.0f}, {}}); }
    void TouchBegan(int id, Vec2 p) { Push({Kind::TouchBegin, id, p, {}}); }
    void TouchMoved(int id, Vec2 p) { Push({Kind::TouchMove, id, p, {}}); }
    void TouchEnded(int id, Vec2 p) { Push({Kind::TouchEnd, id, p, {}}); }
    void TouchCanceled(int id, Vec2 p) { Push({Kind::TouchCancel, id, p, {}}); }
    void KeyChanged(const KeyChord& key, bool down) { Push({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, key}); }

    using KeyHandler = std::function<void(const KeyChord& key, bool down)>;
    // Applies the events due in the coming frame to `input`; keys go to `onKey` in their place in the order.
    void ApplyTo(InputState& input, const KeyHandler& onKey);
    // Drops what is queued and lets the pointer go without a release (touches are cancelled), as when the
    // game is left in the middle of a gesture: no tap ends on a screen the player has left.
    void Cancel(InputState& input);
    bool Empty() const { return events_.empty(); }

private:
    enum class Kind { MouseMove, MousePress, MouseRelease, Wheel, TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int touchId;
        Vec2 position;  // pixels, origin bottom-left
        KeyChord key;
    };
    void Push(Event e) { events_.push_back(std::move(e)); }

    std::deque<Event> events_;
};

}  // namespace host
