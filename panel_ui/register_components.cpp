// register_components.cpp: the panel manager's component and its click target.
#include "panel_ui/register_components.h"

void RegisterPanelUiComponents(host::ComponentRegistry& /*registry*/)
{
    // QVPanelManagerController and its OnObjectClicked binding are registered here once they exist.
}
