// qv_panel.cpp: a panel's construction, showing, hiding and click delivery.
#include "panel_ui/qv_panel.h"

namespace Quorvane::UI {

QVPanel::QVPanel(host::NodeRef panelNode, std::string name)
    : scenePanel(std::move(panelNode)), panelName(std::move(name))
{
    // The node is read through scenePanel because panelNode was moved from just above. With a null
    // reference panelID keeps its initial 0.
    if (scenePanel) panelID = scenePanel->InstanceId();
}

void QVPanel::ShowPanel(QVDynamicArgs args)
{
    host::Node* node = scenePanel.Get();
    if (node == nullptr) return;
    node->SetActive(true);
    // Arguments and flag are set before the event is raised, so a SHOWING handler that reads this
    // panel finds its new state.
    dynamicArgs = std::move(args);
    isActive = true;
    if (OnPanelStateChanged.HasHandlers()) {
        QVPanelStateChangeEventArgs e;
        e.qvPanel = this;
        e.panelState = QVPanelStateChangeEventArgs::PANELSTATE_SHOWING;
        OnPanelStateChanged.Raise(this, e);
    }
}

void QVPanel::HidePanel()
{
    isActive = false;
    host::Node* node = scenePanel.Get();
    if (node == nullptr) return;
    node->SetActive(false);
    if (OnPanelStateChanged.HasHandlers()) {
        QVPanelStateChangeEventArgs e;
        e.qvPanel = this;
        e.panelState = QVPanelStateChangeEventArgs::PANELSTATE_HIDING;
        OnPanelStateChanged.Raise(this, e);
    }
}

void QVPanel::ObjectClicked(const std::vector<std::string>& stringArgList)
{
    if (!isActive || !OnObjectInWindowClicked.HasHandlers()) return;
    // The record holds its own copy of dynamicArgs: a handler that shows the panel again with
    // other arguments does not change what the remaining handlers of this click read.
    QVButtonSelectEventArgs e(stringArgList, dynamicArgs);
    OnObjectInWindowClicked.Raise(this, e);
}

}  // namespace Quorvane::UI
