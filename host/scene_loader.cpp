// scene_loader.cpp: the JSON scene format. Two passes: create every node, then fill settings and
// references, so that data may refer to nodes defined after it.
#include "host/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "host/scene.h"
#include "host/ui.h"

namespace host {
namespace {

using Json = nlohmann::json;

struct LoadError {
    std::string message;
};

// Numbers are checked against the range of the setting they fill: converting one that does not fit is
// undefined, not merely wrong.
float ReadFloat(const Json& j)
{
    if (!j.is_number()) throw LoadError{"expected a number: " + j.dump()};
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) throw LoadError{"number out of range: " + j.dump()};
    return float(d);
}

int ReadInt(const Json& j)
{
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::uint64_t(INT_MAX)) throw LoadError{"number out of range: " + j.dump()};
        return int(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
        const std::int64_t i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) throw LoadError{"number out of range: " + j.dump()};
        return int(i);
    }
    if (!j.is_number()) throw LoadError{"expected a whole number: " + j.dump()};
    const double d = j.get<double>();
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX)) || d != std::floor(d)) {
        throw LoadError{"expected a whole number: " + j.dump()};
    }
    return int(d);
}

Vec4 ReadVec(const Json& j, int n, Vec4 fallback)
{
    if (j.is_number()) return Vec4(ReadFloat(j));
    if (!j.is_array() || j.size() < size_t(n)) throw LoadError{"expected an array of " + std::to_string(n) + " numbers: " + j.dump()};
    Vec4 v = fallback;
    for (int i = 0; i < n; ++i) v[i] = ReadFloat(j[i]);
    return v;
}

