// qv_panel_manager_controller.h: the scene component that owns the panel manager, drives its pointer
// dispatch every frame and receives the panels' button clicks.
#pragma once

#include <string>

#include "host/component.h"
#include "panel_ui/qv_panel_manager.h"

namespace Quorvane::UI {

class QVPanelManagerController : public host::Unique<QVPanelManagerController> {
public:
    // Exists from construction, so other components can take it in their own start-up.
    QVPanelManager panelManager;

    // Makes the shown panels hold every press of the scene's canvases (QVPanelManager::ReachesPress).
    void OnCreate() override;
    void OnFrame() override;
    // The click target of the panels' buttons, bound in the scene data with a fixed click string.
    void OnObjectClicked(const std::string& args);
};

}  // namespace Quorvane::UI
