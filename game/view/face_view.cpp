// face_view.cpp: the face view: one press turns the selected cell's face to the player and zooms in until
// the face, with a strip of each neighbouring face beside its edges, fills the narrow side of the screen's
// safe area (clear of a notch and the system's bars) but for a margin; the same press goes back to the whole
// cube at the zoom the player had. Any other turn of the cube (a drag, the arrow keys, a double tap on
// another face, an explained step) leaves it the same way. A relayout keeps it, since its zoom follows the
// screen. While it lasts the cube draws its pencil marks close up (larger), and once the face is square to
// the player the next line of each neighbouring face stands in a strip beside its edge, where the houses of
// the edge cells run on.
#include <cmath>

#include "cube_view/face_edge_strips.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/view/view_layout.h"
#include "host/scene.h"

namespace {

// The cube counts as turned once its orientation moved by more than this (a quaternion's dot product).
constexpr float kSameOrientation = 0.99999f;

bool SameOrientation(const host::Quat& a, const host::Quat& b) { return std::abs(glm::dot(a, b)) >= kSameOrientation; }

}  // namespace

ViewLayout::ViewLayout() = default;
ViewLayout::~ViewLayout() = default;

// Upright the face-view button stands beside Explain; sideways the left button block has its own.
void ViewLayout::OnLayoutTurned(bool landscape) { ShowFaceViewButton(!landscape); }

void ViewLayout::ShowFaceViewButtonOfLayout()
{
    // The sideways button set is on when the layout is (start-up lays it out without a turn).
    const host::Node* canvas = View().PuzzleCanvas();
    const host::Node* sideways = canvas != nullptr ? canvas->Find("PuzzleCanvasButtons_LS") : nullptr;
    ShowFaceViewButton(sideways == nullptr || !sideways->ActiveSelf());
}

void ViewLayout::ShowFaceViewButton(bool upright)
{
    host::Node* canvas = View().PuzzleCanvas();
    host::Node* button = canvas != nullptr ? canvas->Find("FaceViewButton") : nullptr;
    if (button != nullptr && button->ActiveSelf() != upright) button->SetActive(upright);
}

void ViewLayout::OnFaceViewPressed()
{
    if (!View().PuzzleOnCube() || View().PanelModal()) return;
    if (faceView) {
        LeaveFaceView();
        return;
    }
    PuzzleElement* cell = Game().CubeForEdit().selectedElement;
    if (cell == nullptr || View().CubeNode() == nullptr) return;
    Game().RequestFrames(3);
    faceView = true;
    faceViewTurning = true;
    faceViewFace = cell->side;
    Game().CubeForEdit().SetCloseUpMarks(true);
    zoomLevelBeforeFaceView = zoomLevel;
    zoomLevel = 1.0f;
    ApplyZoom();
    Game().TurnToCell(cell);
}

void ViewLayout::LeaveFaceView()
{
    if (!faceView) return;
    faceView = false;
    faceViewTurning = false;
    ShowEdgeStrips(false);
    Game().CubeForEdit().SetCloseUpMarks(false);
    Game().RequestFrames(3);
    zoomLevel = zoomLevelBeforeFaceView;
    ApplyZoom();
}

void ViewLayout::FollowFaceView()
{
    if (!faceView) return;
    // A new puzzle, or the player's own zoom, ends the face view where it stands.
    if (!View().PuzzleOnCube() || zoomLevel != 1.0f) {
        faceView = faceViewTurning = false;
        ShowEdgeStrips(false);
        Game().CubeForEdit().SetCloseUpMarks(false);
        return;
    }
    const host::Node* cube = View().CubeNode();
    if (cube == nullptr || View().AutoTurning()) return;
    if (faceViewTurning) {
        faceViewTurning = false;
        faceViewOrientation = cube->localRotation;
        ShowEdgeStrips(true);
        return;
    }
    if (!SameOrientation(cube->localRotation, faceViewOrientation)) {
        LeaveFaceView();
        return;
    }
    // An edit, an undo or an explained step may change what the neighbouring cells show.
    if (edgeStrips) edgeStrips->Refresh();
}

void ViewLayout::ShowEdgeStrips(bool shown)
{
    if (!shown) {
        if (edgeStrips && edgeStrips->ShownFace() >= 0) {
            edgeStrips->Hide();
            Game().RequestFrames(3);
        }
        return;
    }
    if (!edgeStrips) edgeStrips = std::make_unique<FaceEdgeStrips>(Game().CubeForEdit());
    edgeStrips->Show(faceViewFace);
    Game().RequestFrames(3);
}
