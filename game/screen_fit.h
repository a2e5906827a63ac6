// screen_fit.h: fitting the view to the screen: the camera's field of view around the cube, and the
// scale at which a centred box stays on screen and off the elements it must not cover.
#pragma once

#include <vector>

#include "host/math.h"

namespace screen_fit {

// The vertical field of view (degrees) that shows at least `minHorizontal` degrees across at `aspect`
// (width / height): `vertical` itself when it already does.
float VerticalFovShowingAcross(float vertical, float aspect, float minHorizontal);

// The smallest vertical field of view, no narrower than `vertical`, at which a ball seen under
// `ballAngularRadius` degrees from the view axis keeps `gap` pixels from every rectangle of
// `keepClear` (screen pixels, the view axis through the screen's centre). A rectangle over the
// screen's centre cannot be cleared and is passed over.
float VerticalFovClearOf(float vertical, host::Vec2 screen, float ballAngularRadius,
                         const std::vector<host::Rect>& keepClear, float gap);

// A box drawn at `scale` (screen pixels per canvas unit) whose centre lies `offset` units from the
// screen's centre and whose size is `size` units.
host::Rect BoxAtScale(host::Vec2 screen, host::Vec2 offset, host::Vec2 size, float scale);

// The largest scale, no larger than `scale`, at which that box lies on the screen with `gap` pixels to
// spare and keeps `gap` pixels from every rectangle of `keepClear`.
float ScaleClearOf(float scale, host::Vec2 screen, host::Vec2 offset, host::Vec2 size,
                   const std::vector<host::Rect>& keepClear, float gap);

// Whether two rectangles come closer than `gap` pixels.
bool Overlap(const host::Rect& a, const host::Rect& b, float gap);

}  // namespace screen_fit
