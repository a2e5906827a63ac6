// view_fit.cpp: keeps the cube and the menus clear of the in-game canvas: the camera's field of view widens
// until the turning cube cannot reach under a button or the title, and the menu canvas shrinks until the
// boxes of the shown panels lie on the screen and off them. Refitted whenever the layout changes: screen
// size, safe-area moves, a panel shown or hidden, a box resized.
#include <algorithm>
#include <cmath>

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "game/screen_fit.h"
#include "game/view/view_layout.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

// Pixels kept free between the cube and the elements it must not reach under.
constexpr float kClearancePixels = 8.0f;
// Room between a menu box and the screen's edge or a canvas element, as a share of the shorter side.
constexpr float kMenuClearance = 0.015f;

void CollectDrawnRects(const host::Node& node, std::vector<host::Rect>& out)
{
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (node.Get<host::UIButton>() != nullptr || node.Get<host::UIImage>() != nullptr || node.Get<host::UIText>() != nullptr) {
        out.push_back(host::ScreenRectOf(node));
    }
    for (const auto& child : node.Children()) CollectDrawnRects(*child, out);
}

}  // namespace

std::vector<host::Rect> ViewLayout::CanvasElementRects() const
{
    std::vector<host::Rect> rects;
    const std::vector<host::Node*> stepPanels = StepPanels();
    if (const host::Node* canvas = View().PuzzleCanvas()) {
        for (const auto& child : canvas->Children()) {
            // The step panel makes room for itself beside the turned face instead (the panel table's fit).
            if (std::find(stepPanels.begin(), stepPanels.end(), child.get()) != stepPanels.end()) continue;
            CollectDrawnRects(*child, rects);
        }
    }
    return rects;
}

std::vector<host::Node*> ViewLayout::StepPanels() const
{
    std::vector<host::Node*> found;
    for (const PanelRow& row : PanelTable()) {
        if (row.fit != PanelFit::StepPanel) continue;
        for (bool landscape : {false, true}) {
            host::Node* panel = View().PanelVariant(row.name, landscape);
            if (panel != nullptr && std::find(found.begin(), found.end(), panel) == found.end()) found.push_back(panel);
        }
    }
    return found;
}

float ViewLayout::RoomAboutCentre(const std::vector<host::Rect>& keepClear) const
{
    const host::Scene& scene = Game().Scene();
    const host::Vec2 centre(float(scene.device.width) * 0.5f, float(scene.device.height) * 0.5f);
    float room = 0.0f;
    for (const host::Rect& r : keepClear) {
        // A square about the centre meets the rectangle once its half side passes the farther of the
        // rectangle's distances across and up from the centre; one over the centre itself limits nothing.
        // The elements' boxes hold room round their ink already: the square may come up to them.
        const float dx = std::max({r.x - centre.x, centre.x - (r.x + r.width), 0.0f});
        const float dy = std::max({r.y - centre.y, centre.y - (r.y + r.height), 0.0f});
        const float clear = std::max(dx, dy);
        if (clear > 0.0f && (room == 0.0f || clear < room)) room = clear;
    }
    return room;
}

float ViewLayout::CameraDistance() const
{
    const host::Node* camera = View().Camera();
    const host::Node* cube = View().CubeNode();
    return camera != nullptr && cube != nullptr ? glm::length(camera->WorldPosition() - cube->WorldPosition()) : 0.0f;
}

