// node.cpp: node hierarchy, transforms and child lookup.
#include "host/node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/scene.h"

namespace host {
namespace {
// Implements the node tree. World transforms are computed on demand by walking up the parent
// links, so nothing is cached and a changed local field shows in the next query. The world setters
// go the other way, through the parent's inverse, and write only local fields. Ids come from this
// unsynchronised counter, so nodes must be created on one thread.
int nextInstanceId = 1;
}

NodeRef::NodeRef(const std::shared_ptr<Node>& node) : weak_(node), raw_(node.get()) {}

Node* NodeRef::Get() const
{
    // The weak pointer is tested before raw_ is dereferenced; the flag then covers a destroyed
    // node whose memory is still held.
    if (raw_ == nullptr || weak_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), instanceId_(nextInstanceId++) {}

Node::~Node() = default;

Scene& Component::GetScene() const { return node_->GetScene(); }

bool Behaviour::IsAlive() const { return HasNode() && !GetNode().IsDestroyed(); }

bool Node::ActiveInHierarchy() const
{
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->active_) return false;
    }
    return !destroyed_;
}

Node* Node::Find(std::string_view path) const
{
    const Node* current = this;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* found = nullptr;
        for (const auto& child : current->children_) {
            // The first match is final: for "a/b", a second child "a" is not tried when the first
            // has no "b".
            if (!child->destroyed_ && child->name_ == part) {
                found = child.get();
                break;
            }
        }
        if (found == nullptr) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(found);
        current = found;
        path = path.substr(slash + 1);
    }
}

Node* Node::FindDescendant(std::string_view name) const
{
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Mat4 Node::LocalMatrix() const
{
    Mat4 m = glm::translate(Mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Mat4 Node::WorldMatrix() const
{
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::WorldPosition() const
{
    // The node's own rotation and scale cannot move its origin, so the parent's matrix suffices.
    return parent_ ? Vec3(parent_->WorldMatrix() * Vec4(localPosition, 1.0f)) : localPosition;
}

Quat Node::WorldRotation() const
{
    return parent_ ? parent_->WorldRotation() * localRotation : localRotation;
}

void Node::SetWorldPosition(Vec3 position)
{
    // Needs an invertible parent matrix, so no ancestor may have a zero scale.
    localPosition = parent_ ? Vec3(glm::inverse(parent_->WorldMatrix()) * Vec4(position, 1.0f)) : position;
}

void Node::SetWorldRotation(Quat rotation)
{
    localRotation = parent_ ? glm::inverse(parent_->WorldRotation()) * rotation : rotation;
}

Vec3 Node::TransformVector(Vec3 v) const { return Vec3(WorldMatrix() * Vec4(v, 0.0f)); }

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees)
{
    const Quat q = AxisAngle(axis, degrees);
    const Vec3 position = WorldPosition();
    const Quat rotation = WorldRotation();
    // With point (1,0,0), position (2,0,0) and 90 degrees about +z, the offset (1,0,0) becomes
    // (0,1,0), giving (1,1,0).
    SetWorldPosition(point + q * (position - point));
    // Normalising stops rounding errors from building up over repeated turns.
    SetWorldRotation(glm::normalize(q * rotation));
}

Component& Node::Attach(std::unique_ptr<Component> component)
{
    component->node_ = this;
    // Taken before the move empties the pointer; it stays valid when the vector grows, since only
    // the pointers move.
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->OnAttached(ref);
    return ref;
}

}  // namespace host
