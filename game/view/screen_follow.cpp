// screen_follow.cpp: laying the screen out again when it changes size or shape (a phone turned, a window
// resized), the way start-up lays it out for that size: upright or sideways panels and button set (the
// controller turns them), edge elements moved into the safe area, and (in the view fit) the camera and menus.
#include <functional>

#include "display/safe_area_adjustment_controller.h"
#include "game/view/view_layout.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui_layout.h"

namespace {

void ForEachNode(host::Node& node, const std::function<void(host::Node&)>& visit)
{
    if (node.IsDestroyed()) return;
    visit(node);
    for (const auto& child : node.Children()) ForEachNode(*child, visit);
}

using Quorvane::UserInterface::WindowSystem::SafeAreaAdjustmentController;

}  // namespace

void ViewLayout::OnAttach()
{
    const host::Node* cameraNode = View().Camera();
    const host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    if (camera != nullptr) sceneFieldOfView = camera->fieldOfView;
    const host::Device& device = Game().Scene().device;
    laidOutWidth = device.width;
    laidOutHeight = device.height;
    laidOutSafeArea = device.safeArea;
    laidOutCutouts = device.cutouts;
}

void ViewLayout::OnLateFrame()
{
    ShowFaceViewButtonOfLayout();
    FitViewToLayout();
    FollowZoomInput();
    FollowFaceView();
}

void ViewLayout::FollowScreenChanges()
{
    const host::Device& device = Game().Scene().device;
    const bool resized = device.width != laidOutWidth || device.height != laidOutHeight;
    if (!resized && device.safeArea == laidOutSafeArea && device.cutouts == laidOutCutouts) return;
    laidOutWidth = device.width;
    laidOutHeight = device.height;
    laidOutSafeArea = device.safeArea;
    laidOutCutouts = device.cutouts;
    // The start-up rule: sideways panels from a square screen on.
    const host::Node* cameraNode = View().Camera();
    const host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    Game().FollowScreen(resized, camera != nullptr && camera->aspect >= 1.0f);
    ReadjustSafeAreas();
}

void ViewLayout::ReadjustSafeAreas()
{
    host::Scene& scene = Game().Scene();
    host::UpdateScreenDependents(scene);
    for (const auto& root : scene.Roots()) {
        ForEachNode(*root, [](host::Node& node) {
            for (const auto& component : node.Components()) {
                if (auto* safe = dynamic_cast<SafeAreaAdjustmentController*>(component.get())) safe->Readjust();
            }
        });
    }
}
