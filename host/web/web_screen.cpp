// web_screen.cpp: canvas sizing, the WebGL 2 context and the safe-area probe.
#include "host/web/web_screen.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

namespace host::web {
namespace {

// The page's probe element carries padding: env(safe-area-inset-*); its computed padding is the inset in
// CSS pixels. Writes top, right, bottom, left; all 0 without the probe or without insets.
EM_JS(void, ReadSafeAreaInsets, (float* out), {
    var probe = document.getElementById('safe-area-probe');
    var values = [0, 0, 0, 0];
    if (probe) {
        var style = getComputedStyle(probe);
        values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function(v) {
            var n = parseFloat(v);
            return isFinite(n) ? n : 0;
        });
    }
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = values[i];
});

// Multisampling is on unless the page's address asks for none (?antialias=0), for measuring what it costs.
EM_JS(int, PageWantsAntialias, (), {
    try {
        return new URLSearchParams(location.search).get('antialias') === '0' ? 0 : 1;
    } catch (e) {
        return 1;
    }
});

// The system's wish for less motion, as the browser tells it; the query is made once and read after.
EM_JS(int, ReadReducedMotionWish, (), {
    if (typeof matchMedia !== 'function') return 0;
    if (!Module.hexalumeReducedMotion) Module.hexalumeReducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
    return Module.hexalumeReducedMotion.matches ? 1 : 0;
});

EM_BOOL NoteChange(int, const void*, void* user)
{
    *static_cast<bool*>(user) = true;
    return EM_FALSE;  // the page's own handlers still see the event
}

EM_BOOL RunContextHandler(int, const void*, void* user)
{
    auto& handler = *static_cast<std::function<void()>*>(user);
    if (handler) handler();
    return EM_TRUE;  // the browser restores only a context whose loss was taken in hand
}

}  // namespace

void WebScreen::WatchContext(std::function<void()> lost, std::function<void()> restored)
{
    lost_ = std::move(lost);
    restored_ = std::move(restored);
    emscripten_set_webglcontextlost_callback(selector_, &lost_, EM_TRUE, RunContextHandler);
    emscripten_set_webglcontextrestored_callback(selector_, &restored_, EM_TRUE, RunContextHandler);
}

bool WebScreen::CreateContext(const char* canvasSelector)
{
    selector_ = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the cube is drawn on an opaque background
    // The cube is drawn with depth and multisampled (at every pixel ratio: even at three device pixels
    // per CSS pixel, faces at a grazing angle shimmer without it) in the renderer's own target and kept;
    // the canvas's buffer only takes the copy and the texts over it, so it needs neither.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    antialias_ = PageWantsAntialias() != 0;
    // Kept between frames: a second of the play timer redraws the timer's rectangle alone, where a buffer
    // the browser clears after each frame would need the whole picture copied and composed again.
    attributes.preserveDrawingBuffer = kKeepsDrawingBuffer ? EM_TRUE : EM_FALSE;
    // Extensions are enabled one by one where the game needs them (none so far): enabling every one the
    // browser offers costs a phone a long task at start.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // The drawing buffer is made once, at the page's size: a context made at the canvas's default size
    // would have all its buffers made again at the first resize.
    Update();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) return false;
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebScreen::TakeChange()
{
    if (!watching_) {
        watching_ = true;
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &changed_, EM_FALSE,
                                       [](int type, const EmscriptenUiEvent* e, void* user) { return NoteChange(type, e, user); });
        emscripten_set_orientationchange_callback(
            &changed_, EM_FALSE,
            [](int type, const EmscriptenOrientationChangeEvent* e, void* user) { return NoteChange(type, e, user); });
    }
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

bool WebScreen::Update()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_, &cssWidth, &cssHeight);
    const double reported = emscripten_get_device_pixel_ratio();
    const double ratio = reported > 0 ? reported : 1.0;
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    const bool resized = width != width_ || height != height_;
    if (resized) {
        emscripten_set_canvas_element_size(selector_, width, height);
        width_ = width;
        height_ = height;
    }
    pixelScale_ = cssWidth > 0 ? float(width / cssWidth) : float(ratio);

    float insets[4];  // top, right, bottom, left in CSS pixels
    ReadSafeAreaInsets(insets);
    const float top = insets[0] * pixelScale_, right = insets[1] * pixelScale_;
    const float bottom = insets[2] * pixelScale_, left = insets[3] * pixelScale_;
    safeArea_ = {left, bottom, std::max(0.0f, float(width) - left - right), std::max(0.0f, float(height) - top - bottom)};
    reducedMotion_ = ReadReducedMotionWish() != 0;
    return resized;
}

}  // namespace host::web
