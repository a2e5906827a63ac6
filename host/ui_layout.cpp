// ui_layout.cpp: anchor layout and hit testing of canvas elements.
#include "host/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace host {

void UpdateScreenDependents(Scene& scene)
{
    // At least 1 pixel each way, so that the logarithms and the aspect division below stay finite
    // when the device reports a size of 0.
    const float w = float(std::max(1, scene.device.width));
    const float h = float(std::max(1, scene.device.height));
    for (Canvas* canvas : scene.Canvases()) {
        if (canvas->GetNode().IsDestroyed()) continue;
        // The two fits are blended as powers of two, so twice too wide and half too low cancel
        // out. With a 1080x1920 reference, a 2160x1920 screen and a match of 0.5, lw is 1 and lh
        // is 0, giving a scale of about 1.41.
        const float lw = std::log2(w / canvas->referenceResolution.x);
        const float lh = std::log2(h / canvas->referenceResolution.y);
        float scale = std::exp2(lw + (lh - lw) * canvas->matchWidthOrHeight);
        // The limits come after the blend and can only lower the scale: 1200 minimum units across
        // 1080 pixels cap it at 0.9.
        if (canvas->minimumUnits.x > 0.0f) scale = std::min(scale, w / canvas->minimumUnits.x);
        if (canvas->minimumUnits.y > 0.0f) scale = std::min(scale, h / canvas->minimumUnits.y);
        if (canvas->maxScaleFactor > 0.0f) scale = std::min(scale, canvas->maxScaleFactor);
        canvas->scaleFactor = scale;
    }
    for (Camera* camera : scene.Cameras()) {
        if (!camera->GetNode().IsDestroyed()) camera->aspect = w / h;
    }
}

Canvas* CanvasOf(const Node& node)
{
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (auto* canvas = n->Get<Canvas>()) return canvas;
    }
    return nullptr;
}

namespace {

Rect CanvasRect(const Node& canvasNode)
{
    // A canvas fills the screen whatever its node's position or layout rectangle says.
    const Scene& scene = canvasNode.GetScene();
    (void)canvasNode;
    return {0, 0, float(scene.device.width), float(scene.device.height)};
}

// Lays a child out inside its parent's rectangle; every length of the child is in canvas units.
Rect ChildRect(const Node& node, const Rect& parent, float scale)
{
    const auto* rt = node.Get<RectTransform>();
    const Vec2 offset = Vec2(node.localPosition) * scale;
    if (rt == nullptr) return {parent.x + offset.x, parent.y + offset.y, parent.width, parent.height};
    const Vec2 lo{parent.x + rt->anchorMin.x * parent.width, parent.y + rt->anchorMin.y * parent.height};
    const Vec2 hi{parent.x + rt->anchorMax.x * parent.width, parent.y + rt->anchorMax.y * parent.height};
    // Across a 1000-pixel parent at x 0, with anchors 0 to 1, sizeDelta -100 and scale 2, the
    // width is 800. A maxSize of 300 cuts it to 600, and a centred pivot at 500 puts the left edge
    // at 200.
    Vec2 size = hi - lo + rt->sizeDelta * scale;
    if (rt->maxSize.x > 0.0f) size.x = std::min(size.x, rt->maxSize.x * scale);
    if (rt->maxSize.y > 0.0f) size.y = std::min(size.y, rt->maxSize.y * scale);
    // Applied after the cap, so a scaled node may exceed maxSize. Children feel it only through
    // this rectangle, as their own lengths use `scale` alone.
    size *= Vec2(node.localScale);
    const Vec2 pivotPoint = lo + (hi - lo) * rt->pivot + offset;
    return {pivotPoint.x - rt->pivot.x * size.x, pivotPoint.y - rt->pivot.y * size.y, size.x, size.y};
}

void Visit(const Node& node, const Rect& parentRect, float scale,
           const std::function<void(const Node&, const Rect&)>& visit)
{
    // Returning here drops the whole subtree, so children of an inactive node are neither drawn
    // nor pressed.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    const Rect rect = node.Get<Canvas>() ? CanvasRect(node) : ChildRect(node, parentRect, scale);
    visit(node, rect);
    for (const auto& child : node.Children()) Visit(*child, rect, scale, visit);
}

}  // namespace

Rect ScreenRectOf(const Node& node)
{
    std::vector<const Node*> chain;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) chain.push_back(n);
    const Canvas* canvas = CanvasOf(node);
    const float scale = canvas ? canvas->scaleFactor : 1.0f;
    Rect rect{0, 0, float(node.GetScene().device.width), float(node.GetScene().device.height)};
    // Root first, since each rectangle needs its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        rect = (*it)->Get<Canvas>() ? CanvasRect(**it) : ChildRect(**it, rect, scale);
    }
    return rect;
}

void ForEachUiElement(const Scene& scene, const std::function<void(const Node&, const Rect&)>& visit)
{
    std::vector<std::pair<const Node*, const Canvas*>> canvases;
    // Only a root's canvas starts a walk; one nested lower is visited in its place in the tree,
    // and its sortOrder is not consulted.
    for (const auto& root : scene.Roots()) {
        if (auto* canvas = root->Get<Canvas>()) canvases.push_back({root.get(), canvas});
    }
    // Stable, so canvases of equal sortOrder keep the order of the roots.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.second->sortOrder < b.second->sortOrder; });
    for (const auto& [node, canvas] : canvases) {
        Visit(*node, CanvasRect(*node), canvas->scaleFactor, visit);
    }
}

Node* PressTargetAt(const Scene& scene, Vec2 point)
{
    const Node* top = nullptr;
    ForEachUiElement(scene, [&](const Node& node, const Rect& rect) {
        const auto* image = node.Get<UIImage>();
        const bool takesPresses = node.Get<UIButton>() != nullptr || (image != nullptr && image->raycastTarget);
        // The visit runs back to front, so the last match is the topmost. An unset pressReaches
        // lets every node through.
        if (takesPresses && rect.Contains(point) && (!scene.pressReaches || scene.pressReaches(node))) top = &node;
    });
    return const_cast<Node*>(top);
}

Node* ButtonAt(const Scene& scene, Vec2 point)
{
    for (const Node* n = PressTargetAt(scene, point); n != nullptr; n = n->Parent()) {
        // The nearest button decides: a disabled one ends the search, and the press does not pass
        // to a button further up.
        if (const auto* button = n->Get<UIButton>()) return button->interactable ? const_cast<Node*>(n) : nullptr;
    }
    return nullptr;
}

}  // namespace host
