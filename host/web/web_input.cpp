// web_input.cpp: page event callbacks, turned into the game's input events.
#include "host/web/web_input.h"

#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace host::web {
namespace {

// Routes browser mouse, touch, wheel and key callbacks to one WebInput, which filters them and
// feeds the loop's InputQueue. Attach must come first: until it sets queue_, events are dropped.
// Pointer and Key let Queue and QueueKey decide, then wake the loop if an edge was taken. The held
// sets and mouseHeld_ pair each release with a press the game received, while usingTouch_ and
// touchScreen_ carry what was learned about the pointers to BeginFrame.
EM_JS(int, PageHasFinePointer, (), {
    return (window.matchMedia && window.matchMedia('(any-pointer: fine)').matches) ? 1 : 0;
});

EM_JS(int, PageHasTouch, (), {
    return ((navigator.maxTouchPoints || 0) > 0 || ('ontouchstart' in window)) ? 1 : 0;
});

// `user` is the WebInput that Attach registered, so that object must stay at its address while the
// callbacks are set.
WebInput& Self(void* user) { return *static_cast<WebInput*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user)
{
    WebInput& input = Self(user);
    const float x = float(e->clientX), y = float(e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Only the primary button plays; the others keep their browser behaviour.
        if (e->button != 0) return EM_FALSE;
        input.Pointer(WebInput::Kind::MouseDown, 0, x, y);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button != 0) return EM_FALSE;
        input.Pointer(WebInput::Kind::MouseUp, 0, x, y);
        return EM_FALSE;  // the page around the canvas keeps its own handling
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        input.Pointer(WebInput::Kind::MouseMove, 0, x, y);
        return EM_FALSE;
    default:
        return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user)
{
    WebInput& input = Self(user);
    WebInput::Kind kind = WebInput::Kind::TouchMove;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: kind = WebInput::Kind::TouchStart; break;
    case EMSCRIPTEN_EVENT_TOUCHEND: kind = WebInput::Kind::TouchEnd; break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: kind = WebInput::Kind::TouchCancel; break;
    default: break;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change. Without this test, lifting one of two
        // fingers would end both.
        if (t.isChanged) input.Pointer(kind, int(t.identifier), float(t.clientX), float(t.clientY));
    }
    // Taken by the game: no scrolling, zooming or emulated mouse events follow.
    return EM_TRUE;
}

// Wheel turns in notches: a notch is about 100 pixels or 3 lines of scrolling. A trackpad's pinch comes as
// a wheel with Ctrl held; both are the game's zoom, never the page's.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user)
{
    WebInput& input = Self(user);
    // The browser counts scrolling down as positive, the game scrolling up: a deltaY of -120
    // pixels becomes 1.2 notches. Page mode is passed on undivided, one page to a notch.
    double notches = -e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) notches /= 100.0;
    if (e->deltaMode == DOM_DELTA_LINE) notches /= 3.0;
    input.Wheel(float(notches));
    return EM_TRUE;
}

