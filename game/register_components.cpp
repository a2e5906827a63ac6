// register_components.cpp: gathers the component types of all game layers.
#include "game/register_components.h"

#include "cube_view/register_components.h"
#include "display/register_components.h"
#include "panel_ui/register_components.h"

void RegisterGameComponents(host::ComponentRegistry& registry)
{
    RegisterDisplayComponents(registry);
    RegisterCubeViewComponents(registry);
    RegisterPanelUiComponents(registry);
}
