// qv_panel_manager.cpp: registration, lookup, showing and hiding with the modal rule, the message box.
#include "panel_ui/qv_panel_manager.h"

#include <stdexcept>

namespace Quorvane::UI {
namespace {

// Keeps a missing argument apart from an empty one: std::nullopt stays std::nullopt, while ""
// becomes a list with one empty entry.
QVDynamicArgs OneArgument(const std::optional<std::string>& dynamicArg)
{
    if (!dynamicArg) return std::nullopt;
    return std::vector<std::string>{*dynamicArg};
}

}  // namespace

QVPanel* QVPanelManager::CreateAndAddPanel(const host::NodeRef& panelNode, const std::string& panelName,
                                           const std::string& modifiableTextTag,
                                           QVPanel::ObjectClickedEvent::Handler onObjectInWindowClicked,
                                           QVPanel::StateChangedEvent::Handler onPanelStateChanged)
{
    auto panel = std::make_unique<QVPanel>(panelNode, panelName);
    panel->OnObjectInWindowClicked.Subscribe(std::move(onObjectInWindowClicked));
    // Subscribing comes before AddPanel, so with a live node the state handler already receives
    // HIDING during registration, before the caller has the returned pointer.
    panel->OnPanelStateChanged.Subscribe(std::move(onPanelStateChanged));
    panel->SetModifiableTextTag(modifiableTextTag);
    QVPanel* added = AddPanel(std::move(panel));
    HidePanel(added);
    return added;
}

QVPanel* QVPanelManager::AddPanel(std::unique_ptr<QVPanel> qvPanel)
{
    if (!qvPanel) return nullptr;
    // The panel joins the list before it is hidden, so a HIDING handler can already find it by its
    // node. When the vector grows it moves the unique_ptrs, not the panels, which keeps earlier
    // pointers valid.
    panels.push_back(std::move(qvPanel));
    QVPanel* added = panels.back().get();
    added->HidePanel();
    return added;
}

void QVPanelManager::SetAsMessageBoxPanel(const host::NodeRef& panelNode)
{
    // An unregistered node leaves the previous message box in place.
    if (QVPanel* panel = FindQVPanel(panelNode)) SetAsMessageBoxPanel(panel);
}

void QVPanelManager::SetAsMessageBoxPanel(QVPanel* qvPanel)
{
    for (const auto& p : panels) {
        if (qvPanel != nullptr && p.get() == qvPanel) {
            messageBoxPanel = qvPanel;
            return;
        }
    }
}

QVPanel* QVPanelManager::FindQVPanel(const host::NodeRef& panelNode) const
{
    for (const auto& p : panels) {
        // With two panels on one node the earlier registration wins; the later one is reachable
        // only through its pointer.
        if (p->scenePanel == panelNode) return p.get();
    }
    return nullptr;
}

void QVPanelManager::ShowPanel(const host::NodeRef& panelNode, const std::optional<std::string>& dynamicArg)
{
    ShowPanel(FindQVPanel(panelNode), true, OneArgument(dynamicArg));
}

void QVPanelManager::ShowPanel(QVPanel* qvPanel, const std::optional<std::string>& dynamicArg)
{
    ShowPanel(qvPanel, true, OneArgument(dynamicArg));
}

void QVPanelManager::ShowPanel(const host::NodeRef& panelNode, bool isModal, QVDynamicArgs dynamicArgs)
{
    ShowPanel(FindQVPanel(panelNode), isModal, std::move(dynamicArgs));
}

void QVPanelManager::ShowPanel(QVPanel* qvPanel, bool isModal, QVDynamicArgs dynamicArgs)
{
    if (qvPanel == nullptr) return;
    // SHOWING handlers run inside this call, before the modal fields below are updated, so they
    // still see the previous modal state.
    qvPanel->ShowPanel(std::move(dynamicArgs));
    // The modal state follows the request even when the panel's node is gone.
    isPanelModal = isModal;
    if (isModal) {
        // Cancels an end left pending by an earlier hide. If modal panel A is hidden and modal
        // panel B shown before the next dispatch, that dispatch would otherwise end B's modal
        // state.
        toggleModalFalseNextFrame = false;
        modalPanel = qvPanel;
    }
}

void QVPanelManager::HidePanel(QVPanel* qvPanel)
{
    if (qvPanel == nullptr) return;
    qvPanel->HidePanel();
    // Hiding any other panel leaves the modal state alone. For the modal one, modalPanel is
    // cleared at once while isPanelModal stays true until InputDispatch consumes the flag.
    if (qvPanel == modalPanel) {
        modalPanel = nullptr;
        toggleModalFalseNextFrame = true;
    }
}

void QVPanelManager::HidePanel(const host::NodeRef& panelNode)
{
    HidePanel(FindQVPanel(panelNode));
}

bool QVPanelManager::ReachesPress(const host::Node& element) const
{
    bool anyShown = false;
    for (const auto& panel : panels) {
        const host::Node* node = panel->scenePanel.Get();
        // isActive alone is not enough: it stays true when the node is destroyed or a parent is
        // deactivated, and a panel counted as shown in that state would block presses while
        // nothing of it is on screen.
        if (!panel->isActive || node == nullptr || !node->ActiveInHierarchy()) continue;
        anyShown = true;
        // The climb starts at the element itself, so the panel's own node passes too. A label
        // inside a button inside the panel matches after two steps up.
        for (const host::Node* n = &element; n != nullptr; n = n->Parent()) {
            if (n == node) return true;
        }
    }
    // Reached only when no shown panel contains the element; with two panels shown, an element of
    // either one has already passed.
    return !anyShown;
}

host::Vec3 QVPanelManager::GetLocalPositionForObjectInPanel(const host::NodeRef& panelNode,
                                                            const std::string& objectName) const
{
    QVPanel* panel = FindQVPanel(panelNode);
    return panel == nullptr ? host::Vec3(0.0f) : panel->GetPanelObjectLocalPosition(objectName);
}

void QVPanelManager::SetLocalPositionForObjecxtInPanel(const host::NodeRef& panelNode, const std::string& objectName,
                                                       host::Vec3 localPosition)
{
    if (QVPanel* panel = FindQVPanel(panelNode)) panel->SetPanelObjectLocalPosition(objectName, localPosition);
}

void QVPanelManager::SetActiveObjectInPanel(const host::NodeRef& panelNode, const std::string& objectName,
                                            bool isActive)
{
    SetActiveObjectInPanel(FindQVPanel(panelNode), objectName, isActive);
}

void QVPanelManager::SetActiveObjectInPanel(QVPanel* qvPanel, const std::string& objectName, bool isActive)
{
    if (qvPanel != nullptr) qvPanel->SetActiveObjectInPanel(objectName, isActive);
}

void QVPanelManager::ShowMessageBox(const std::string& message, const std::string& dynamicArg)
{
    if (messageBoxPanel == nullptr) throw std::runtime_error("Message Box Panel has not been set.");
    if (messageBoxPanel->ModifiableTextTag().empty()) {
        throw std::runtime_error("Modifiable Text Tag not specified for message box!");
    }
    // The text is written before the show, so the message is in place when SHOWING handlers run.
    messageBoxPanel->ChangeModifiablePanelText(message);
    ShowPanel(messageBoxPanel, dynamicArg);
}

void QVPanelManager::ShowMessageBox(const std::string& message)
{
    ShowMessageBox(message, std::string());
}

}  // namespace Quorvane::UI
