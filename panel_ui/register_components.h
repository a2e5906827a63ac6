// register_components.h: the panel library's component types, as the scene data names them.
#pragma once

#include "host/registry.h"

void RegisterPanelUiComponents(host::ComponentRegistry& registry);
