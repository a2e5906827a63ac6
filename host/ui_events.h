// ui_events.h: turns presses on canvas buttons into their clicks, once per frame.
#pragma once

namespace host {

class Scene;

// A button is clicked when a press that began on it is released on it.
void DispatchUiPointer(Scene& scene);

}  // namespace host