// The engine's name of the key, or empty when it names none.
std::string NameOf(const EmscriptenKeyboardEvent& e)
{
    const char* code = e.code;
    // "KeyQ" gives "Q" by skipping three characters. The checks run left to right, so a shorter
    // code stops them before its end is passed.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0') return code + 3;
    for (const char* named : {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Space", "Tab"}) {
        if (std::strcmp(code, named) == 0) return named;
    }
    const char* key = e.key;
    if (key[0] >= '0' && key[0] <= '9' && key[1] == '\0') return key;
    for (const char* named : {"Backspace", "Delete", "Enter", "Escape", "PageUp", "PageDown"}) {
        if (std::strcmp(key, named) == 0) return named;
    }
    // Both characters of a shared key give one name, so letting go of Shift before the key still
    // yields the name that was pressed.
    if (std::strcmp(key, "+") == 0 || std::strcmp(key, "=") == 0) return "Plus";
    if (std::strcmp(key, "-") == 0 || std::strcmp(key, "_") == 0) return "Minus";
    return {};
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user)
{
    if (e->altKey) return EM_FALSE;
    KeyChord chord{NameOf(*e), kNoModifier};
    if (chord.name.empty()) return EM_FALSE;
    // The Command key counts as Ctrl, so one binding serves both kinds of keyboard.
    if (e->ctrlKey || e->metaKey) chord.modifiers |= kCtrl;
    if (e->shiftKey) chord.modifiers |= kShift;
    // Taken keys do nothing else: arrows would scroll the page, Backspace navigate back in some browsers.
    return Self(user).Key(chord, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

}  // namespace

void WebInput::Attach(const char* canvasSelector, InputQueue& queue, ToPixels toPixels, WantsKey wantsKey)
{
    queue_ = &queue;
    toPixels_ = std::move(toPixels);
    wantsKey_ = std::move(wantsKey);
    // A first guess from the device, until a real press in Queue settles it.
    usingTouch_ = PageHasFinePointer() == 0;
    touchScreen_ = PageHasTouch() != 0;
    emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, OnMouse);
    // Moves and releases are heard on the whole window, so a drag that leaves the canvas still
    // ends. Touch events keep going to the element where the finger landed, so the canvas is
    // enough for them.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_wheel_callback(canvasSelector, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

void WebInput::BeginFrame(InputState& state) const
{
    state.touchSupported = state.touchSupported || touchScreen_;
    // Decides which branch DispatchUiPointer takes: with no mouse present it reads the touches.
    state.mousePresent = !usingTouch_;
}

void WebInput::Reset()
{
    // Nothing is sent to the queue here. Releases that arrive later find no matching press and are
    // not queued.
    keysDown_.clear();
    fingers_.clear();
    mouseHeld_ = false;
}

bool WebInput::Pointer(Kind kind, int id, float x, float y)
{
    const bool taken = Queue(kind, id, x, y);
    // Wakes only after queueing, so that the iteration finds the event. Moves are left out, as a
    // stream of them would keep waking a game at rest.
    if (taken && wake_ && kind != Kind::MouseMove && kind != Kind::TouchMove) wake_();
    return taken;
}

bool WebInput::Queue(Kind kind, int id, float x, float y)
{
    if (queue_ == nullptr) return false;
    // Runs for every kind of event, so Attach needs a callable toPixels.
    const Vec2 p = toPixels_(x, y);
    switch (kind) {
    case Kind::MouseDown:
        if (!fingers_.empty()) return true;  // a finger is down: it keeps the pointer
        usingTouch_ = false;
        mouseHeld_ = true;
        queue_->MousePressed(p);
        return true;
    case Kind::MouseMove: queue_->MouseMoved(p); return true;
    case Kind::MouseUp:
        if (!mouseHeld_) return false;  // pressed outside the canvas
        mouseHeld_ = false;
        queue_->MouseReleased(p);
        return true;
    case Kind::TouchStart:
        if (mouseHeld_) return true;  // the mouse keeps the pointer until it is released
        usingTouch_ = true;
        // A real touch proves the screen takes them, even if PageHasTouch said no.
        touchScreen_ = true;
        fingers_.insert(id);
        queue_->TouchBegan(id, p);
        return true;
    case Kind::TouchMove:
        // A finger that landed while the mouse was held was never added, so its moves and its end
        // are claimed but not queued.
        if (fingers_.count(id)) queue_->TouchMoved(id, p);
        return true;
    case Kind::TouchEnd:
        if (fingers_.erase(id)) queue_->TouchEnded(id, p);
        return true;
    case Kind::TouchCancel:
        if (fingers_.erase(id)) queue_->TouchCanceled(id, p);
        return true;
    }
    return false;
}

void WebInput::Wheel(float notches)
{
    // A wheel event with no vertical turn adds nothing.
    if (queue_ != nullptr && notches != 0.0f) queue_->MouseWheel(notches);
}

bool WebInput::Key(const KeyChord& key, bool down, bool repeat)
{
    const bool taken = QueueKey(key, down, repeat);
    // Repeats are left out, or a held key would wake the loop at the keyboard's repeat rate.
    if (taken && wake_ && !repeat) wake_();
    return taken;
}

bool WebInput::QueueKey(const KeyChord& key, bool down, bool repeat)
{
    if (queue_ == nullptr) return false;
    if (!down) {
        // Matched by name alone, so the release counts even if Ctrl or Shift was let go first.
        // wantsKey_ is not asked again: a key the game saw go down must also come up.
        if (keysDown_.erase(key.name) == 0) return false;
        queue_->KeyChanged(key, false);
        return true;
    }
    if (!wantsKey_ || !wantsKey_(key)) return false;
    // Claimed, so the page does not scroll, but not queued: the game gets one press per hold.
    // After Reset a key still held stays silent until it is pressed anew.
    if (repeat || keysDown_.count(key.name)) return true;
    keysDown_.insert(key.name);
    queue_->KeyChanged(key, true);
    return true;
}

}  // namespace host::web
