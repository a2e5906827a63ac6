// ui_events.cpp: the press-release rule of canvas buttons, for the mouse or the first touch.
#include "host/ui_events.h"

#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace host {

void DispatchUiPointer(Scene& scene)
{
    const InputState& in = scene.input;
    bool down = false, up = false;
    Vec2 position{0};
    if (in.mousePresent) {
        down = in.mouseDown;
        up = in.mouseUp;
        position = in.mousePosition;
    } else if (in.touches.size() >= 2) {
        scene.pressedButton = nullptr;  // a pinch presses no button, even where it began on one
        return;
    } else if (in.touchSupported && !in.touches.empty()) {
        const Touch& t = in.touches.front();
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended;
        position = t.position;
    }
    if (down) {
        Node* node = ButtonAt(scene, position);
        scene.pressedButton = node ? node->Ref() : NodeRef();
    }
    if (up) {
        const NodeRef pressed = scene.pressedButton;
        scene.pressedButton = nullptr;
        if (pressed && pressed.Get() == ButtonAt(scene, position)) pressed->Get<UIButton>()->Click();
    }
}

}  // namespace host
