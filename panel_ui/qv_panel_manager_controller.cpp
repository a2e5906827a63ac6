// qv_panel_manager_controller.cpp: frame and click hooks of the panel manager's component.
#include "panel_ui/qv_panel_manager_controller.h"

#include "host/scene.h"
#include "host/ui_layout.h"

namespace Quorvane::UI {

void QVPanelManagerController::OnCreate()
{
    // The reference reads null once this node is destroyed; the rule then goes with it.
    const host::NodeRef self = GetNode().Ref();
    GetScene().pressReaches = [this, self](const host::Node& element) {
        return !self || panelManager.ReachesPress(element);
    };
}

void QVPanelManagerController::OnFrame()
{
    host::Scene& scene = GetScene();
    // Presses on the canvases' buttons and panels are theirs, not the cube's.
    panelManager.InputDispatch(scene.input, scene.clock,
                               [&scene](host::Vec2 p) { return host::PressTargetAt(scene, p) != nullptr; });
}

void QVPanelManagerController::OnObjectClicked(const std::string& args)
{
    panelManager.ClickEventDispatcher(args);
}

}  // namespace Quorvane::UI
