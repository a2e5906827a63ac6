// scene_loader.cpp: the JSON scene format. The text is read whole first; then two passes: create every
// node, then fill settings and references, so that data may refer to nodes defined after it. No step throws:
// the first fault found is kept as the load's error and ends it.
#include "host/scene_loader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "host/json_document.h"
#include "host/scene.h"
#include "host/ui.h"

namespace host {
namespace {

using json::Value;

// A value as the error message shows it: its text, cut short.
std::string Shown(const Value& v)
{
    constexpr size_t kLongest = 60;
    const std::string_view text = v.Text();
    if (text.size() <= kLongest) return std::string(text);
    return std::string(text.substr(0, kLongest)) + "...";
}

// Each reader is true with `out` set, or false with `why` saying what is wrong. Numbers are checked against
// the range of the setting they fill: converting one that does not fit is undefined, not merely wrong.
bool ReadFloat(const Value& v, float& out, std::string& why)
{
    if (!v.IsNumber()) {
        why = "expected a number: " + Shown(v);
        return false;
    }
    const double d = v.Number();
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
        why = "number out of range: " + Shown(v);
        return false;
    }
    out = float(d);
    return true;
}

bool ReadInt(const Value& v, int& out, std::string& why)
{
    if (!v.IsNumber()) {
        why = "expected a whole number: " + Shown(v);
        return false;
    }
    const double d = v.Number();
    const bool fits = d >= double(INT_MIN) && d <= double(INT_MAX);
    if (v.IsIntegerLiteral() && !fits) {
        why = "number out of range: " + Shown(v);
        return false;
    }
    if (!fits || d != std::floor(d)) {
        why = "expected a whole number: " + Shown(v);
        return false;
    }
    out = int(d);
    return true;
}

bool ReadBool(const Value& v, bool& out, std::string& why)
{
    if (!v.IsBoolean()) {
        why = "expected true or false: " + Shown(v);
        return false;
    }
    out = v.Boolean();
    return true;
}

bool ReadString(const Value& v, std::string& out, std::string& why)
{
    if (!v.IsString()) {
        why = "expected a string: " + Shown(v);
        return false;
    }
    out = std::string(v.String());
    return true;
}

// A number stands for all components alike; an array gives the first `n` (more are ignored).
bool ReadVec(const Value& v, int n, Vec4 fallback, Vec4& out, std::string& why)
{
    if (v.IsNumber()) {
        float f = 0;
        if (!ReadFloat(v, f, why)) return false;
        out = Vec4(f);
        return true;
    }
    if (!v.IsArray() || v.Size() < size_t(n)) {
        why = "expected an array of " + std::to_string(n) + " numbers: " + Shown(v);
        return false;
    }
    Vec4 read = fallback;
    Value e = v.First();
    for (int i = 0; i < n; ++i, e = e.Next()) {
        if (!ReadFloat(e, read[i], why)) return false;
    }
    out = read;
    return true;
}

// Every element of an array through `read`; anything else is refused.
template <class F>
bool ReadEach(const Value& v, std::string& why, F read)
{
    if (!v.IsArray()) {
        why = "expected an array: " + Shown(v);
        return false;
    }
    for (Value e = v.First(); e; e = e.Next()) {
        if (!read(e)) return false;
    }
    return true;
}

class Loader {
public:
    Loader(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    // The whole text read, the materials made and the nodes queued; false with the error when the text
    // is no JSON object of the scene's parts.
    bool Begin(const std::string& text)
    {
        size_t first = 0;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\n' || text[first] == '\r' || text[first] == '\t'))
            ++first;
        if (first >= text.size() || text[first] != '{') return Fail("the scene data is not a JSON object");
        std::string why;
        if (!document_.Parse(text, why)) return Fail("the scene data is not valid JSON (" + why + ")");
        const Value top = document_.Root();
        for (Value m = top.First(); m; m = m.Next()) {
            if (m.Key() == "materials") {
                if (!m.IsObject()) return Fail("materials: expected an object: " + Shown(m));
                for (Value entry = m.First(); entry; entry = entry.Next()) {
                    auto material = std::make_shared<host::Material>();
                    material->name = std::string(entry.Key());
                    if (!ReadVec(entry, 4, Vec4(1.0f), material->color, why)) {
                        return Fail("material \"" + material->name + "\": " + why);
                    }
                    scene_.materials[material->name] = material;
                }
            } else if (m.Key() == "mainCamera") {
                if (!m.IsNull() && !m.IsString()) return Fail("mainCamera: expected a string: " + Shown(m));
                mainCamera_ = m;
            }
        }
        // Templates before nodes, each in data order, as a stack takes them.
        for (const char* part : {"nodes", "templates"}) {
            for (Value m = top.First(); m; m = m.Next()) {
                if (m.Key() != part) continue;
                if (!m.IsArray()) return Fail(std::string(part) + ": expected an array at byte " + std::to_string(m.Offset()));
                const size_t from = work_.size();
                for (Value item = m.First(); item; item = item.Next()) {
                    work_.push_back({item, nullptr, std::string(part) == "templates"});
                }
                std::reverse(work_.begin() + ptrdiff_t(from), work_.end());
            }
        }
        return true;
    }

    // One node built (its components added, its children queued), or one component configured once
    // every node exists. False when nothing is left or the load failed (Error says which).
    bool Step()
    {
        if (!work_.empty()) {
            const Work w = work_.back();
            work_.pop_back();
            return BuildOne(w);
        }
        if (configured_ < pending_.size()) {
            if (!Configure(pending_[configured_])) return false;
            ++configured_;
            return true;
        }
        if (mainCamera_.IsString()) {
            NodeRef camera;
            if (!Resolve(mainCamera_.String(), camera)) return Fail("mainCamera: " + TakeError());
            scene_.mainCamera = camera;
            mainCamera_ = Value();
        }
        return false;
    }

    const std::string& Error() const { return error_; }
    std::string TakeError() { return std::exchange(error_, std::string()); }

    // The node at a path from a root, or from a template ("@Tile0/Face"); false with the error when none.
    bool Resolve(std::string_view path, NodeRef& out)
    {
        if (path.empty()) {
            out = {};
            return true;
        }
        Node* found = nullptr;
        const std::string_view body = path[0] == '@' ? path.substr(1) : path;
        const size_t slash = body.find('/');
        const std::string_view head = body.substr(0, slash);
        if (path[0] == '@') {
            auto it = templates_.find(std::string(head));
            if (it != templates_.end()) found = it->second.Get();
        } else {
            for (const auto& root : scene_.Roots()) {
                if (root->Name() == head) {
                    found = root.get();
                    break;
                }
            }
        }
        if (found != nullptr && slash != std::string_view::npos) found = found->Find(std::string(body.substr(slash + 1)));
        if (found == nullptr) return Fail("no node at \"" + std::string(path) + "\"");
        out = found->Ref();
        return true;
    }

    bool FindMaterial(std::string_view name, MaterialRef& out)
    {
        auto it = scene_.materials.find(std::string(name));
        if (it == scene_.materials.end()) return Fail("no material \"" + std::string(name) + "\"");
        out = it->second;
        return true;
    }

    // Keeps the first error: the one that ended the load.
    bool Fail(std::string message)
    {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        Value data;
        std::string where;
    };
    struct Work {
        Value value;
        Node* parent;
        bool isTemplate;
    };

    bool BuildOne(const Work& w)
    {
        const Value& v = w.value;
        if (!v.IsObject()) return Fail("expected an object at byte " + std::to_string(v.Offset()));
        const Value nameValue = v.Find("name");
        std::string name, why;
        if (!nameValue) return Fail("a node without a name at byte " + std::to_string(v.Offset()));
        if (!ReadString(nameValue, name, why)) return Fail("name: " + why);
        NodeRef ref;
        if (w.isTemplate) {
            ref = scene_.CreateTemplate(name);
            templates_[ref->Name()] = ref;
        } else {
            ref = scene_.Create(name, w.parent);
        }
        Node& node = *ref;
        const auto fail = [&](const char* what) { return Fail("\"" + node.Name() + "\": " + what + ": " + why); };
        bool active = true;
        if (const Value a = v.Find("active"); a && !ReadBool(a, active, why)) return fail("active");
        node.SetActive(active);
        std::string layer = "Default";
        if (const Value l = v.Find("layer"); l && !ReadString(l, layer, why)) return fail("layer");
        node.SetLayer(std::move(layer));
        Vec4 read(0.0f);
        if (const Value p = v.Find("position")) {
            if (!ReadVec(p, 3, Vec4(0.0f), read, why)) return fail("position");
            node.localPosition = Vec3(read);
        }
        if (const Value s = v.Find("scale")) {
            if (!ReadVec(s, 3, Vec4(1.0f), read, why)) return fail("scale");
            node.localScale = Vec3(read);
        }
        if (const Value r = v.Find("rotation")) {
            // A list of [axis x, y, z, degrees] turns, applied in order.
            Quat q(1, 0, 0, 0);
            const bool read = ReadEach(r, why, [&](const Value& turn) {
                Vec4 t(0.0f);
                if (!ReadVec(turn, 4, Vec4(0.0f), t, why)) return false;
                q = AxisAngle(Vec3(t), t.w) * q;
                return true;
            });
            if (!read) return fail("rotation");
            node.localRotation = q;
        }
        if (const Value c = v.Find("components")) {
            const bool read = ReadEach(c, why, [&](const Value& component) {
                std::string type;
                const Value typeValue = component.Find("type");
                if (!component.IsObject()) {
                    why = "expected an object: " + Shown(component);
                    return false;
                }
                if (!typeValue) {
                    why = "a component without a type at byte " + std::to_string(component.Offset());
                    return false;
                }
                if (!ReadString(typeValue, type, why)) return false;
                const ComponentType* t = registry_.Find(type);
                if (t == nullptr) {
                    why = "unknown component type \"" + type + "\"";
                    return false;
                }
                pending_.push_back({&t->add(node), t, component, node.Name()});
                return true;
            });
            if (!read) return fail("components");
        }
        if (const Value children = v.Find("children")) {
            if (!children.IsArray()) return Fail("expected an array at byte " + std::to_string(children.Offset()));
            const size_t from = work_.size();
            for (Value child = children.First(); child; child = child.Next()) work_.push_back({child, &node, false});
            std::reverse(work_.begin() + ptrdiff_t(from), work_.end());
        }
        return true;
    }

    bool Configure(const Pending& p);

    Scene& scene_;
    const ComponentRegistry& registry_;
    json::Document document_;
    std::string error_;
    std::map<std::string, NodeRef> templates_;
    std::vector<Work> work_;
    std::vector<Pending> pending_;
    size_t configured_ = 0;
    Value mainCamera_;
};

// A component's settings from its object in the data. After the first fault the rest are skipped; `why`
// then says what it was.
class JsonFields : public FieldVisitor {
public:
    JsonFields(const Value& data, Loader& loader) : data_(data), loader_(loader) {}

