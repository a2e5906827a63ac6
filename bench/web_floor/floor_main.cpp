// floor_main.cpp: the least a WebGL 2 page of this toolchain does before its first frame (a module loaded,
// a context made at the canvas's size, one clear drawn), so that the game's page load is measured against it.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <GLES3/gl3.h>

namespace {

// The page's probe reads the first frame's time the way it reads the game's (web/index.html).
EM_JS(void, ShowStarted, (), { window.hexalumePage.started(); });

EM_BOOL FirstFrame(double, void*)
{
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ShowStarted();
    return EM_FALSE;  // one frame is all it draws
}

}  // namespace

int main()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_canvas_element_size("#canvas", int(cssWidth * ratio), int(cssHeight * ratio));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) return 1;
    emscripten_request_animation_frame(FirstFrame, nullptr);
    return 0;
}
