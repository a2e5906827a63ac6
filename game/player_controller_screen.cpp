// player_controller_screen.cpp: keeps the cube and the menus clear of the in-game canvas: the camera's
// field of view widens until the turning cube cannot reach under a button or the title, and the menu
// canvas shrinks until the boxes of the shown panels lie on the screen and off them. Refitted whenever
// the layout changes: screen size, safe-area moves, a panel shown or hidden, a box resized.
#include <algorithm>
#include <cmath>
#include <limits>

#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "game/player_controller.h"
#include "game/screen_fit.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

// Pixels kept free between the cube and the elements it must not reach under.
constexpr float kClearancePixels = 8.0f;
// Room between a menu box and the screen's edge or a canvas element, as a share of the shorter side.
constexpr float kMenuClearance = 0.015f;
// Canvas units of box around the main menu's title and buttons.
constexpr float kMenuBoxPadding = 40.0f;

void CollectDrawnRects(const host::Node& node, std::vector<host::Rect>& out)
{
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (node.Get<host::UIButton>() != nullptr || node.Get<host::UIImage>() != nullptr || node.Get<host::UIText>() != nullptr) {
        out.push_back(host::ScreenRectOf(node));
    }
    for (const auto& child : node.Children()) CollectDrawnRects(*child, out);
}

}  // namespace

void PlayerController::FitMainMenuBox()
{
    // The box spans the shown elements (all centred in the panel), so a hidden button leaves no empty band.
    host::Node* panel = MainMenuPanel.Get();
    host::Node* box = panel != nullptr ? panel->Find("Box") : nullptr;
    auto* boxRect = box != nullptr ? box->Get<host::RectTransform>() : nullptr;
    if (boxRect == nullptr) return;
    host::Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& child : panel->Children()) {
        const auto* rt = child->Get<host::RectTransform>();
        if (child.get() == box || !child->ActiveSelf() || rt == nullptr) continue;
        const host::Vec2 size = rt->sizeDelta * host::Vec2(child->localScale);
        const host::Vec2 corner = host::Vec2(child->localPosition) - rt->pivot * size;
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner + size);
    }
    if (lo.x > hi.x) return;
    const host::Vec2 centre = (lo + hi) * 0.5f;
    box->localPosition = host::Vec3(centre, box->localPosition.z);
    boxRect->sizeDelta = hi - lo + host::Vec2(2.0f * kMenuBoxPadding);
}

std::vector<host::Rect> PlayerController::CanvasElementRects() const
{
    std::vector<host::Rect> rects;
    if (const host::Node* canvas = puzzleCanvas.Get()) {
        for (const auto& child : canvas->Children()) {
            // The step panel makes room for itself beside the turned face instead (player_controller_steps.cpp).
            if (child.get() == StepPanel.Get() || child.get() == StepPanel_LS.Get()) continue;
            CollectDrawnRects(*child, rects);
        }
    }
    return rects;
}