float ViewLayout::CubeRadius() const
{
    // The farthest corner of any tile's collider from the cube's centre: what a tap ray can hit.
    const PuzzleCubeController& cube = View().Cube();
    const host::Vec3 centre = cube.GetNode().WorldPosition();
    float radius = 0.0f;
    for (const auto& grid : cube.cubeGrid) {
        if (!grid) continue;
        for (const auto& column : grid->grid) {
            for (const PuzzleElement* cell : column) {
                const host::Node* tile = cell != nullptr ? cell->elementBackground.Get() : nullptr;
                const host::BoxCollider* box = tile != nullptr ? tile->Get<host::BoxCollider>() : nullptr;
                if (box == nullptr) continue;
                const host::Mat4 world = tile->WorldMatrix();
                for (int corner = 0; corner < 8; ++corner) {
                    const host::Vec3 sign(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
                    const host::Vec3 p = host::Vec3(world * host::Vec4(box->centre + box->size * sign, 1.0f));
                    radius = std::max(radius, glm::length(p - centre));
                }
            }
        }
    }
    return radius;
}

std::vector<host::Rect> ViewLayout::ShownMenuBoxes() const
{
    // Offset and size (canvas units) of the box of every menu panel on screen.
    std::vector<host::Rect> boxes;
    for (const host::Node* panel : View().ShownMenuBoxPanels()) {
        const host::Node* box = panel->Find("Box");
        const auto* rt = box != nullptr ? box->Get<host::RectTransform>() : nullptr;
        if (rt != nullptr) boxes.push_back({box->localPosition.x, box->localPosition.y, rt->sizeDelta.x, rt->sizeDelta.y});
    }
    return boxes;
}

std::vector<float> ViewLayout::LayoutKey() const
{
    // What the canvas elements' screen rectangles follow: the screen, its safe area, the canvas scale and
    // where the elements and their groups stand (the safe-area component moves them). Cheap to read each
    // frame, unlike the rectangles themselves.
    const host::Scene& scene = Game().Scene();
    const host::Rect& safe = scene.device.safeArea;
    std::vector<float> key = {float(scene.device.width), float(scene.device.height), safe.x, safe.y, safe.width,
                              safe.height};
    const host::Node* canvas = View().PuzzleCanvas();
    if (canvas == nullptr) return key;
    if (const auto* c = canvas->Get<host::Canvas>()) key.push_back(c->scaleFactor);
    auto add = [&key](const host::Node& n) {
        key.insert(key.end(), {n.localPosition.x, n.localPosition.y, n.ActiveSelf() ? 1.0f : 0.0f});
    };
    for (const auto& group : canvas->Children()) {
        add(*group);
        for (const auto& element : group->Children()) {
            add(*element);
            for (const auto& inner : element->Children()) add(*inner);
        }
    }
    return key;
}

void ViewLayout::FitViewToLayout()
{
    FollowScreenChanges();
    const host::Scene& scene = Game().Scene();
    std::vector<float> key = LayoutKey();
    const std::vector<host::Rect> boxes = ShownMenuBoxes();
    for (const host::Rect& b : boxes) key.insert(key.end(), {b.x, b.y, b.width, b.height});
    // The step panel is sized to the turned face, and the face's size follows the panel on a square screen.
    for (const host::Node* panel : StepPanels()) {
        const auto* rt = panel->ActiveSelf() ? panel->Get<host::RectTransform>() : nullptr;
        if (rt != nullptr) key.insert(key.end(), {rt->sizeDelta.x, rt->sizeDelta.y});
    }
    if (key == fittedLayoutKey) return;
    fittedLayoutKey = std::move(key);
    const std::vector<host::Rect> keepClear = CanvasElementRects();
    // The screen, its safe area (which bounds the face view) and the shown menu boxes complete what the fit
    // depends on.
    std::vector<host::Rect> layout = keepClear;
    layout.push_back({0, 0, float(scene.device.width), float(scene.device.height)});
    layout.push_back(scene.device.safeArea);
    layout.insert(layout.end(), boxes.begin(), boxes.end());
    for (const host::Node* panel : StepPanels())
        if (panel->ActiveInHierarchy()) layout.push_back(host::ScreenRectOf(*panel));
    if (layout == fittedLayout) return;
    fittedLayout = std::move(layout);
    Game().RequestFrames(3);
    faceViewRoom = RoomAboutCentre(keepClear);
    FitCameraClearOf(keepClear);
    RememberFittedView();
    FitMenusClearOf(keepClear, boxes);
}

void ViewLayout::FitCameraClearOf(const std::vector<host::Rect>& keepClear)
{
    host::Node* cameraNode = View().Camera();
    host::Camera* camera = cameraNode != nullptr ? cameraNode->Get<host::Camera>() : nullptr;
    if (camera == nullptr || sceneFieldOfView <= 0.0f) return;
    const host::Scene& scene = Game().Scene();
    const host::Vec2 screen(float(scene.device.width), float(scene.device.height));
    const float wide =
        screen_fit::VerticalFovShowingAcross(sceneFieldOfView, camera->aspect, View().TargetHorizontalFov());
    // The cube sits on the view axis; whatever its orientation it stays inside the ball through its
    // farthest tile corner, which the camera sees under asin(radius / distance).
    const float distance = CameraDistance();
    const float radius = CubeRadius();
    if (radius <= 0.0f || distance <= radius) {
        camera->fieldOfView = wide;
        Game().ViewFitted(wide);
        return;
    }
    const float ball = glm::degrees(std::asin(radius / distance));
    camera->fieldOfView = screen_fit::VerticalFovClearOf(wide, screen, ball, keepClear, kClearancePixels);
    Game().ViewFitted(camera->fieldOfView);
    // A feature may need more (an explained step's panel needs the turned face clear of it).
    camera->fieldOfView = std::max(camera->fieldOfView, View().FeaturesLeastFieldOfView());
}

void ViewLayout::FitMenusClearOf(const std::vector<host::Rect>& keepClear, const std::vector<host::Rect>& boxes)
{
    const host::Node* menu = View().PanelNode(panels::kMainMenu);
    host::Canvas* canvas = menu != nullptr ? host::CanvasOf(*menu) : nullptr;
    if (canvas == nullptr) return;
    host::Scene& scene = Game().Scene();
    const host::Vec2 screen(float(scene.device.width), float(scene.device.height));
    // The scale the canvas takes by its own rule, then the largest below it at which the shown boxes fit:
    // each panel is drawn as large as the screen lets it, whatever the others need.
    canvas->maxScaleFactor = 0.0f;
    host::UpdateScreenDependents(scene);
    const float natural = canvas->scaleFactor;
    float scale = natural;
    for (const host::Rect& box : boxes) {
        scale = screen_fit::ScaleClearOf(scale, screen, {box.x, box.y}, {box.width, box.height}, keepClear,
                                         std::max(kClearancePixels, kMenuClearance * std::min(screen.x, screen.y)));
    }
    canvas->maxScaleFactor = scale < natural ? scale : 0.0f;
    canvas->scaleFactor = scale;
}
