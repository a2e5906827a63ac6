// pointer_queue.h: pointer events from the window, fed to the frame's input state one button change at a time.
#pragma once

#include <deque>

#include "host/input.h"

namespace app {

class PointerQueue {
public:
    void Moved(host::Vec2 p) { events_.push_back({Kind::Move, p}); }
    void Pressed(host::Vec2 p) { events_.push_back({Kind::Press, p}); }
    void Released(host::Vec2 p) { events_.push_back({Kind::Release, p}); }

    // Applies moves up to and including the next press or release. A press and its release that arrive
    // between two frames thus reach the game in two frames, as a tap on a touch screen would.
    void ApplyTo(host::InputState& input);
    bool Empty() const { return events_.empty(); }

private:
    enum class Kind { Move, Press, Release };
    struct Event {
        Kind kind;
        host::Vec2 position;
    };
    std::deque<Event> events_;
};

}  // namespace app
