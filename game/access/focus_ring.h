// focus_ring.h: the ring drawn round what the keyboard is on (a canvas button or the selected cell), on a
// canvas of its own above all others; made the first time the keyboard is used.
#pragma once

#include "host/math.h"
#include "host/node.h"

namespace host {
class Scene;
}

class FocusRing {
public:
    // Draws the ring round `rect` (screen pixels, origin bottom-left).
    void Show(host::Scene& scene, host::Rect rect);
    void Hide();
    bool Shown() const;

private:
    void Make(host::Scene& scene);

    host::NodeRef canvas;
    host::NodeRef bars[8];  // four dark outer bars, then four light inner ones
};
