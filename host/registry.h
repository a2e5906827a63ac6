// registry.h: component types known to the scene data: how to add one, its settings, its click targets.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/node.h"
#include "host/render_components.h"

namespace host {

// A component type lists its settings through this; the scene loader implements it.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vec2& value) = 0;
    virtual void Field(const char* name, Vec3& value) = 0;
    virtual void Field(const char* name, Vec4& value) = 0;
    virtual void Field(const char* name, NodeRef& value) = 0;
    virtual void Field(const char* name, MaterialRef& value) = 0;
    virtual void Field(const char* name, std::vector<NodeRef>& value) = 0;
    virtual void Field(const char* name, std::vector<MaterialRef>& value) = 0;
    virtual void Field(const char* name, std::vector<std::string>& value) = 0;
    // An enumeration written as one of `names`, stored as its index.
    virtual void Choice(const char* name, int& value, std::initializer_list<const char*> names) = 0;

    template <class E>
    void Enum(const char* name, E& value, std::initializer_list<const char*> names)
    {
        int v = int(value);
        Choice(name, v, names);
        value = E(v);
    }
};

struct ComponentType {
    std::string name;
    std::function<Component&(Node&)> add;
    std::function<Component*(const Node&)> get;
    std::function<void(Component&, FieldVisitor&)> describe;
    // Operations that a button of the scene data may call with its fixed string argument.
    std::map<std::string, std::function<void(Component&, const std::string&)>> methods;

    template <class T, class F>
    ComponentType& Method(const std::string& method, F call)
    {
        methods[method] = [call](Component& c, const std::string& arg) { call(static_cast<T&>(c), arg); };
        return *this;
    }
};

class ComponentRegistry {
public:
    template <class T, class Describe>
    ComponentType& Add(const std::string& name, Describe describe)
    {
        ComponentType& type = types_[name];
        type.name = name;
        type.add = [](Node& node) -> Component& { return node.Add<T>(); };
        type.get = [](const Node& node) -> Component* { return node.Get<T>(); };
        type.describe = [describe](Component& c, FieldVisitor& f) { describe(static_cast<T&>(c), f); };
        return type;
    }
    template <class T>
    ComponentType& Add(const std::string& name)
    {
        return Add<T>(name, [](T&, FieldVisitor&) {});
    }
    const ComponentType* Find(const std::string& name) const
    {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ComponentType> types_;
};

// The host's own component types: renderers, texts, colliders, cameras and canvas elements.
void RegisterHostComponents(ComponentRegistry& registry);

}  // namespace host
