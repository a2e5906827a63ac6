// register_components.cpp: the panel manager's component and its click target.
#include "panel_ui/register_components.h"

#include "panel_ui/qv_panel_manager_controller.h"

void RegisterPanelUiComponents(host::ComponentRegistry& registry)
{
    using Quorvane::UI::QVPanelManagerController;
    // The two strings are the registered names of the component and its click target; renaming the
    // class or method in C++ does not change them.
    registry.Add<QVPanelManagerController>("QVPanelManagerController")
        .Method<QVPanelManagerController>("OnObjectClicked",
                                          [](QVPanelManagerController& c, const std::string& args) { c.OnObjectClicked(args); });
}