    const std::string& Why() const { return why_; }

    void Field(const char* name, int& v) override { Read(name, [&](const Value& j) { return ReadInt(j, v, why_); }); }
    void Field(const char* name, float& v) override { Read(name, [&](const Value& j) { return ReadFloat(j, v, why_); }); }
    void Field(const char* name, bool& v) override { Read(name, [&](const Value& j) { return ReadBool(j, v, why_); }); }
    void Field(const char* name, std::string& v) override
    {
        Read(name, [&](const Value& j) { return ReadString(j, v, why_); });
    }
    void Field(const char* name, Vec2& v) override { Read(name, [&](const Value& j) { return ReadVecInto(j, 2, Vec4(0), v); }); }
    void Field(const char* name, Vec3& v) override { Read(name, [&](const Value& j) { return ReadVecInto(j, 3, Vec4(0), v); }); }
    void Field(const char* name, Vec4& v) override { Read(name, [&](const Value& j) { return ReadVec(j, 4, Vec4(1), v, why_); }); }
    void Field(const char* name, NodeRef& v) override { Read(name, [&](const Value& j) { return ReadNode(j, v); }); }
    void Field(const char* name, MaterialRef& v) override { Read(name, [&](const Value& j) { return ReadMaterial(j, v); }); }
    void Field(const char* name, std::vector<NodeRef>& v) override
    {
        Read(name, [&](const Value& j) {
            std::vector<NodeRef> nodes;
            if (!ReadEach(j, why_, [&](const Value& e) { return ReadNode(e, nodes.emplace_back()); })) return false;
            v = std::move(nodes);
            return true;
        });
    }
    void Field(const char* name, std::vector<MaterialRef>& v) override
    {
        Read(name, [&](const Value& j) {
            std::vector<MaterialRef> materials;
            if (!ReadEach(j, why_, [&](const Value& e) { return ReadMaterial(e, materials.emplace_back()); })) return false;
            v = std::move(materials);
            return true;
        });
    }
    void Field(const char* name, std::vector<std::string>& v) override
    {
        Read(name, [&](const Value& j) {
            std::vector<std::string> words;
            if (!ReadEach(j, why_, [&](const Value& e) { return ReadString(e, words.emplace_back(), why_); })) return false;
            v = std::move(words);
            return true;
        });
    }
    void Choice(const char* name, int& v, std::initializer_list<const char*> names) override
    {
        Read(name, [&](const Value& j) {
            std::string text;
            if (!ReadString(j, text, why_)) return false;
            int i = 0;
            for (const char* n : names) {
                if (text == n) {
                    v = i;
                    return true;
                }
                ++i;
            }
            why_ = "\"" + text + "\" is not a choice of " + name;
            return false;
        });
    }

private:
    template <class F>
    void Read(const char* name, F assign)
    {
        if (!why_.empty()) return;
        const Value j = data_.Find(name);
        if (!j) return;
        if (!assign(j)) why_ = std::string("setting ") + name + ": " + why_;
    }

