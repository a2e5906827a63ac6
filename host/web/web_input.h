// web_input.h: the page's mouse, touch and keys, fed into the game's input queue.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "host/input.h"
#include "host/loop/input_queue.h"
#include "host/loop/key_bindings.h"

namespace host::web {

// Browser events arrive between loop iterations; they go into the loop's input queue, which hands them
// to the scene one edge per pointer per frame. Here they are only turned into engine terms: positions
// into drawing-buffer pixels, keys into engine key names (letters by their place on the keyboard, so
// that the direction keys lie under the same fingers on every layout; digits by the character typed).
class WebInput {
public:
    // CSS pixels from the canvas's top left to drawing-buffer pixels with the origin at the bottom left.
    using ToPixels = std::function<Vec2(float x, float y)>;
    // Whether the game takes the key; others (Ctrl+P prints, Ctrl+R reloads) stay the browser's.
    using WantsKey = std::function<bool(const KeyChord& key)>;

    // Registers the page callbacks on the canvas (pointer) and the window (keys).
    void Attach(const char* canvasSelector, InputQueue& queue, ToPixels toPixels, WantsKey wantsKey);

    // Called after a press, a release or a key reached the queue (not after a move), still inside the
    // event's handler: the loop runs an iteration then, so that a tap is taken and drawn at once rather
    // than at the next timed iteration or display refresh.
    void WakeOnEdges(std::function<void()> wake) { wake_ = std::move(wake); }

    // Sets what the page tells about its pointers for the coming iteration: whether the player's last
    // press came from a finger (then the game sees no mouse) and whether the screen takes touches.
    void BeginFrame(InputState& state) const;
    // Forgets what is held, as when the page is hidden (the loop lets go of the input itself).
    void Reset();

    // Called by the page callbacks; true when the event is the game's.
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchStart, TouchMove, TouchEnd, TouchCancel };
    bool Pointer(Kind kind, int id, float x, float y);
    bool Key(const KeyChord& key, bool down, bool repeat);
    void Wheel(float notches);

private:
    bool Queue(Kind kind, int id, float x, float y);
    bool QueueKey(const KeyChord& key, bool down, bool repeat);

    InputQueue* queue_ = nullptr;
    ToPixels toPixels_;
    WantsKey wantsKey_;
    std::function<void()> wake_;
    std::set<std::string> keysDown_;  // keys handed to the game as down and not yet up
    std::set<int> fingers_;           // touches handed to the game and not yet ended
    bool mouseHeld_ = false;
    bool usingTouch_ = false;         // the player's last press came from a finger
    bool touchScreen_ = false;
};

}  // namespace host::web
