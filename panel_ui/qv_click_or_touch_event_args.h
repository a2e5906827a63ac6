// qv_click_or_touch_event_args.h: the argument record of the four pointer events.
#pragma once

#include "host/math.h"

namespace Quorvane::UI {

struct QVClickOrTouchEventArgs {
    host::Vec2 eventPosition{0.0f};      // screen pixels of this event
    host::Vec2 lastEventPosition{0.0f};  // press position until moving, then the previous hold's position
    bool isMoving = false;               // the press has gone farther than the dead zone from its start
};

}  // namespace Quorvane::UI
