// glfw_window.h: the desktop window with its OpenGL ES 3 context, and its events in engine terms.
#pragma once

#include <functional>
#include <string>

#include "host/loop/key_bindings.h"
#include "host/math.h"

struct GLFWwindow;

namespace host::desktop {

struct WindowEvents {
    // Positions are framebuffer pixels with the origin at the bottom-left corner.
    std::function<void(Vec2)> pointerMoved;
    std::function<void(Vec2)> pointerPressed;   // left button
    std::function<void(Vec2)> pointerReleased;
    std::function<void(float notches)> scrolled;  // the wheel, positive away from the player
    // Keys by their engine names (see host/loop/key_bindings.h); repeats are not reported.
    std::function<void(const KeyChord& key, bool down)> key;
    std::function<void(int width, int height)> framebufferResized;
    std::function<void(bool iconified)> iconified;
    // The window's content was lost (uncovered, for one) and must be drawn again.
    std::function<void()> refresh;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a resizable window of `width` x `height` screen units with a current GLES 3 context.
    // False with a reason when no display or no context can be had.
    // `samples` per pixel for multisample antialiasing; 0 for none.
    bool Open(int width, int height, const std::string& title, std::string& error, int samples = 4);

    WindowEvents events;

    // Handles pending events, waiting for one at most `timeoutSeconds` (0: do not wait).
    void PollEvents(double timeoutSeconds);
    void SwapBuffers();
    // Asks that the back buffer keep its pixels across a swap (EGL's preserved swap), so that a drawing
    // may change only part of the picture; true when the driver agreed.
    bool KeepBackBuffer();
    bool CloseRequested() const;
    void FramebufferSize(int& width, int& height) const;
    // Seconds since GLFW started, advancing within a frame.
    static double Time();

private:
    static Window& From(GLFWwindow* w);
    Vec2 ToFramebuffer(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
};

}  // namespace host::desktop
