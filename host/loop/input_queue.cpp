// input_queue.cpp: one edge per pointer per frame.
#include "host/loop/input_queue.h"

#include <set>

namespace host {
namespace {

// Turns queued player events into the state of one frame. Events are taken from the front until
// one would give the mouse or a touch a second edge; the early return leaves it in the queue, and
// the next call starts with it. Keys are passed on in the same order, and cancelling empties the
// queue and lets go of every pointer.
Touch* FindTouch(InputState& input, int id)
{
    for (Touch& t : input.touches) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

}  // namespace

void InputQueue::ApplyTo(InputState& input, const KeyHandler& onKey)
{
    // These marks last for one call only. Flags and phases are set here but not reset, and scroll
    // is added to, so the last frame's values must be cleared before the call.
    bool mouseEdged = false;
    std::set<int> touchEdged;
    while (!events_.empty()) {
        const Event& e = events_.front();
        switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (onKey) onKey(e.key, e.kind == Kind::KeyDown);
            break;
        case Kind::Wheel:
            input.scroll += e.position.x;
            break;
        case Kind::MouseMove:
            if (mouseEdged) return;  // the edge keeps its own position in its frame
            input.mousePosition = e.position;
            break;
        case Kind::MousePress:
            if (mouseEdged) return;
            input.mousePosition = e.position;
            if (!input.mouseHeld) {  // a press without a release in between changes nothing
                input.mouseDown = input.mouseHeld = true;
                mouseEdged = true;
            }
            break;
        case Kind::MouseRelease:
            if (mouseEdged) return;
            input.mousePosition = e.position;
            if (input.mouseHeld) {
                input.mouseUp = true;
                input.mouseHeld = false;
                mouseEdged = true;
            }
            break;
        case Kind::TouchBegin: {
            // An id can end and begin again between frames; the new begin waits so that the game
            // sees the end first.
            if (touchEdged.count(e.touchId)) return;
            input.touchSupported = true;
            Touch* touch = FindTouch(input, e.touchId);
            // An id still in the list is restarted in place, so no second entry is added for it.
            if (touch == nullptr) {
                input.touches.push_back({e.touchId, TouchPhase::Began, e.position});
            } else {
                *touch = {e.touchId, TouchPhase::Began, e.position};
            }
            touchEdged.insert(e.touchId);
            break;
        }
        default: {
            // A move waits after a begin too, or it would overwrite the Began phase. Begin, move
            // and end queued together give Began in one frame, then Ended at the end's position in
            // the next.
            if (touchEdged.count(e.touchId)) return;
            Touch* touch = FindTouch(input, e.touchId);
            if (touch == nullptr) break;  // began outside the game, or before a cancel
            touch->position = e.position;
            if (e.kind == Kind::TouchMove) {
                touch->phase = TouchPhase::Moved;
            } else {
                touch->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                touchEdged.insert(e.touchId);
            }
            break;
        }
        }
        events_.pop_front();
    }
}

void InputQueue::Cancel(InputState& input)
{
    // Queued keys are dropped along with the pointer events.
    events_.clear();
    input.mouseDown = input.mouseUp = input.mouseHeld = false;
    for (Touch& t : input.touches) t.phase = TouchPhase::Canceled;
}

}  // namespace host
