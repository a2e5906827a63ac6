// game_features.h: the buttons of the scene and the key table that call a feature rather than the
// controller; they stay click targets of PlayerController, which the scene data names.
#pragma once

#include "host/registry.h"

void RegisterFeatureButtons(host::ComponentType& playerController);
