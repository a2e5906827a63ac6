// web_loop.h: the browser's animation frames, thinned out to the game's own iteration rate.
#pragma once

#include <functional>

namespace host::web {

// The browser calls back once per display refresh (60, 90, 120 Hz or more) and not at all while the
// page is hidden. An iteration runs on the first refresh at or after its due time, so the game sees its
// target rate whatever the display's.
class WebLoop {
public:
    // `interval` gives the seconds between iterations (read before each one, as the game may change
    // it); `iteration` gets the page clock in seconds and returns false to end the loop for good.
    void Start(std::function<double()> interval, std::function<bool(double now)> iteration);
    // The next refresh runs an iteration (the page was shown again, say).
    void RunSoon() { due_ = 0; }
    // Seconds since the page started, the clock every iteration is given.
    static double Now();

private:
    static void Refresh(void* self);
    std::function<double()> interval_;
    std::function<bool(double)> iteration_;
    double due_ = 0;
};

}  // namespace host::web
