// input.h: the pointer, touch and axis state of the current frame, filled by the back end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/math.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};  // pixels, origin bottom-left
};

struct InputState {
    bool mousePresent = true;
    bool mouseDown = false;  // left button went down in this frame
    bool mouseHeld = false;  // left button is down
    bool mouseUp = false;    // left button went up in this frame
    Vec2 mousePosition{0};   // pixels, origin bottom-left

    bool touchSupported = false;
    std::vector<Touch> touches;

    std::map<std::string, float> axes{{"Horizontal", 0.0f}, {"Vertical", 0.0f}};

    // Wheel notches turned in this frame: positive away from the player (scrolling up).
    float scroll = 0.0f;
    // Bound keys (without Ctrl) that went down in this frame, and those down now, by key name: for what
    // the game reads itself rather than through a button or an axis.
    std::vector<std::string> keysPressed;
    std::vector<std::string> keysHeld;

    bool KeyPressed(const std::string& name) const
    {
        for (const std::string& k : keysPressed) {
            if (k == name) return true;
        }
        return false;
    }
    bool KeyHeld(const std::string& name) const
    {
        for (const std::string& k : keysHeld) {
            if (k == name) return true;
        }
        return false;
    }

    float Axis(const std::string& name) const
    {
        auto it = axes.find(name);
        return it == axes.end() ? 0.0f : it->second;
    }
    // Edge flags last one frame; the back end calls this after each frame.
    void EndFrame()
    {
        mouseDown = mouseUp = false;
        scroll = 0.0f;
        keysPressed.clear();
        std::vector<Touch> kept;
        for (Touch t : touches) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
            kept.push_back(t);
        }
        touches = std::move(kept);
    }
};

}  // namespace host
