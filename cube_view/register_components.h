// register_components.h: the cube view's component types, as the scene data names them.
#pragma once

#include "host/registry.h"

void RegisterCubeViewComponents(host::ComponentRegistry& registry);
