// player_controller_input.cpp: digit entry, taps and drags on the cube, key turning and the automatic turn.
#include <cmath>

#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "host/raycast.h"
#include "host/scene.h"

namespace {

// Local axis of the cube and the world direction it is rolled onto once a face looks at the camera.
struct FaceAlignment {
    host::Vec3 local;
    host::Vec3 world;
};

bool AlignmentFor(int side, FaceAlignment& out)
{
    static const FaceAlignment table[6] = {
        {{1, 0, 0}, {1, 0, 0}},  {{0, 0, 1}, {1, 0, 0}}, {{1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 1}, {-1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}},
    };
    if (side < 0 || side > 5) return false;
    out = table[side];
    return true;
}

// The axis that turns `from` onto `to`. When the two point in opposite directions their cross product
// vanishes and a turn about it would never happen; `fallback`, at right angles to `from`, serves then.
host::Vec3 TurnAxis(host::Vec3 from, host::Vec3 to, host::Vec3 fallback)
{
    const host::Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) > 1e-6f * glm::length(from) * glm::length(to) || glm::dot(from, to) >= 0.0f) return axis;
    return fallback;
}

// Some direction at right angles to v: the world's up axis with its part along v taken away, so that a face
// pointing straight away spins round like a turntable; the x axis when v itself points up or down.
host::Vec3 Perpendicular(host::Vec3 v)
{
    const host::Vec3 unit = glm::normalize(v);
    const host::Vec3 up(0, 1, 0);
    const host::Vec3 a = up - glm::dot(up, unit) * unit;
    return glm::length(a) > 1e-3f ? a : host::Vec3(1, 0, 0) - unit.x * unit;
}

}  // namespace

void PlayerController::OnNumber1Pressed(const host::NodeRef&) { NumberPressed(1); }
void PlayerController::OnNumber2Pressed() { NumberPressed(2); }
void PlayerController::OnNumber3Pressed() { NumberPressed(3); }
void PlayerController::OnNumber4Pressed() { NumberPressed(4); }
void PlayerController::OnNumber5Pressed() { NumberPressed(5); }
void PlayerController::OnNumber6Pressed() { NumberPressed(6); }
void PlayerController::OnNumber7Pressed() { NumberPressed(7); }
void PlayerController::OnNumber8Pressed() { NumberPressed(8); }
void PlayerController::OnNumber9Pressed() { NumberPressed(9); }
void PlayerController::OnNumberXPressed() { NumberPressed(0); }

void PlayerController::NumberPressed(int num)
{
    RequestFrames(3);
    if (digitFirst && num != 0) {
        // The same digit again ends the mode; another digit takes the pick over.
        PickDigit(num == pickedDigit ? 0 : num);
        return;
    }
    EnterInSelectedCell(num);
}

void PlayerController::PickDigit(int num)
{
    pickedDigit = num;
    puzzleCubeCtrl->SetPickedDigit(num);
}

void PlayerController::EnterInSelectedCell(int num)
{
    PuzzleElement* selected = puzzleCubeCtrl->selectedElement;
    if (num == 0) {
        EditCells([&] {
            puzzleCubeCtrl->RemoveAllNumbersFromSelectedElement(pencilMode);
            return selected;
        });
        UpdateTitleText();
        return;
    }
    // One step for the digit and the pencil marks it took away.
    EditCells([&] {
        // With the setting on, a final digit over its own pencil mark takes the marks away and enters it:
        // the first toggle takes the mark out, the second enters the digit in place of the other marks.
        if (digitReplacesMarks && !pencilMode && selected != nullptr && !selected->isHint() &&
            (selected->flag & PuzzleGrid::FLAGS::PENCIL) != 0 && selected->ContainsValue(num))
            puzzleCubeCtrl->ToggleNumberForPuzzleElement(selected, num, false, false);
        puzzleCubeCtrl->ToggleNumberForPuzzleElement(selected, num, pencilMode, false);
        const bool placed = selected != nullptr && !pencilMode && selected->valueNodes.size() == 1 &&
                            selected->valueNodes.front().value == num && !selected->isHint();
        if (placed && puzzleCubeCtrl->aids.autoRemovePencilMarks) puzzleCubeCtrl->RemovePencilMarksAround(selected, num);
        return selected;
    });
    CheckCells(true);
}

void PlayerController::OnTogglePencilMode()
{
    pencilMode = !pencilMode;
    puzzleCubeCtrl->TogglePencilMode(pencilMode);
}

void PlayerController::OnMouseClickOrTouchEventStart(QVPanelManager*, QVClickOrTouchEventArgs&) { RequestFrames(3); }

void PlayerController::OnMouseClickOrTouchEventHold(QVPanelManager*, QVClickOrTouchEventArgs& args)
{
    RequestFrames(3);
    if (!args.isMoving) return;
    const host::Vec2 d = args.eventPosition - args.lastEventPosition;
    RotateCube(host::Vec3(d.y, -d.x, 0), RotationAngleStep * glm::length(d) * 0.25f);
}

