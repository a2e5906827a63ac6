// register_components.h: every component type of the game, for loading the scene data.
#pragma once

#include "host/registry.h"

// The game's, the panels', the cube's and the display services' types (the host adds its own).
void RegisterGameComponents(host::ComponentRegistry& registry);