class Loader {
public:
    Loader(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    // The document's parts: materials at once, the nodes a few at a time.
    void Begin(const std::string& text)
    {
        text_ = &text;
        const std::vector<Member> top = Members(0, text.size());
        for (const Member& m : top) {
            if (m.key == "materials") {
                const Json materials = Parse(m);
                for (const auto& [name, value] : materials.items()) {
                    auto material = std::make_shared<host::Material>();
                    material->name = name;
                    material->color = ReadVec(value, 4, Vec4(1.0f));
                    scene_.materials[name] = material;
                }
            } else if (m.key == "mainCamera") {
                mainCamera_ = Parse(m);
            } else if (m.key != "nodes" && m.key != "templates") {
                // Not read, but the data must still be JSON throughout.
                if (!Accept(m)) Malformed(m.begin);
            }
        }
        // Templates before nodes, each in data order, as a stack takes them.
        for (const char* part : {"nodes", "templates"}) {
            for (const Member& m : top) {
                if (m.key != part) continue;
                const std::vector<Span> items = Elements(m.begin, m.end);
                for (auto it = items.rbegin(); it != items.rend(); ++it) {
                    work_.push_back({*it, nullptr, std::string(part) == "templates"});
                }
            }
        }
    }

    // One node built (its components added, its children queued), or one component configured once
    // every node exists. False when nothing is left.
    bool Step()
    {
        if (!work_.empty()) {
            const Work w = work_.back();
            work_.pop_back();
            BuildOne(w);
            return true;
        }
        if (configured_ < pending_.size()) {
            Configure(pending_[configured_]);
            pending_[configured_].data = Json();  // its settings are on the component now
            ++configured_;
            return true;
        }
        if (!mainCamera_.is_null()) {
            scene_.mainCamera = Resolve(mainCamera_.get<std::string>());
            mainCamera_ = Json();
        }
        return false;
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

    struct Span {
        size_t begin, end;
    };
    struct Member {
        std::string key;
        size_t begin, end;  // the value's text
    };
    struct Work {
        Span span;
        Node* parent;
        bool isTemplate;
    };

    Json Parse(const Member& m) const { return Json::parse(text_->begin() + ptrdiff_t(m.begin), text_->begin() + ptrdiff_t(m.end)); }
    bool Accept(const Member& m) const { return Json::accept(text_->begin() + ptrdiff_t(m.begin), text_->begin() + ptrdiff_t(m.end)); }

    // The node's own settings are parsed here, its children only when their turn comes.
    void BuildOne(const Work& w)
    {
        Json j = Json::object();
        const Member* children = nullptr;
        const std::vector<Member> members = Members(w.span.begin, w.span.end);
        for (const Member& m : members) {
            if (m.key == "children") {
                // As for any member given twice, the last counts; an earlier one must still be JSON.
                if (children != nullptr && !Accept(*children)) Malformed(children->begin);
                children = &m;
            } else {
                j[m.key] = Parse(m);
            }
        }
        const std::string name = j.at("name").get<std::string>();
        NodeRef ref;
        if (w.isTemplate) {
            ref = scene_.CreateTemplate(name);
            templates_[ref->Name()] = ref;
        } else {
            ref = scene_.Create(name, w.parent);
        }
        Node& node = *ref;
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
            for (Json& c : j["components"]) {
                const std::string type = c.at("type").get<std::string>();
                const ComponentType* t = registry_.Find(type);
                if (t == nullptr) throw LoadError{"unknown component type \"" + type + "\" on \"" + node.Name() + "\""};
                pending_.push_back({&t->add(node), t, std::move(c), node.Name()});
            }
        }
        if (children != nullptr) {
            const std::vector<Span> items = Elements(children->begin, children->end);
            for (auto it = items.rbegin(); it != items.rend(); ++it) work_.push_back({*it, &node, false});
        }
    }

    // The text is scanned for the bounds of objects' members and arrays' elements only; each value is
    // parsed when its node is built.
    [[noreturn]] void Malformed(size_t at) const
    {
        throw LoadError{"the scene data is not valid JSON (at byte " + std::to_string(at) + ")"};
    }
    size_t SkipSpace(size_t i, size_t end) const
    {
        const std::string& t = *text_;
        while (i < end && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
        return i;
    }
    size_t SkipString(size_t i, size_t end) const
    {
        const std::string& t = *text_;
        for (++i; i < end; ++i) {
            if (t[i] == '\\') {
                ++i;
            } else if (t[i] == '"') {
                return i + 1;
            }
        }
        Malformed(i);
    }
    size_t SkipValue(size_t i, size_t end) const
    {
        const std::string& t = *text_;
        if (i >= end) Malformed(i);
        if (t[i] == '"') return SkipString(i, end);
        if (t[i] == '{' || t[i] == '[') {
            int depth = 0;
            while (i < end) {
                const char c = t[i];
                if (c == '"') {
                    i = SkipString(i, end);
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') {
                    if (--depth == 0) return i + 1;
                }
                ++i;
            }
            Malformed(i);
        }
        // A number, true, false or null: letters, digits, signs and points only (the value's own parse, or
        // the check of the member it belongs to, tells the rest).
        const size_t start = i;
        while (i < end && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '+' || t[i] == '-' || t[i] == '.')) ++i;
        if (i == start) Malformed(i);
        return i;
    }
    std::vector<Member> Members(size_t begin, size_t end) const
    {
        const std::string& t = *text_;
        std::vector<Member> members;
        size_t i = SkipSpace(begin, end);
        if (i >= end || t[i] != '{') {
            if (begin == 0) throw LoadError{"the scene data is not a JSON object"};
            throw LoadError{"expected an object at byte " + std::to_string(i)};
        }
        i = SkipSpace(i + 1, end);
        while (i >= end || t[i] != '}') {
            if (i >= end || t[i] != '"') Malformed(i);
            const size_t keyEnd = SkipString(i, end);
            std::string key = t.substr(i + 1, keyEnd - i - 2);
            // Escapes, control characters and non-ASCII bytes go through the JSON parser, which decodes
            // the first and refuses a raw control character or bytes that are not UTF-8.
            const bool plain = std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c != '\\'; });
            if (!plain) key = Json::parse(t.substr(i, keyEnd - i)).get<std::string>();
            i = SkipSpace(keyEnd, end);
            if (i >= end || t[i] != ':') Malformed(i);
            const size_t valueBegin = SkipSpace(i + 1, end);
            const size_t valueEnd = SkipValue(valueBegin, end);
            members.push_back({std::move(key), valueBegin, valueEnd});
            i = SkipSpace(valueEnd, end);
            if (i < end && t[i] == ',') {
                i = SkipSpace(i + 1, end);
                if (i < end && t[i] == '}') Malformed(i);  // a comma before the end
                continue;
            }
            if (i < end && t[i] == '}') break;
            Malformed(i);
        }
        // The object is the whole of its text (the document, or a value whose bounds the scan found):
        // nothing but white space may follow it.
        if (SkipSpace(i + 1, end) != end) Malformed(i + 1);
        return members;
    }
    std::vector<Span> Elements(size_t begin, size_t end) const
    {
        const std::string& t = *text_;
        std::vector<Span> items;
        size_t i = SkipSpace(begin, end);
        if (i >= end || t[i] != '[') throw LoadError{"expected an array at byte " + std::to_string(i)};
        i = SkipSpace(i + 1, end);
        while (i >= end || t[i] != ']') {
            const size_t valueEnd = SkipValue(i, end);
            items.push_back({i, valueEnd});
            i = SkipSpace(valueEnd, end);
            if (i < end && t[i] == ',') {
                i = SkipSpace(i + 1, end);
                if (i < end && t[i] == ']') Malformed(i);  // a comma before the end
                continue;
            }
            if (i < end && t[i] == ']') break;
            Malformed(i);
        }
        if (SkipSpace(i + 1, end) != end) Malformed(i + 1);
        return items;
    }

    void Configure(const Pending& p);

    const ComponentRegistry& registry_;
    const std::string* text_ = nullptr;
    std::map<std::string, NodeRef> templates_;
    std::vector<Work> work_;
    std::vector<Pending> pending_;
    size_t configured_ = 0;
    Json mainCamera_;
};

