// view_report.h: what the screen shows, for tests that drive a real window or page from outside: the
// pressable buttons, the shown panels, the cube's extent on the screen, the selected cell and the zoom.
#pragma once

#include <string>

namespace host {
class Scene;
}

namespace app {

// One line of JSON, lengths in pixels divided by `pixelScale` (CSS pixels in the browser), y downwards
// from the top left:
//   {"screen":[w,h],"zoom":z,"textScale":t (the canvases' text scale),"selected":"face x y" or "","rotation":[x,y,z,w] (the cube's),
//    "panels":["..."] (the menu canvas's),"buttonSet":"...","stepPanel":"..." or "" (the step panel shown),
//    "cube":[left,top,right,bottom] (every tile corner), "buttons":[["name",x,y,w,h,clear],...]}
// where `clear` is 1 when no point of the button lies over the cube (a ray through a 5x5 grid of its
// points meets no tile).
std::string ViewReport(const host::Scene& scene, float pixelScale);

}  // namespace app
