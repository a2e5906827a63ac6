// puzzle_canvas_controller.h: the in-game buttons: digit buttons for the cube, the pencil button's picture.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/node.h"

namespace host {
struct UIButton;
}

class PuzzleCanvasController : public host::Cloneable<PuzzleCanvasController, host::Behaviour> {
public:
    host::NodeRef MenuButton;
    host::NodeRef PencilButton;
    std::vector<host::NodeRef> NumberButtons;  // entry d - 1 is digit d
    std::string PencilSelectedSprite;
    std::string PencilUnselectedSprite;

    void OnStart() override;
    // Takes the pencil button's picture from PencilButton again, once the buttons were pointed at another set.
    void RefreshPencilButton();
    // Shows the pencil mode on the pencil button's picture.
    void TogglePencilMode(bool pencilIsOn);

private:
    host::NodeRef btnPencil;  // the node of the pencil button's button component
};
