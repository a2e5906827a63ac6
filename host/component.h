// component.h: components attached to nodes; behaviours are the ones the lifecycle driver calls.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace host {

class Node;
class PictureDigest;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    bool HasNode() const { return node_ != nullptr; }
    // A copy for template instantiation; the copy is attached to the new node by the caller.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Adds every setting of this component that the renderer reads (see host/picture_digest.h); a
    // component that is not drawn adds nothing.
    virtual void AddToPictureDigest(PictureDigest& /*digest*/) const {}

private:
    friend class Node;
    Node* node_ = nullptr;
};

// Components with lifecycle hooks. The scene calls them in the order the behaviours were created.
class Behaviour : public Component {
public:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnPauseChanged(bool /*paused*/) {}

    // False once the node is destroyed; the scene then drops the behaviour from its lists.
    bool IsAlive() const;

private:
    friend class Scene;
    bool started_ = false;
    bool created_ = false;
};

// Gives a component type its Clone from its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// For behaviours that own state which must not be duplicated (the game never copies them).
template <class Derived, class Base = Behaviour>
class Unique : public Base {
public:
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace host

#include <stdexcept>
#include <typeinfo>

namespace host {
template <class Derived, class Base>
std::unique_ptr<Component> Unique<Derived, Base>::Clone() const
{
    throw std::logic_error(std::string("a ") + typeid(Derived).name() + " cannot be copied into a template instance");
}
}  // namespace host
