// device.h: the screen, the device and the application settings that game code reads or sets.
#pragma once

#include <vector>

#include "host/math.h"

namespace host {

enum class SleepTimeout { SystemSetting, NeverSleep };

struct Device {
    int width = 1080;    // pixels
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    std::vector<Rect> cutouts;
    int currentResolutionWidth = 1080;
    // The player asked the system for less motion (a browser's prefers-reduced-motion); off elsewhere.
    bool prefersReducedMotion = false;

    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    int targetFrameRate = 30;
    int renderFrameInterval = 1;
    bool quitRequested = false;

    void SetScreenSize(int w, int h)
    {
        width = w;
        height = h;
        safeArea = {0, 0, float(w), float(h)};
        currentResolutionWidth = w;
    }
};

}  // namespace host
