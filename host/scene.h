// scene.h: the scene graph and its lifecycle driver: hooks, fixed steps, routines, clocks and input.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/device.h"
#include "host/input.h"
#include "host/node.h"
#include "host/render_components.h"
#include "host/routine.h"

namespace host {

struct Canvas;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that game code searches when it has no reference (the one created last).
    static Scene* Loaded();

    // Nodes.
    NodeRef Create(std::string name, Node* parent = nullptr);
    // A deep copy of `source` (children and components) placed at a world position and rotation.
    NodeRef Instantiate(const Node& source, Vec3 position, Quat rotation, Node* parent);
    NodeRef Instantiate(const Node& source, Node* parent);
    // A node outside the scene tree, to be copied by Instantiate (never drawn, searched or ray cast).
    NodeRef CreateTemplate(std::string name);
    // Destroys the node and its subtree at once: every reference reads null from now on.
    void Destroy(const NodeRef& node);
    const std::vector<std::shared_ptr<Node>>& Roots() const { return roots_; }
    const std::vector<std::shared_ptr<Node>>& Templates() const { return templates_; }
    // Whole-scene search by name; active nodes only.
    Node* FindActive(std::string_view name) const;
    template <class T>
    T* FindComponent() const;

    // Called by Node when a component is attached.
    void OnAttached(Component& component);
    // The canvases and cameras of the scene and its templates, whose scale factor and aspect follow the
    // screen size: gathered as they are attached, so that keeping them in step walks no tree.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }

    // Lifecycle: runs one iteration of the loop after the clock was advanced by `seconds`.
    // Returns true when this iteration should be rendered (the render-frame interval).
    bool Tick(float seconds);
    // Calls OnCreate for every behaviour created so far (scene data finishes loading first).
    void Awake();
    void SetPaused(bool paused);
    void StartRoutine(Behaviour& owner, RoutineStep step);
    // Frees destroyed nodes; Tick does it at the end of every iteration.
    void ReleaseDestroyed();

    Clock clock;
    InputState input;
    Device device;
    NodeRef mainCamera;
    std::map<std::string, MaterialRef> materials;  // the scene data's materials by name
    // The canvas button under the current press, for the press-release rule of clicks.
    NodeRef pressedButton;
    // Whether a press may reach a canvas element at all; unset, every element may. A UI library with modal
    // panels sets it, so that a modal panel holds every press wherever its rectangle lies.
    std::function<bool(const Node&)> pressReaches;

private:
    struct Routine {
        Behaviour* owner;
        RoutineStep step;
        float resumeAt;
        bool realtime;
        bool done = false;
    };
    using RoutinePtr = std::unique_ptr<Routine>;
    template <class Hook>
    void ForEachActive(Hook hook);
    void RunStarts();
    void RunRoutines();
    void RunRoutineStep(Routine& r);
    void CompactBehaviours();
    void MarkDestroyed(Node& node);
    std::shared_ptr<Node> CloneTree(const Node& source, Node* parent);
    NodeRef InstantiateWith(const Node& source, Node* parent, const std::function<void(Node&)>& place);

    friend class Node;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<std::shared_ptr<Node>> templates_;
    std::vector<std::shared_ptr<Node>> graveyard_;
    std::vector<Behaviour*>* pendingCreate_ = nullptr;
    double time_ = 0, fixedTime_ = 0, unscaled_ = 0;
    bool behavioursDirty_ = false;
    std::vector<Behaviour*> behaviours_;
    std::vector<RoutinePtr> routines_;
    std::vector<Canvas*> canvases_;
    std::vector<Camera*> cameras_;
    bool awake_ = false;
};

template <class T>
T* Scene::FindComponent() const
{
    std::vector<const Node*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (n->IsDestroyed()) continue;
        if (T* c = n->Get<T>()) return c;
        const auto& kids = n->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

}  // namespace host
