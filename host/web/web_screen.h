// web_screen.h: the page's canvas: its WebGL 2 context, its size at the device pixel ratio, the safe area,
// and the system's wish for reduced motion, read with it.
#pragma once

#include <functional>

#include "host/math.h"

namespace host::web {

class WebScreen {
public:
    // Creates a WebGL 2 context on the canvas and makes it current; false when the browser has none.
    // The context has neither depth nor samples: the renderer draws the cube into a multisampled target
    // of its own and copies it onto the canvas (see Antialias).
    bool CreateContext(const char* canvasSelector);
    // Whether the cube is to be multisampled: yes unless the page's address asks for none
    // (?antialias=0, for measuring what it costs).
    bool Antialias() const { return antialias_; }
    // The canvas keeps its drawing buffer from one frame to the next (the renderer then redraws only what
    // changed, and needs no clear before its copy).
    static constexpr bool kKeepsDrawingBuffer = true;
    // A phone may take the context away (the page long in the background, a GPU reset) and give it back
    // empty: `lost` runs when it goes, `restored` when it is back and everything drawn with must be made
    // anew.
    void WatchContext(std::function<void()> lost, std::function<void()> restored);

    // Follows the canvas's size on the page and the device pixel ratio, resizing the drawing buffer, and
    // reads the safe area. True when the drawing buffer changed size, which also clears it.
    bool Update();
    // Reading the page's layout costs more than a whole iteration at rest, so it is read again when the
    // window says its size, zoom or orientation changed. True once after each such event (and before the
    // first reading).
    bool TakeChange();

    int Width() const { return width_; }    // drawing-buffer pixels
    int Height() const { return height_; }
    float PixelScale() const { return pixelScale_; }  // drawing-buffer pixels per CSS pixel
    // The part of the canvas outside notches and rounded corners, in drawing-buffer pixels with the
    // origin at the bottom left (the CSS safe-area insets, which are 0 where the browser reports none).
    Rect SafeArea() const { return safeArea_; }
    // The system asks for reduced motion (prefers-reduced-motion: reduce), as last read.
    bool PrefersReducedMotion() const { return reducedMotion_; }

private:
    const char* selector_ = "#canvas";
    std::function<void()> lost_, restored_;
    int width_ = 0, height_ = 0;
    float pixelScale_ = 1.0f;
    Rect safeArea_{};
    bool changed_ = true;
    bool watching_ = false;
    bool antialias_ = true;
    bool reducedMotion_ = false;
};

}  // namespace host::web
