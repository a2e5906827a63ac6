// scene_check.h: whether loaded scene data holds what the game needs before its first frame runs.
#pragma once

#include <string>

#include "host/scene.h"

namespace app {

// Scene data nests fourteen levels; text nested deeper than this is refused before it is parsed.
inline constexpr int kMaxSceneNesting = 64;

// What the scene lacks, in words for a message ("no main camera"); empty when it can be shown. Every
// scene needs a main camera and the cube; a scene with the game controller needs every node the
// controller is given, so that no part of the game starts on a missing piece.
std::string MissingGameParts(const host::Scene& scene);

}  // namespace app
