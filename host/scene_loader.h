// scene_loader.h: builds a scene from its JSON data: materials, templates, nodes, components, bindings.
#pragma once

#include <memory>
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

// The same load in small steps, for a host that must hand control back often (a page's main thread):
// each Step parses and builds one node or configures one component. Step is false once the load is
// over; Result then says how it went. The scene is usable only after a successful end.
class SceneLoading {
public:
    SceneLoading(Scene& scene, std::string json, ComponentRegistry registry);
    ~SceneLoading();
    SceneLoading(const SceneLoading&) = delete;
    SceneLoading& operator=(const SceneLoading&) = delete;

    // Up to `count` steps at once, for a host whose every call costs more than a step (the page's, where
    // each call from the loop goes through a JavaScript wrapper).
    bool Step(int count = 1);
    const SceneLoadResult& Result() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
