// node.h: scene nodes (name, activity, hierarchy, transform, components) and safe references to them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/math.h"

namespace host {

class Component;
class Node;
class Scene;

// A reference to a node that never dangles: once the node is destroyed the reference reads as null
// and compares equal to a null reference, like the host's object equality requires.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    explicit NodeRef(const std::shared_ptr<Node>& node);

    Node* Get() const;
    Node* operator->() const { return Get(); }
    Node& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const NodeRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::weak_ptr<Node> weak_;
    Node* raw_ = nullptr;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& GetScene() const { return *scene_; }
    NodeRef Ref() { return NodeRef(shared_from_this()); }
    int InstanceId() const { return instanceId_; }
    bool IsDestroyed() const { return destroyed_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }

    // Own flag, and the flag combined with every ancestor's.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    Node* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }

    // A direct child by name, or a path of child names "a/b"; inactive children are found too.
    Node* Find(std::string_view path) const;
    // The first node of that name anywhere below this one, depth first; destroyed nodes are skipped.
    Node* FindDescendant(std::string_view name) const;

    // Local transform.
    Vec3 localPosition{0.0f};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1.0f};

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 WorldPosition() const;
    Quat WorldRotation() const;
    void SetWorldPosition(Vec3 position);
    void SetWorldRotation(Quat rotation);
    // Applies the node's world rotation and scale to a direction, not its translation.
    Vec3 TransformVector(Vec3 v) const;
    // Turns the node about a world axis through a world point by `degrees`.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // Components, found by type; Add creates and attaches one.
    template <class T, class... Args>
    T& Add(Args&&... args);
    template <class T>
    T* Get() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component& Attach(std::unique_ptr<Component> component);

private:
    friend class Scene;
    Scene* scene_;
    std::string name_;
    std::string layer_ = "Default";
    int instanceId_;
    bool active_ = true;
    bool destroyed_ = false;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace host

#include "host/component.h"

namespace host {

template <class T, class... Args>
T& Node::Add(Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* Node::Get() const
{
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

}  // namespace host
