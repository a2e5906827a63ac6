// web_input.cpp: page event callbacks and the per-iteration hand-over of input to the scene.
#include "host/web/web_input.h"

#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace host::web {
namespace {

EM_JS(int, PageHasFinePointer, (), {
    return (window.matchMedia && window.matchMedia('(any-pointer: fine)').matches) ? 1 : 0;
});

EM_JS(int, PageHasTouch, (), {
    return ((navigator.maxTouchPoints || 0) > 0 || ('ontouchstart' in window)) ? 1 : 0;
});

WebInput& Self(void* user) { return *static_cast<WebInput*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user)
{
    WebInput& input = Self(user);
    const float x = float(e->clientX), y = float(e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != 0) return EM_FALSE;
        input.Push(WebInput::Kind::MouseDown, 0, x, y);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button != 0) return EM_FALSE;
        input.Push(WebInput::Kind::MouseUp, 0, x, y);
        return EM_FALSE;  // the page around the canvas keeps its own handling
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        input.Push(WebInput::Kind::MouseMove, 0, x, y);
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
        if (t.isChanged) input.Push(kind, int(t.identifier), float(t.clientX), float(t.clientY));
    }
    // Taken by the game: no scrolling, zooming or emulated mouse events follow.
    return EM_TRUE;
}

// The name under which the game knows a key, or empty when it has no use for it.
std::string NameOf(const EmscriptenKeyboardEvent& e)
{
    for (const char* code : {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "KeyA", "KeyD", "KeyW", "KeyS"}) {
        if (std::strcmp(e.code, code) == 0) return code;
    }
    const char* key = e.key;
    if (key[0] >= '1' && key[0] <= '9' && key[1] == '\0') return key;
    if (std::strcmp(key, "Backspace") == 0 || std::strcmp(key, "Delete") == 0) return key;
    if ((key[0] == 'p' || key[0] == 'P') && key[1] == '\0') return "P";
    return {};
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user)
{
    // Browser shortcuts (Ctrl+P prints, Ctrl+R reloads) stay the browser's.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    const std::string name = NameOf(*e);
    if (name.empty()) return EM_FALSE;
    if (!e->repeat) Self(user).PushKey(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;  // arrows would scroll the page, Backspace navigate back in some browsers
}

}  // namespace

void WebInput::Attach(const char* canvasSelector, KeyHandler onKey)
{
    onKey_ = std::move(onKey);
    usingTouch_ = PageHasFinePointer() == 0;
    emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

void WebInput::BeginFrame(InputState& state, float pixelScale, float height)
{
    static const bool touchScreen = PageHasTouch() != 0;
    state.touchSupported = state.touchSupported || touchScreen;
    mouseEdged_ = false;
    touchEdged_.clear();
    while (!queue_.empty()) {
        if (!Apply(queue_.front(), state, pixelScale, height)) break;
        queue_.pop_front();
    }
    state.mousePresent = !usingTouch_;
}

bool WebInput::Apply(const Event& e, InputState& state, float pixelScale, float height)
{
    const Vec2 position{e.x * pixelScale, height - e.y * pixelScale};
    if (e.id < 0) {
        const bool down = e.kind == Kind::KeyDown;
        if (down == (heldKeys_.count(e.key) > 0)) return true;  // pressed before the page had focus, say
        if (down) {
            heldKeys_.insert(e.key);
        } else {
            heldKeys_.erase(e.key);
        }
        if (onKey_) onKey_(e.key, down);
        return true;
    }
    switch (e.kind) {
    case Kind::MouseDown:
        if (mouseEdged_) return false;
        if (usingTouch_ && !state.touches.empty()) return true;  // a finger is down: it keeps the pointer
        usingTouch_ = false;
        state.mousePosition = position;
        state.mouseDown = true;
        state.mouseHeld = true;
        mouseEdged_ = true;
        return true;
    case Kind::MouseMove:
        if (mouseEdged_) return false;  // the press keeps its own position in its frame
        state.mousePosition = position;
        return true;
    case Kind::MouseUp:
        if (mouseEdged_) return false;
        if (!state.mouseHeld) return true;  // pressed outside the canvas
        state.mousePosition = position;
        state.mouseUp = true;
        state.mouseHeld = false;
        mouseEdged_ = true;
        return true;
    default:
        break;
    }
    if (touchEdged_.count(e.id)) return false;
    Touch* touch = nullptr;
    for (Touch& t : state.touches) {
        if (t.id == e.id) touch = &t;
    }
    if (e.kind == Kind::TouchStart) {
        if (state.mouseHeld) return true;  // the mouse keeps the pointer until it is released
        usingTouch_ = true;
        state.touchSupported = true;
        if (touch == nullptr) {
            state.touches.push_back({e.id, TouchPhase::Began, position});
        } else {
            *touch = {e.id, TouchPhase::Began, position};
        }
        touchEdged_.insert(e.id);
        return true;
    }
    if (touch == nullptr) return true;  // began outside the canvas or before a cancel
    touch->position = position;
    switch (e.kind) {
    case Kind::TouchMove: touch->phase = TouchPhase::Moved; break;
    case Kind::TouchEnd: touch->phase = TouchPhase::Ended; touchEdged_.insert(e.id); break;
    default: touch->phase = TouchPhase::Canceled; touchEdged_.insert(e.id); break;
    }
    return true;
}

void WebInput::CancelAll(InputState& state)
{
    queue_.clear();
    const std::set<std::string> held = std::move(heldKeys_);
    heldKeys_.clear();
    if (onKey_) {
        for (const std::string& name : held) onKey_(name, false);
    }
    state.mouseDown = state.mouseUp = state.mouseHeld = false;
    for (Touch& t : state.touches) t.phase = TouchPhase::Canceled;
}

}  // namespace host::web
