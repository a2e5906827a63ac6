// scene_loader.h: builds a scene from its JSON data: materials, templates, nodes, components, bindings.
#pragma once

#include <string>

#include "host/registry.h"

namespace host {

class Scene;

struct SceneLoadResult {
    bool ok = false;
    std::string error;  // what is wrong with the data, for the log and the player's message
};

// Adds the data's materials, templates and nodes to `scene`. References between nodes are written as
// paths from a root ("Canvas/MainMenuPanel") or from a template ("@Tile0").
SceneLoadResult LoadScene(Scene& scene, const std::string& json, const ComponentRegistry& registry);

}  // namespace host
