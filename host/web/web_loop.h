// web_loop.h: the browser's side of the game's rhythm: animation frames while the picture moves, a timer
// while it rests.
#pragma once

#include <functional>

namespace host::web {

// An iteration runs on the first callback at or after its due time. While the game draws at full rate
// the callbacks are the display's refreshes (60, 90, 120 Hz or more; none while the page is hidden), so
// that the frames it draws are evenly paced on the screen. At rest, and whenever the game's rate is below
// the display's, a timer wakes the page once per iteration instead of at every refresh.
class WebLoop {
public:
    // `interval` gives the seconds between iterations (read before each one, as the game may change
    // it); `iteration` gets the page clock in seconds and returns false to end the loop for good;
    // `animating` tells whether the game is drawing at full rate, when refreshes pace the iterations.
    void Start(std::function<double()> interval, std::function<bool(double now)> iteration,
               std::function<bool()> animating);
    // The next iteration runs at once (the page was shown again, say), in a task of its own.
    void RunSoon();
    // An iteration runs now, in the caller's task: an input event's handler, so that what the event
    // changes is drawn before the handler returns and shown at the browser's next composite rather than a
    // display refresh later. From inside an iteration it is RunSoon.
    void RunNow();
    // Seconds since the page started, the clock every iteration is given.
    static double Now();
    // Callbacks so far, by kind, for the page's figures.
    long Refreshes() const { return refreshes_; }
    long Timers() const { return timers_; }

private:
    static int OnRefresh(double time, void* self);
    static void OnTimer(void* self);
    void Wake(bool refresh);
    // Runs the iteration due now and sets the next one's due time; false when the loop ended.
    bool RunIteration(double now);
    void Schedule();

    std::function<double()> interval_;
    std::function<bool(double)> iteration_;
    std::function<bool()> animating_;
    double due_ = 0;
    double lastRefresh_ = -1;
    double refreshPeriod_ = 1.0 / 60.0;  // the display's, as measured between refreshes
    long timer_ = 0;                     // the pending timer, 0 for none
    bool refreshRequested_ = false;
    bool stopped_ = false;
    bool running_ = false;  // an iteration is under way
    long refreshes_ = 0, timers_ = 0;
};

}  // namespace host::web
