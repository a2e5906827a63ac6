// web_loop.cpp: pacing iterations on requestAnimationFrame or setTimeout.
#include "host/web/web_loop.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

namespace host::web {

namespace {
// Callbacks come with some jitter; an iteration due within a few milliseconds runs now rather than a
// whole refresh (or another timer) late.
constexpr double kSlack = 0.004;
}  // namespace

double WebLoop::Now() { return emscripten_get_now() / 1000.0; }

void WebLoop::Start(std::function<double()> interval, std::function<bool(double)> iteration,
                    std::function<bool()> animating)
{
    interval_ = std::move(interval);
    iteration_ = std::move(iteration);
    animating_ = std::move(animating);
    due_ = 0;
    stopped_ = false;
    Schedule();
}

void WebLoop::RunSoon()
{
    due_ = 0;
    if (stopped_ || timer_ == 0) return;  // a pending refresh comes as soon as the page shows
    emscripten_clear_timeout(timer_);
    timer_ = emscripten_set_timeout(&WebLoop::OnTimer, 0, this);
}

void WebLoop::RunNow()
{
    if (stopped_ || !iteration_) return;
    if (running_) {
        RunSoon();
        return;
    }
    due_ = 0;
    if (RunIteration(Now())) Schedule();
}

int WebLoop::OnRefresh(double, void* self)
{
    WebLoop& loop = *static_cast<WebLoop*>(self);
    loop.refreshRequested_ = false;
    ++loop.refreshes_;
    loop.Wake(true);
    return 0;
}

void WebLoop::OnTimer(void* self)
{
    WebLoop& loop = *static_cast<WebLoop*>(self);
    loop.timer_ = 0;
    ++loop.timers_;
    loop.Wake(false);
}

void WebLoop::Wake(bool refresh)
{
    if (stopped_) return;
    const double now = Now();
    if (refresh) {
        // Consecutive refreshes tell the display's period; a gap (a stall, a hidden page) tells nothing.
        const double gap = now - lastRefresh_;
        if (lastRefresh_ >= 0 && gap > 0.002 && gap < 0.05) refreshPeriod_ += (gap - refreshPeriod_) * 0.1;
        lastRefresh_ = now;
    } else {
        lastRefresh_ = -1;
    }
    if (now + kSlack >= due_ && !RunIteration(now)) return;
    Schedule();
}

bool WebLoop::RunIteration(double now)
{
    const double interval = interval_();
    // Keep the average rate when callbacks are no multiple of it, without piling up iterations after a
    // stall (or after an iteration run at once for an input).
    due_ = (now - due_ > interval) ? now + interval : due_ + interval;
    running_ = true;
    const bool goOn = iteration_(now);
    running_ = false;
    if (!goOn) stopped_ = true;
    return goOn;
}

void WebLoop::Schedule()
{
    if (refreshRequested_ || timer_ != 0) return;
    // Refreshes pace a moving picture, and any rate the display cannot beat anyway.
    const bool everyRefresh = interval_() < refreshPeriod_ * 1.5;
    if (animating_() || everyRefresh) {
        refreshRequested_ = true;
        emscripten_request_animation_frame(&WebLoop::OnRefresh, this);
        return;
    }
    const double wait = std::max(0.0, due_ - Now());
    timer_ = emscripten_set_timeout(&WebLoop::OnTimer, wait * 1000.0, this);
}

}  // namespace host::web