class JsonFields : public FieldVisitor {
public:
    JsonFields(const Json& data, const Loader& loader) : data_(data), loader_(loader) {}

    void Field(const char* name, int& v) override { Read(name, [&](const Json& j) { v = ReadInt(j); }); }
    void Field(const char* name, float& v) override { Read(name, [&](const Json& j) { v = ReadFloat(j); }); }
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
        } catch (const LoadError& e) {
            throw LoadError{std::string("setting ") + name + ": " + e.message};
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

struct SceneLoading::Impl {
    Impl(Scene& scene, std::string text, ComponentRegistry types)
        : json(std::move(text)), registry(std::move(types)), loader(scene, registry)
    {
    }
    std::string json;
    ComponentRegistry registry;
    Loader loader;
    bool begun = false;
    bool done = false;
    SceneLoadResult result;
};

SceneLoading::SceneLoading(Scene& scene, std::string json, ComponentRegistry registry)
    : impl_(std::make_unique<Impl>(scene, std::move(json), std::move(registry)))
{
}

SceneLoading::~SceneLoading() = default;

bool SceneLoading::Step()
{
    Impl& s = *impl_;
    if (s.done) return false;
    try {
        if (!s.begun) {
            s.begun = true;
            s.loader.Begin(s.json);
            return true;
        }
        if (s.loader.Step()) return true;
        s.result = {true, {}};
    } catch (const LoadError& e) {
        s.result = {false, e.message};
    } catch (const nlohmann::json::exception& e) {
        s.result = {false, e.what()};
    }
    s.done = true;
    return false;
}

const SceneLoadResult& SceneLoading::Result() const { return impl_->result; }

SceneLoadResult LoadScene(Scene& scene, const std::string& json, const ComponentRegistry& registry)
{
    SceneLoading loading(scene, json, registry);
    while (loading.Step()) {
    }
    return loading.Result();
}

}  // namespace host