PuzzleElement* PlayerController::SelectTappedCell(const QVClickOrTouchEventArgs& args)
{
    RequestFrames(3);
    if (args.isMoving) return nullptr;
    host::Scene& scene = GetScene();
    const host::Node* camera = scene.mainCamera.Get();
    if (camera == nullptr) return nullptr;
    const host::Ray ray = host::ScreenPointToRay(scene, *camera, args.eventPosition);
    const auto hit = host::Raycast(scene, ray, "Default");
    if (!hit) return nullptr;
    PuzzleElement* cell = puzzleCubeCtrl->GetElementForNode(hit->node);
    if (cell == nullptr) return nullptr;
    puzzleCubeCtrl->selectElement(cell);
    return cell;
}

void PlayerController::OnMouseClickOrTouchEventEnd(QVPanelManager*, QVClickOrTouchEventArgs& args)
{
    PuzzleElement* cell = SelectTappedCell(args);
    // A double tap turns the face and enters nothing more: its first tap already entered the digit.
    if (cell != nullptr && digitFirst && pickedDigit != 0) EnterInSelectedCell(pickedDigit);
}

void PlayerController::OnDoubleMouseClickOrTouchEventEnd(QVPanelManager*, QVClickOrTouchEventArgs& args)
{
    const PuzzleElement* before = puzzleCubeCtrl->selectedElement;
    PuzzleElement* cell = SelectTappedCell(args);
    if (cell == nullptr) return;
    // Quick taps on different cells in digit-first mode are entries one after the other, not a double tap.
    if (digitFirst && pickedDigit != 0 && cell != before) {
        EnterInSelectedCell(pickedDigit);
        return;
    }
    StartAutoTurn(cell, false);
}

void PlayerController::StartAutoTurn(PuzzleElement* cell, bool firstStepNow)
{
    autoRotatePuzzleElement = cell;
    autoRotationInProgress = true;
    if (ReduceMotion()) {
        RotateElementToFaceUser(cell, true);
        autoRotationInProgress = false;
    } else if (firstStepNow) {
        RotateElementToFaceUser(cell, false);
    }
}

void PlayerController::OnFixedStep()
{
    if (!autoRotationInProgress) return;
    RequestFrames(1);
    if (RotateElementToFaceUser(autoRotatePuzzleElement, false)) autoRotationInProgress = false;
}

void PlayerController::OnLateFrame()
{
    ForEachFeature([](GameFeature& f) { f.OnLateFrame(); });
    ShowPlayerNotice();
    const host::InputState& input = GetScene().input;
    const float h = input.Axis("Horizontal");
    const float v = input.Axis("Vertical");
    if (v < -0.1f || h > 0.1f || h < -0.1f || v > 0.1f) {
        RequestFrames(0);
        RotateCube(host::Vec3(v, -h, 0), RotationAngleStep);
    }
    // Last in the frame, once the frame's work is done.
    SaveIfChangeSettled();
}

void PlayerController::RotateCube(host::Vec3 axis, float degrees)
{
    if (host::Node* cube = puzzleCube.Get()) cube->RotateAround(host::Vec3(0.0f), axis, degrees);
}

bool PlayerController::RotateElementToFaceUser(PuzzleElement* pEl, bool performFullRotationInSingleFrame)
{
    const bool full = performFullRotationInSingleFrame || ReduceMotion();
    RequestFrames(0);
    host::Node* cube = puzzleCube.Get();
    host::Node* camera = MainCamera.Get();
    if (pEl == nullptr || cube == nullptr || camera == nullptr) return true;

    const host::Vec3 n = cube->TransformVector(pEl->GetNormal());
    const host::Vec3 p = camera->WorldPosition();
    const host::Vec3 a1 = TurnAxis(n, p, Perpendicular(n));
    const float theta1 = host::AngleBetween(n, p);
    RotateCube(a1, theta1);

    host::Vec3 a2{0.0f};
    float theta2 = 0;
    FaceAlignment align;
    if (AlignmentFor(pEl->side, align)) {
        const host::Vec3 u = cube->TransformVector(align.local);
        // Rolling about the view direction keeps the face toward the camera when u points exactly away.
        a2 = TurnAxis(u, align.world, p);
        theta2 = host::AngleBetween(u, align.world);
    }

    const float s = GetScene().clock.StepSeconds() * AutoRotationSpeed;
    const float s1 = full || theta1 <= s ? theta1 : s;
    RotateCube(a1, s1 - theta1);
    const float s2 = full || theta2 <= s ? theta2 : s;
    RotateCube(a2, s2);
    return full || (theta1 <= s && theta2 <= s);
}

void PlayerController::RotateToGameStartOrientation()
{
    RequestFrames(0);
    RotateElementToFaceUser(puzzleCubeCtrl->Get000Element(), true);
    RotateCube(host::Vec3(1, 0, 0), -25);
    RotateCube(host::Vec3(0, 1, 0), -25);
}
