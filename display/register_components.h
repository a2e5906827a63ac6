// register_components.h: the display services' component types, as the scene data names them.
#pragma once

#include "host/registry.h"

void RegisterDisplayComponents(host::ComponentRegistry& registry);
