// web_wake_lock.h: the screen sleep setting through the browser's screen wake lock, where it has one.
#pragma once

#include "host/device.h"

namespace host::web {

class WebWakeLock {
public:
    // Follows the device's sleep setting: never sleep holds a wake lock, the system setting releases it.
    void Follow(SleepTimeout setting);
    // The browser drops a lock when the page is hidden; a visible page asks for it again if wanted.
    void PageShown();

private:
    bool wanted_ = false;
};

}  // namespace host::web
