// button_press.cpp: a button's press point, checked against the real hit test.
#include "host/loop/button_press.h"

#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace host {
namespace {

// Expects an up-to-date layout, which both callers see to first. The node and point are filled in
// even when the outcome is Covered.
ButtonSearch Check(Scene& scene, const Node& node, const Rect& rect)
{
    ButtonSearch found;
    found.node = const_cast<Node*>(&node);
    found.point = rect.Centre();
    found.outcome = ButtonAt(scene, found.point) == &node ? ButtonSearch::Outcome::Pressable : ButtonSearch::Outcome::Covered;
    return found;
}

// Leaves interactable out, because FindButtonNamed accepts a disabled button; FindButtonFor tests
// it separately.
bool Shown(const Node& node)
{
    return node.Get<UIButton>() != nullptr && node.ActiveInHierarchy();
}

}  // namespace

ButtonSearch FindButtonNamed(Scene& scene, const std::string& name)
{
    Node* node = scene.FindActive(name);
    if (node == nullptr || !Shown(*node)) return {};
    UpdateScreenDependents(scene);
    return Check(scene, *node, ScreenRectOf(*node));
}

ButtonSearch FindButtonFor(Scene& scene, const std::string& target)
{
    UpdateScreenDependents(scene);
    ButtonSearch best;
    ForEachUiElement(scene, [&](const Node& node, const Rect& rect) {
        // The search goes on past covered matches and keeps the first pressable one. If every
        // match is covered, the last one checked is returned; with no match the outcome stays
        // Missing.
        if (best.Pressable() || !Shown(node)) return;
        const auto* button = node.Get<UIButton>();
        if (!button->interactable || button->targetComponent != target) return;
        best = Check(scene, node, rect);
    });
    return best;
}

}  // namespace host
