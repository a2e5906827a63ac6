// puzzle_canvas_controller.cpp: swaps the pencil button's picture.
#include "cube_view/puzzle_canvas_controller.h"

#include "host/node.h"
#include "host/ui.h"

// Finds the pencil button and swaps the sprite of its embedded image when the pencil mode changes.
void PuzzleCanvasController::OnStart() { RefreshPencilButton(); }

void PuzzleCanvasController::RefreshPencilButton()
{
    host::Node* pencil = PencilButton.Get();
    // A node without a button component counts as no button, which makes TogglePencilMode do
    // nothing until a refresh finds one.
    btnPencil = pencil != nullptr && pencil->Get<host::UIButton>() != nullptr ? PencilButton : host::NodeRef();
}

void PuzzleCanvasController::TogglePencilMode(bool pencilIsOn)
{
    host::Node* button = btnPencil.Get();
    if (button == nullptr) return;
    host::Node* embedded = button->Find("EmbeddedImage");
    if (embedded == nullptr) return;
    if (auto* image = embedded->Get<host::UIImage>()) image->sprite = pencilIsOn ? PencilSelectedSprite : PencilUnselectedSprite;
}