    template <class V>
    bool ReadVecInto(const Value& j, int n, Vec4 fallback, V& out)
    {
        Vec4 read(0.0f);
        if (!ReadVec(j, n, fallback, read, why_)) return false;
        out = V(read);
        return true;
    }
    bool ReadNode(const Value& j, NodeRef& out)
    {
        std::string path;
        if (!ReadString(j, path, why_)) return false;
        return Resolved(loader_.Resolve(path, out));
    }
    bool ReadMaterial(const Value& j, MaterialRef& out)
    {
        std::string name;
        if (!ReadString(j, name, why_)) return false;
        return Resolved(loader_.FindMaterial(name, out));
    }
    // A failed look-up left its reason as the loader's error: it is taken back as this setting's.
    bool Resolved(bool found)
    {
        if (!found) why_ = loader_.TakeError();
        return found;
    }

    Value data_;
    Loader& loader_;
    std::string why_;
};

bool Loader::Configure(const Pending& p)
{
    const auto fail = [&](const std::string& why) { return Fail(p.type->name + " on \"" + p.where + "\": " + why); };
    JsonFields fields(p.data, *this);
    p.type->describe(*p.component, fields);
    if (!fields.Why().empty()) return fail(fields.Why());
    const Value b = p.data.Find("onClick");
    if (!b) return true;
    auto* button = dynamic_cast<UIButton*>(p.component);
    if (button == nullptr) return fail("onClick on a component that is not a UIButton");
    if (!b.IsObject()) return fail("onClick: expected an object: " + Shown(b));
    std::string node, typeName, method, argument, why;
    const auto member = [&](const char* key, std::string& out, bool required) {
        const Value m = b.Find(key);
        if (!m) {
            if (required) why = std::string("onClick without ") + key;
            return !required;
        }
        if (ReadString(m, out, why)) return true;
        why = std::string("onClick ") + key + ": " + why;
        return false;
    };
    if (!member("node", node, true) || !member("component", typeName, true) || !member("method", method, true) ||
        !member("argument", argument, false)) {
        return fail(why);
    }
    NodeRef target;
    if (!Resolve(node, target)) return fail(TakeError());
    const ComponentType* type = registry_.Find(typeName);
    if (type == nullptr || type->methods.count(method) == 0) return fail("no operation " + typeName + "." + method);
    const auto call = type->methods.at(method);
    const auto get = type->get;
    button->targetComponent = typeName + "." + method;
    button->argument = argument;
    button->onClick = [target, get, call, argument] {
        if (Node* n = target.Get()) {
            if (Component* c = get(*n)) call(*c, argument);
        }
    };
    return true;
}

}  // namespace

struct SceneLoading::Impl {
    Impl(Scene& scene, std::string text, ComponentRegistry types)
        : json(std::move(text)), registry(std::move(types)), loader(scene, registry)
    {
    }
    // The order of these members matters: the loader refers to the registry and, after Begin, to
    // the text, so both are declared before it and destroyed after it.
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

// Defined here because destroying the unique_ptr needs the complete Impl.
SceneLoading::~SceneLoading() = default;

bool SceneLoading::Step(int count)
{
    Impl& s = *impl_;
    for (int i = 0; i < count && !s.done; ++i) {
        if (!s.begun) {
            s.begun = true;
            if (s.loader.Begin(s.json)) continue;
        } else if (s.loader.Step()) {
            continue;
        }
        s.result = {s.loader.Error().empty(), s.loader.Error()};
        s.done = true;
    }
    return !s.done;
}

// Until the load ends this is the default result: not ok, with an empty error.
const SceneLoadResult& SceneLoading::Result() const { return impl_->result; }

// Runs all steps in one go. The text and the registry are copied into the loading object, so the
// caller's own are not needed after the return.
SceneLoadResult LoadScene(Scene& scene, const std::string& json, const ComponentRegistry& registry)
{
    SceneLoading loading(scene, json, registry);
    while (loading.Step()) {
    }
    return loading.Result();
}

}  // namespace host
