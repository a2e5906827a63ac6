// web_access.h: the accessibility output of the browser: the page's mirror (web/access_mirror.js) gets the
// screen's elements as JSON and the announcements for its live region, and hands back focus and presses.
#pragma once

#include <functional>

namespace host::web {

// Makes the page's mirror the game's accessibility output. `pixelScale` gives the drawing-buffer pixels per
// CSS pixel, `screenHeight` the drawing buffer's height; `wake` runs the loop soon after a request.
void StartAccessMirror(std::function<float()> pixelScale, std::function<int()> screenHeight, std::function<void()> wake);

}  // namespace host::web
