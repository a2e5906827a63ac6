// scene_loader.cpp: the JSON scene format. Two passes: create every node, then fill settings and
// references, so that data may refer to nodes defined after it.
#include "host/scene_loader.h"

#include <nlohmann/json.hpp>

#include "host/scene.h"
#include "host/ui.h"

namespace host {
namespace {

using Json = nlohmann::json;

struct LoadError {
    std::string message;
};

Vec4 ReadVec(const Json& j, int n, Vec4 fallback)
{
    if (j.is_number()) return Vec4(j.get<float>());
    if (!j.is_array() || j.size() < size_t(n)) throw LoadError{"expected an array of " + std::to_string(n) + " numbers: " + j.dump()};
    Vec4 v = fallback;
    for (int i = 0; i < n; ++i) v[i] = j[i].get<float>();
    return v;
}

class Loader {
public:
    Loader(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    void Load(const Json& data)
    {
        if (data.contains("materials")) {
            for (const auto& [name, value] : data["materials"].items()) {
                auto m = std::make_shared<host::Material>();
                m->name = name;
                m->color = ReadVec(value, 4, Vec4(1.0f));
                scene_.materials[name] = m;
            }
        }
        if (data.contains("templates")) {
            for (const Json& t : data["templates"]) {
                NodeRef node = scene_.CreateTemplate(t.at("name").get<std::string>());
                templates_[node->Name()] = node;
                Build(*node, t);
            }
        }
        if (data.contains("nodes")) {
            for (const Json& n : data["nodes"]) {
                NodeRef node = scene_.Create(n.at("name").get<std::string>());
                Build(*node, n);
            }
        }
        for (const Pending& p : pending_) Configure(p);
        if (data.contains("mainCamera")) scene_.mainCamera = Resolve(data["mainCamera"].get<std::string>());
    }

    NodeRef Resolve(const std::string& path) const
    {
        if (path.empty()) return {};
        Node* found = nullptr;
        const std::string body = path[0] == '@' ? path.substr(1) : path;
        const size_t slash = body.find('/');
        const std::string head = body.substr(0, slash);
        if (path[0] == '@') {
            auto it = templates_.find(head);
            if (it != templates_.end()) found = it->second.Get();
        } else {
            for (const auto& root : scene_.Roots()) {
                if (root->Name() == head) {
                    found = root.get();
                    break;
                }
            }
        }
        if (found != nullptr && slash != std::string::npos) found = found->Find(body.substr(slash + 1));
        if (found == nullptr) throw LoadError{"no node at \"" + path + "\""};
        return found->Ref();
    }

    MaterialRef FindMaterial(const std::string& name) const
    {
        auto it = scene_.materials.find(name);
        if (it == scene_.materials.end()) throw LoadError{"no material \"" + name + "\""};
        return it->second;
    }

    Scene& scene_;

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        Json data;
        std::string where;
    };

    void Build(Node& node, const Json& j)
    {
        node.SetActive(j.value("active", true));
        node.SetLayer(j.value("layer", std::string("Default")));
        if (j.contains("position")) node.localPosition = Vec3(ReadVec(j["position"], 3, Vec4(0.0f)));
        if (j.contains("scale")) node.localScale = Vec3(ReadVec(j["scale"], 3, Vec4(1.0f)));
        if (j.contains("rotation")) {
            // A list of [axis x, y, z, degrees] turns, applied in order.
            Quat q(1, 0, 0, 0);
            for (const Json& turn : j["rotation"]) {
                const Vec4 t = ReadVec(turn, 4, Vec4(0.0f));
                q = AxisAngle(Vec3(t), t.w) * q;
            }
            node.localRotation = q;
        }
        if (j.contains("components")) {
            for (const Json& c : j["components"]) {
                const std::string type = c.at("type").get<std::string>();
                const ComponentType* t = registry_.Find(type);
                if (t == nullptr) throw LoadError{"unknown component type \"" + type + "\" on \"" + node.Name() + "\""};
                pending_.push_back({&t->add(node), t, c, node.Name()});
            }
        }
        if (j.contains("children")) {
            for (const Json& child : j["children"]) {
                NodeRef c = scene_.Create(child.at("name").get<std::string>(), &node);
                Build(*c, child);
            }
        }
    }

    void Configure(const Pending& p);

    const ComponentRegistry& registry_;
    std::map<std::string, NodeRef> templates_;
    std::vector<Pending> pending_;
};

class JsonFields : public FieldVisitor {
public:
    JsonFields(const Json& data, const Loader& loader) : data_(data), loader_(loader) {}

