// picture_checks.h: what a screenshot must show where the engine's layout says a canvas element lies.
#pragma once

#include "host/scene.h"
#include "tests/desktop/window_run.h"

namespace desktop_test {

// Pixels of a colour within a square around a point.
int CountNear(const Picture& p, host::Vec2 centre, float radius, host::Color colour, float tolerance);

// Compares the picture with the canvases of `scene` on a grid of points. Where plain images alone decide a
// point's colour (opaque ones, and translucent ones blended over them), the pixel must have that colour;
// points under texts or pictures, near edges or rounded corners, or over the 3-D view are left out.
// Returns how many points were compared; failures are reported as test failures naming the element.
int CheckCanvases(const host::Scene& scene, const Picture& picture, float step);

}  // namespace desktop_test
