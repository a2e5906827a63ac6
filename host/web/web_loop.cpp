// web_loop.cpp: pacing iterations on requestAnimationFrame.
#include "host/web/web_loop.h"

#include <emscripten/emscripten.h>

namespace host::web {

double WebLoop::Now() { return emscripten_get_now() / 1000.0; }

void WebLoop::Start(std::function<double()> interval, std::function<bool(double)> iteration)
{
    interval_ = std::move(interval);
    iteration_ = std::move(iteration);
    due_ = 0;
    // 0 frames per second: driven by requestAnimationFrame.
    emscripten_set_main_loop_arg(&WebLoop::Refresh, this, 0, 0);
}

void WebLoop::Refresh(void* self)
{
    WebLoop& loop = *static_cast<WebLoop*>(self);
    const double now = Now();
    // Refreshes come at the display's pace with some jitter; an iteration due within a few
    // milliseconds runs now rather than a whole refresh late.
    constexpr double slack = 0.004;
    if (now + slack < loop.due_) return;
    const double interval = loop.interval_();
    // Keep the average rate on displays whose refresh is no multiple of it, without piling up
    // iterations after a stall.
    loop.due_ = (now - loop.due_ > interval) ? now + interval : loop.due_ + interval;
    if (!loop.iteration_(now)) emscripten_cancel_main_loop();
}

}  // namespace host::web