    void Field(const char* name, int& v) override { Read(name, [&](const Json& j) { v = j.get<int>(); }); }
    void Field(const char* name, float& v) override { Read(name, [&](const Json& j) { v = j.get<float>(); }); }
    void Field(const char* name, bool& v) override { Read(name, [&](const Json& j) { v = j.get<bool>(); }); }
    void Field(const char* name, std::string& v) override { Read(name, [&](const Json& j) { v = j.get<std::string>(); }); }
    void Field(const char* name, Vec2& v) override { Read(name, [&](const Json& j) { v = Vec2(ReadVec(j, 2, Vec4(0))); }); }
    void Field(const char* name, Vec3& v) override { Read(name, [&](const Json& j) { v = Vec3(ReadVec(j, 3, Vec4(0))); }); }
    void Field(const char* name, Vec4& v) override { Read(name, [&](const Json& j) { v = ReadVec(j, 4, Vec4(1)); }); }
    void Field(const char* name, NodeRef& v) override
    {
        Read(name, [&](const Json& j) { v = loader_.Resolve(j.get<std::string>()); });
    }
    void Field(const char* name, MaterialRef& v) override
    {
        Read(name, [&](const Json& j) { v = loader_.FindMaterial(j.get<std::string>()); });
    }
    void Field(const char* name, std::vector<NodeRef>& v) override
    {
        Read(name, [&](const Json& j) {
            v.clear();
            for (const Json& e : j) v.push_back(loader_.Resolve(e.get<std::string>()));
        });
    }
    void Field(const char* name, std::vector<MaterialRef>& v) override
    {
        Read(name, [&](const Json& j) {
            v.clear();
            for (const Json& e : j) v.push_back(loader_.FindMaterial(e.get<std::string>()));
        });
    }
    void Field(const char* name, std::vector<std::string>& v) override
    {
        Read(name, [&](const Json& j) { v = j.get<std::vector<std::string>>(); });
    }
    void Choice(const char* name, int& v, std::initializer_list<const char*> names) override
    {
        Read(name, [&](const Json& j) {
            const std::string text = j.get<std::string>();
            int i = 0;
            for (const char* n : names) {
                if (text == n) {
                    v = i;
                    return;
                }
                ++i;
            }
            throw LoadError{"\"" + text + "\" is not a choice of " + name};
        });
    }

private:
    template <class F>
    void Read(const char* name, F assign)
    {
        auto it = data_.find(name);
        if (it == data_.end()) return;
        try {
            assign(*it);
        } catch (const nlohmann::json::exception& e) {
            throw LoadError{std::string("setting ") + name + ": " + e.what()};
        }
    }

    const Json& data_;
    const Loader& loader_;
};

void Loader::Configure(const Pending& p)
{
    try {
        JsonFields fields(p.data, *this);
        p.type->describe(*p.component, fields);
        if (p.data.contains("onClick")) {
            auto* button = dynamic_cast<UIButton*>(p.component);
            if (button == nullptr) throw LoadError{"onClick on a component that is not a UIButton"};
            const Json& b = p.data["onClick"];
            const NodeRef target = Resolve(b.at("node").get<std::string>());
            const std::string typeName = b.at("component").get<std::string>();
            const std::string method = b.at("method").get<std::string>();
            const ComponentType* type = registry_.Find(typeName);
            if (type == nullptr || type->methods.count(method) == 0) {
                throw LoadError{"no operation " + typeName + "." + method};
            }
            const auto call = type->methods.at(method);
            const auto get = type->get;
            button->targetComponent = typeName + "." + method;
            button->argument = b.value("argument", std::string());
            const std::string argument = button->argument;
            button->onClick = [target, get, call, argument] {
                if (Node* node = target.Get()) {
                    if (Component* c = get(*node)) call(*c, argument);
                }
            };
        }
    } catch (const LoadError& e) {
        throw LoadError{p.type->name + " on \"" + p.where + "\": " + e.message};
    }
}

}  // namespace

SceneLoadResult LoadScene(Scene& scene, const std::string& json, const ComponentRegistry& registry)
{
    Json data = Json::parse(json, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return {false, "the scene data is not a JSON object"};
    try {
        Loader loader(scene, registry);
        loader.Load(data);
    } catch (const LoadError& e) {
        return {false, e.message};
    } catch (const nlohmann::json::exception& e) {
        return {false, e.what()};
    }
    return {true, {}};
}

}  // namespace host
