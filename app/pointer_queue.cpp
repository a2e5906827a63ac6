// pointer_queue.cpp: one button edge per frame.
#include "app/pointer_queue.h"

namespace app {

void PointerQueue::ApplyTo(host::InputState& input)
{
    while (!events_.empty()) {
        const Event e = events_.front();
        events_.pop_front();
        input.mousePosition = e.position;
        if (e.kind == Kind::Press) {
            if (input.mouseHeld) continue;  // a press without a release in between changes nothing
            input.mouseDown = input.mouseHeld = true;
            return;
        }
        if (e.kind == Kind::Release) {
            if (!input.mouseHeld) continue;
            input.mouseUp = true;
            input.mouseHeld = false;
            return;
        }
    }
}

}  // namespace app
