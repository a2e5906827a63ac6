// glfw_window.cpp: GLFW set-up for GLES 3 over EGL and the translation of its callbacks.
#include "host/desktop/glfw_window.h"

#include "host/desktop/glfw_keys.h"

#include <EGL/egl.h>
#include <GLFW/glfw3.h>

namespace host::desktop {

namespace {
// Opens one window with its EGL context and passes GLFW's C callbacks on to the handlers in
// `events`. Each callback finds its Window through the user pointer, converts positions or keys
// where needed, and calls the handler if one is set. Open has to succeed before the other members
// that use the window are called, and PollEvents has to run regularly for input to arrive. GLFW
// reports errors through a callback too, so the latest text is kept here for Open to add to its
// reason.
std::string lastGlfwError;
void OnGlfwError(int, const char* description) { lastGlfwError = description ? description : "unknown error"; }
}  // namespace

// Also right after an Open that failed half way: each step is undone only if it was reached. The
// window goes first, since glfwTerminate ends the library for the whole process.
Window::~Window()
{
    if (window_ != nullptr) glfwDestroyWindow(window_);
    if (glfwStarted_) glfwTerminate();
}

// Valid only once Open has stored `this` in the window. The class cannot be copied, so that
// address holds for the object's life.
Window& Window::From(GLFWwindow* w) { return *static_cast<Window*>(glfwGetWindowUserPointer(w)); }

double Window::Time() { return glfwGetTime(); }

Vec2 Window::ToFramebuffer(double x, double y) const
{
    // Cursor positions are in screen units from the top-left; high-DPI screens have more pixels per unit.
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // The ratio falls back to 1 when the window reports no size. For a window of 800 x 600 units
    // with 1600 x 1200 pixels, the cursor at (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    const double sx = ww > 0 ? double(fw) / ww : 1.0, sy = wh > 0 ? double(fh) / wh : 1.0;
    return {float(x * sx), float(double(fh) - y * sy)};
}

bool Window::Open(int width, int height, const std::string& title, std::string& error, int samples)
{
    // GLFW allows this before glfwInit, and it must come first so that a failing glfwInit leaves
    // its reason in lastGlfwError.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        error = "no display: " + lastGlfwError;
        return false;
    }
    glfwStarted_ = true;
    // Hints act only on windows created after them, so all of them stand before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // KeepBackBuffer depends on this: it asks EGL for the current display and surface, which exist
    // there only if EGL made the context.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (window_ == nullptr) {
        error = "no OpenGL ES 3 window: " + lastGlfwError;
        return false;
    }
    // The swap interval below applies to the current context, so this must come before it.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(0);  // the game paces its own frames
    glfwSetWindowUserPointer(window_, this);

    glfwSetScrollCallback(window_, [](GLFWwindow* w, double, double dy) {
        Window& self = From(w);
        // Calling an empty std::function throws, and an exception must not travel through GLFW's C
        // code; hence the test before every handler. Purely sideways scrolling has dy 0 and is
        // dropped.
        if (self.events.scrolled && dy != 0.0) self.events.scrolled(float(dy));
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        Window& self = From(w);
        if (self.events.pointerMoved) self.events.pointerMoved(self.ToFramebuffer(x, y));
    });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        Window& self = From(w);
        double x = 0, y = 0;
        // The button callback carries no position, so the cursor is asked for it here.
        glfwGetCursorPos(w, &x, &y);
        const Vec2 p = self.ToFramebuffer(x, y);
        if (action == GLFW_PRESS && self.events.pointerPressed) self.events.pointerPressed(p);
        if (action == GLFW_RELEASE && self.events.pointerReleased) self.events.pointerReleased(p);
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int mods) {
        Window& self = From(w);
        if (action == GLFW_REPEAT || !self.events.key) return;
        // Keys without an engine name yield no chord and go no further.
        if (const auto chord = KeyChordOf(key, mods)) self.events.key(*chord, action == GLFW_PRESS);
    });
    glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int fw, int fh) {
        Window& self = From(w);
        if (self.events.framebufferResized) self.events.framebufferResized(fw, fh);
    });
    glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
        Window& self = From(w);
        if (self.events.iconified) self.events.iconified(iconified == GLFW_TRUE);
    });
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) {
        Window& self = From(w);
        if (self.events.refresh) self.events.refresh();
    });
    return true;
}

// With a positive timeout this returns as soon as an event arrives, so the full time may not pass;
// zero or a negative value only handles what is already waiting.
void Window::PollEvents(double timeoutSeconds)
{
    if (timeoutSeconds > 0) {
        glfwWaitEventsTimeout(timeoutSeconds);
    } else {
        glfwPollEvents();
    }
}

void Window::SwapBuffers() { glfwSwapBuffers(window_); }

bool Window::KeepBackBuffer()
{
    // The context is EGL's (GLFW_EGL_CONTEXT_API) and current: its display and window surface are EGL's own.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    if (eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) != EGL_TRUE) return false;
    EGLint behaviour = 0;
    // The attribute is read back, so true means that the surface really reports preserved swaps
    // and not merely that the request was accepted.
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE && behaviour == EGL_BUFFER_PRESERVED;
}

bool Window::CloseRequested() const { return glfwWindowShouldClose(window_) != 0; }

void Window::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window_, &width, &height); }

}  // namespace host::desktop
