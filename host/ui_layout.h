// ui_layout.h: where canvas elements lie on the screen, and which one is under a point.
#pragma once

#include <functional>
#include <vector>

#include "host/math.h"

namespace host {

class Node;
class Scene;
struct Canvas;
struct UIButton;

// Scale factors of every canvas and aspect of every camera, from the device's screen size.
void UpdateScreenDependents(Scene& scene);

// The canvas at or above a node, or null.
Canvas* CanvasOf(const Node& node);

// The node's rectangle in screen pixels (origin bottom-left). A node without a layout rectangle
// takes its parent's rectangle shifted by its local position.
Rect ScreenRectOf(const Node& node);

// Visits the active elements of every canvas in drawing order (back to front), with their rectangles.
void ForEachUiElement(const Scene& scene, const std::function<void(const Node&, const Rect&)>& visit);

// The topmost active element under `point` that takes presses (a button, or an image that blocks what
// lies under it); null when a press there reaches no canvas element and goes to the scene behind.
Node* PressTargetAt(const Scene& scene, Vec2 point);

// The button that a press at `point` reaches: the topmost element under it that takes presses,
// then the nearest button at or above that element; its node. Null when the press lands on no button.
// Elements that the scene's pressReaches refuses take no part.
Node* ButtonAt(const Scene& scene, Vec2 point);

}  // namespace host
