// cube_zoom.cpp: zooming in on the cube during play: the mouse wheel, the + and - keys, and a
// pinch of two fingers. The zoom narrows the camera's view about the cube's centre, from the view fitted
// to the screen (the least) to one at which a face turned to the front fills the screen's narrow side
// but for a margin. It survives relayouts and lasts while the game runs; it is not saved.
#include <algorithm>
#include <cmath>

#include "cube_view/face_edge_strips.h"
#include "game/view/view_layout.h"
#include "host/render_components.h"
#include "host/scene.h"

namespace {

// The front face's share of the screen's narrow side at the largest zoom.
constexpr float kLargestFaceShare = 0.92f;
// In face view the neighbouring faces' strips stand beside each edge: the face, the strips and a margin of
// this many cell widths on each side fill the narrow side of the safe area.
constexpr float kFaceViewMargin = 0.06f;
constexpr float kFaceViewFaceShare = 9.0f / (9.0f + 2.0f * (FaceEdgeStrips::kReach + kFaceViewMargin));
// Zoom per wheel notch and per key press.
constexpr float kWheelStep = 1.15f;
constexpr float kKeyStep = 1.25f;

float ZoomedFieldOfView(float fitted, float zoom)
{
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fitted) * 0.5f) / zoom));
}

}  // namespace

void ViewLayout::RememberFittedView()
{
    host::Node* cameraNode = View().Camera();
    host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    if (camera == nullptr) return;
    fittedFieldOfView = camera->fieldOfView;
    // The cube's tiles lie on the faces of a cube whose corners are the farthest tile corners.
    fittedCubeHalfSize = CubeRadius() / std::sqrt(3.0f);
    ApplyZoom();
}

float ViewLayout::LargestZoom() const { return FaceFillingZoom(kLargestFaceShare); }

float ViewLayout::SafeRoomAboutCentre() const
{
    // The face stays on the view axis, at the screen's centre: it may reach as far as the nearest edge of the
    // safe area (the screen less a notch and the system's bars), which is the narrow side's half without insets.
    const host::Device& device = Game().Scene().device;
    const float w = float(device.width), h = float(device.height);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const host::Rect& safe = device.safeArea;
    const float left = std::max(safe.x, 0.0f), right = std::min(safe.x + safe.width, w);
    const float bottom = std::max(safe.y, 0.0f), top = std::min(safe.y + safe.height, h);
    // A safe area that leaves out the centre is no safe area: the screen's own edges then.
    if (safe.width <= 0.0f || safe.height <= 0.0f || left >= cx || right <= cx || bottom >= cy || top <= cy)
        return std::min(cx, cy);
    return std::min({cx - left, right - cx, cy - bottom, top - cy});
}

float ViewLayout::FaceViewZoom() const
{
    const float halfFace = FittedHalfFacePixels();
    if (halfFace <= 0.0f) return 1.0f;
    // The face, its strips and the margin fill the room about the centre inside the safe area.
    const float filling = std::max(1.0f, SafeRoomAboutCentre() * kFaceViewFaceShare / halfFace);
    if (faceViewRoom <= 0.0f) return filling;
    // On a wide screen the face and its strips would reach under the title or the buttons beside it: they stop
    // short of those.
    const float reach = halfFace * (9.0f + 2.0f * FaceEdgeStrips::kReach) / 9.0f;
    return std::max(1.0f, std::min(filling, faceViewRoom / reach));
}

float ViewLayout::FittedHalfFacePixels() const
{
    const float distance = CameraDistance();
    const float h = fittedCubeHalfSize;
    if (fittedFieldOfView <= 0.0f || h <= 0.0f || distance <= h) return 0.0f;
    // Half the front face's width in pixels when it looks straight at the camera, at the fitted view.
    const float tanHalf = std::tan(glm::radians(fittedFieldOfView) * 0.5f);
    return h / (distance - h) / tanHalf * float(Game().Scene().device.height) * 0.5f;
}

float ViewLayout::FaceFillingZoom(float share) const
{
    const host::Scene& scene = Game().Scene();
    const float halfFace = FittedHalfFacePixels();
    if (halfFace <= 0.0f) return 1.0f;
    const float narrow = float(std::min(scene.device.width, scene.device.height));
    return std::max(1.0f, narrow * 0.5f * share / halfFace);
}

// Face view holds its own zoom, a little short of the largest, for the strips beside the face.
float ViewLayout::Zoom() const { return faceView ? FaceViewZoom() : std::pow(LargestZoom(), zoomLevel); }

void ViewLayout::ApplyZoom()
{
    host::Node* cameraNode = View().Camera();
    host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    if (camera == nullptr || fittedFieldOfView <= 0.0f) return;
    // While an explained step shows, the face it speaks of stays clear of its panel whatever the zoom; the
    // zoom comes back once the panel closes (the refit calls this again).
    camera->fieldOfView = std::max(ZoomedFieldOfView(fittedFieldOfView, Zoom()), View().FeaturesLeastFieldOfView());
}

void ViewLayout::ZoomBy(float factor)
{
    const float largest = LargestZoom();
    if (largest <= 1.0001f) return;
    const float zoom = std::clamp(Zoom() * factor, 1.0f, largest);
    const float level = std::log(zoom) / std::log(largest);
    if (level == zoomLevel) return;
    Game().RequestFrames(3);
    zoomLevel = level;
    ApplyZoom();
}

void ViewLayout::FollowZoomInput()
{
    const host::InputState& input = Game().Scene().input;
    // The two first fingers on the screen; the change of their distance since the last frame is the pinch.
    const host::Touch* fingers[2] = {nullptr, nullptr};
    int down = 0;
    for (const host::Touch& t : input.touches) {
        if (t.phase == host::TouchPhase::Ended || t.phase == host::TouchPhase::Canceled || down == 2) continue;
        fingers[down++] = &t;
    }
    float pinch = 1.0f;
    if (down == 2) {
        const float distance = glm::length(fingers[0]->position - fingers[1]->position);
        const bool same = fingers[0]->id == pinchIds[0] && fingers[1]->id == pinchIds[1];
        if (same && pinchDistance > 0.0f && distance > 0.0f) pinch = distance / pinchDistance;
        pinchIds[0] = fingers[0]->id;
        pinchIds[1] = fingers[1]->id;
        pinchDistance = distance;
    } else {
        pinchIds[0] = pinchIds[1] = -1;
        pinchDistance = 0.0f;
    }
    // Only during play: a menu over the cube keeps the wheel and the keys for itself.
    if (!View().PuzzleOnCube() || View().PanelModal()) return;
    float factor = pinch;
    if (input.scroll != 0.0f) factor *= std::pow(kWheelStep, input.scroll);
    if (input.KeyPressed("Plus")) factor *= kKeyStep;
    if (input.KeyPressed("Minus")) factor /= kKeyStep;
    if (factor != 1.0f) ZoomBy(factor);
}