float PlayerController::CubeRadius() const
{
    // The farthest corner of any tile's collider from the cube's centre: what a tap ray can hit.
    if (puzzleCubeCtrl == nullptr) return 0.0f;
    const host::Vec3 centre = puzzleCubeCtrl->GetNode().WorldPosition();
    float radius = 0.0f;
    for (const auto& grid : puzzleCubeCtrl->cubeGrid) {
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

std::vector<host::Rect> PlayerController::ShownMenuBoxes() const
{
    // Offset and size (canvas units) of the box of every menu panel on screen.
    std::vector<host::Rect> boxes;
    for (const host::NodeRef* panel : {&MainMenuPanel, &GameDifficultySelectionPanel, &InGameMenuPanel,
                                       &GameInstructionsPanel, &ErrorCountPanel, &OkCancelDialogPanel, &MessageBoxPanel,
                                       &SettingsPanel}) {
        if (!*panel || !(*panel)->ActiveSelf()) continue;
        const host::Node* box = (*panel)->Find("Box");
        const auto* rt = box != nullptr ? box->Get<host::RectTransform>() : nullptr;
        if (rt != nullptr) boxes.push_back({box->localPosition.x, box->localPosition.y, rt->sizeDelta.x, rt->sizeDelta.y});
    }
    return boxes;
}

std::vector<float> PlayerController::LayoutKey() const
{
    // What the canvas elements' screen rectangles follow: the screen, its safe area, the canvas scale and
    // where the elements and their groups stand (the safe-area component moves them). Cheap to read each
    // frame, unlike the rectangles themselves.
    const host::Scene& scene = GetScene();
    const host::Rect& safe = scene.device.safeArea;
    std::vector<float> key = {float(scene.device.width), float(scene.device.height), safe.x, safe.y, safe.width,
                              safe.height};
    const host::Node* canvas = puzzleCanvas.Get();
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

void PlayerController::FitViewToLayout()
{
    FollowScreenChanges();
    const host::Scene& scene = GetScene();
    std::vector<float> key = LayoutKey();
    const std::vector<host::Rect> boxes = ShownMenuBoxes();
    for (const host::Rect& b : boxes) key.insert(key.end(), {b.x, b.y, b.width, b.height});
    // The step panel is sized to the turned face, and the face's size follows the panel on a square screen.
    for (const host::NodeRef* panel : {&StepPanel, &StepPanel_LS}) {
        const auto* rt = *panel && (*panel)->ActiveSelf() ? (*panel)->Get<host::RectTransform>() : nullptr;
        if (rt != nullptr) key.insert(key.end(), {rt->sizeDelta.x, rt->sizeDelta.y});
    }
    if (key == fittedLayoutKey) return;
    fittedLayoutKey = std::move(key);
    const std::vector<host::Rect> keepClear = CanvasElementRects();
    // The screen and the shown menu boxes complete what the fit depends on.
    std::vector<host::Rect> layout = keepClear;
    layout.push_back({0, 0, float(scene.device.width), float(scene.device.height)});
    layout.insert(layout.end(), boxes.begin(), boxes.end());
    for (const host::NodeRef* panel : {&StepPanel, &StepPanel_LS})
        if (*panel && (*panel)->ActiveInHierarchy()) layout.push_back(host::ScreenRectOf(**panel));
    if (layout == fittedLayout) return;
    fittedLayout = std::move(layout);
    RequestFrames(3);
    FitCameraClearOf(keepClear);
    RememberFittedView();
    FitMenusClearOf(keepClear, boxes);
}

void PlayerController::FitCameraClearOf(const std::vector<host::Rect>& keepClear)
{
    host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    if (camera == nullptr || sceneFieldOfView <= 0.0f) return;
    const host::Scene& scene = GetScene();
    const host::Vec2 screen(float(scene.device.width), float(scene.device.height));
    const float wide = screen_fit::VerticalFovShowingAcross(sceneFieldOfView, camera->aspect, TargetHorizontalFOV);
    // The cube sits on the view axis; whatever its orientation it stays inside the ball through its
    // farthest tile corner, which the camera sees under asin(radius / distance).
    const float distance = puzzleCube ? glm::length(MainCamera->WorldPosition() - puzzleCube->WorldPosition()) : 0.0f;
    const float radius = CubeRadius();
    if (radius <= 0.0f || distance <= radius) {
        camera->fieldOfView = wide;
        fieldOfViewClearOfCanvas = wide;
        return;
    }
    const float ball = glm::degrees(std::asin(radius / distance));
    camera->fieldOfView = screen_fit::VerticalFovClearOf(wide, screen, ball, keepClear, kClearancePixels);
    fieldOfViewClearOfCanvas = camera->fieldOfView;
    // An explained step's panel needs the turned face clear of it (player_controller_steps.cpp).
    camera->fieldOfView = std::max(camera->fieldOfView, StepPanelFieldOfView());
}

void PlayerController::FitMenusClearOf(const std::vector<host::Rect>& keepClear, const std::vector<host::Rect>& boxes)
{
    const host::Node* menu = MainMenuPanel.Get();
    host::Canvas* canvas = menu != nullptr ? host::CanvasOf(*menu) : nullptr;
    if (canvas == nullptr) return;
    host::Scene& scene = GetScene();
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
