// qv_panel_elements.cpp: a panel's child elements: activation, local positions and texts.
#include "host/scene.h"
#include "host/ui.h"
#include "panel_ui/qv_panel.h"

namespace Quorvane::UI {
namespace {

// Passes a null parent through as a null child, so lookups can be nested without checks between
// the steps: a missing sub-panel simply ends as a missing element.
host::Node* ChildOf(const host::Node* parent, const std::string& tag)
{
    return parent == nullptr ? nullptr : parent->Find(tag);
}

void SetText(host::Node* node, const std::string& text)
{
    if (node == nullptr) return;
    if (auto* label = node->Get<host::UIText>()) label->text = text;
}

// Runs `use` on the child with the panel's node active by its own flag, then restores the flag, so
// that a hidden panel can be measured and arranged without being shown.
template <class Use>
void WithPanelActive(host::Node* panel, const std::string& objectName, Use use)
{
    if (panel == nullptr) return;
    // Only the node's flag is switched here, not through ShowPanel and HidePanel, so isActive and
    // dynamicArgs stay as they were.
    const bool wasActive = panel->ActiveSelf();
    panel->SetActive(true);
    if (host::Node* child = panel->Find(objectName)) use(*child);
    // A node that was already active is left alone; deactivating it here would make a shown panel
    // vanish after a mere position query.
    if (!wasActive) panel->SetActive(false);
}

}  // namespace

void QVPanel::SetActiveObjectInPanel(const std::string& objectName, bool active)
{
    if (host::Node* child = ChildOf(scenePanel.Get(), objectName)) child->SetActive(active);
}

void QVPanel::SetActiveObjectInSubPanel(const std::string& subPanelName, const std::string& objectName, bool active)
{
    // The inner lookup finds the sub-panel under the panel's node, the outer one the element under
    // that sub-panel.
    if (host::Node* child = ChildOf(ChildOf(scenePanel.Get(), subPanelName), objectName)) child->SetActive(active);
}

void QVPanel::SetPanelObjectLocalPosition(const std::string& objectName, host::Vec3 pos)
{
    WithPanelActive(scenePanel.Get(), objectName, [&](host::Node& child) { child.localPosition = pos; });
}

host::Vec3 QVPanel::GetPanelObjectLocalPosition(const std::string& objectName)
{
    // The zero vector stays when the node or child is missing, so a caller cannot tell that case
    // from a child that really sits at zero.
    host::Vec3 pos(0.0f);
    WithPanelActive(scenePanel.Get(), objectName, [&](host::Node& child) { pos = child.localPosition; });
    return pos;
}

void QVPanel::ChangePanelText(const std::string& tagName, const std::string& panelString)
{
    SetText(ChildOf(scenePanel.Get(), tagName), panelString);
}

void QVPanel::ChangeSubPanelText(const std::string& subPanelName, const std::string& tagName,
                                 const std::string& panelString)
{
    SetText(ChildOf(ChildOf(scenePanel.Get(), subPanelName), tagName), panelString);
}

void QVPanel::ChangeModifiablePanelText(const std::string& panelString)
{
    if (!modifiableTextTag.empty()) ChangePanelText(modifiableTextTag, panelString);
}

void QVPanel::ChangePanelButtonText(const std::string& buttonTagName, const std::string& textTagName,
                                    const std::string& buttonString)
{
    const host::Scene* scene = host::Scene::Loaded();
    if (scene == nullptr) return;
    // An inactive button is not found, so its text stays as it was: the null result runs through
    // ChildOf and SetText without effect.
    SetText(ChildOf(scene->FindActive(buttonTagName), textTagName), buttonString);
}

}  // namespace Quorvane::UI
