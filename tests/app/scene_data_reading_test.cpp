// scene_data_reading_test.cpp: the game's scene data as the loader builds it, checked against the same data
// read by a general JSON library: every node, component, setting, binding and material.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/ui.h"
#include "tests/support/scene_fixture.h"

namespace {

using Json = nlohmann::json;

// Nine significant digits tell any two different floats apart, so equal text means equal values
// with no tolerance: 0.1f becomes 0.100000001. As text, 0 and -0 differ.
std::string Text(float v)
{
    // The longest finite result, such as -1.17549435e-38, takes 15 characters, so 32 leave ample
    // room.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}
template <int N>
std::string Text(const glm::vec<N, float>& v)
{
    std::string text = "[";
    for (int i = 0; i < N; ++i) text += (i ? ", " : "") + Text(v[i]);
    return text + "]";
}
// Uses the address, since node names may repeat. Two texts agree only for the same node, so both
// sides of a comparison must look in the same scene.
std::string Text(const host::Node* node) { return node ? "node " + std::to_string(reinterpret_cast<uintptr_t>(node)) : "none"; }
std::string Text(const host::MaterialRef& m) { return m ? "material " + m->name + " " + Text(m->color) : "none"; }
// Every element ends in a semicolon, so an empty list, [], differs from a list of one null
// reference, [none;]. The Text overloads must stay above this template: they are in this unnamed
// namespace, where argument-dependent lookup for host or glm types would not find later ones.
template <class T>
std::string List(const std::vector<T>& values)
{
    std::string text = "[";
    for (const T& v : values) text += Text(v) + ";";
    return text + "]";
}

// Each setting of a component as text, by name.
class SettingsOf : public host::FieldVisitor {
public:
    std::map<std::string, std::string> values;

    // The visitor interface passes fields by mutable reference; these overrides only read them, so
    // describing a loaded component leaves it as it was.
    void Field(const char* name, int& v) override { values[name] = std::to_string(v); }
    void Field(const char* name, float& v) override { values[name] = Text(v); }
    void Field(const char* name, bool& v) override { values[name] = v ? "true" : "false"; }
    void Field(const char* name, std::string& v) override { values[name] = '"' + v + '"'; }
    void Field(const char* name, host::Vec2& v) override { values[name] = Text(v); }
    void Field(const char* name, host::Vec3& v) override { values[name] = Text(v); }
    void Field(const char* name, host::Vec4& v) override { values[name] = Text(v); }
    void Field(const char* name, host::NodeRef& v) override { values[name] = Text(v.Get()); }
    void Field(const char* name, host::MaterialRef& v) override { values[name] = Text(v); }
    void Field(const char* name, std::vector<host::NodeRef>& v) override
    {
        std::vector<const host::Node*> nodes;
        for (const host::NodeRef& n : v) nodes.push_back(n.Get());
        values[name] = List(nodes);
    }
    void Field(const char* name, std::vector<host::MaterialRef>& v) override { values[name] = List(v); }
    void Field(const char* name, std::vector<std::string>& v) override
    {
        std::string text;
        for (const std::string& s : v) text += '"' + s + "\";";
        values[name] = text;
    }
    // Keeps the index and ignores the names; the data writes a name, which SettingsFromData turns
    // into an index for the comparison.
    void Choice(const char* name, int& v, std::initializer_list<const char*>) override { values[name] = std::to_string(v); }
};

// The data's own reading of the scene: nodes found by path (the first child of each name), materials by name.
class Reference {
public:
    explicit Reference(const host::Scene& scene) : scene_(scene) {}

    const host::Node* NodeAt(const std::string& path) const
    {
        // An empty path stands for no node, and returning here also keeps path[0] below valid.
        if (path.empty()) return nullptr;
        const bool fromTemplate = path[0] == '@';
        std::string rest = fromTemplate ? path.substr(1) : path;
        const auto& tops = fromTemplate ? scene_.Templates() : scene_.Roots();
        const std::vector<std::shared_ptr<host::Node>>* level = &tops;
        const host::Node* found = nullptr;
        // One name is taken per turn. For "@A/B" the templates are searched for A, then rest
        // becomes "B" and level A's children; B has no slash left, so whatever that search found,
        // or null, is returned. The first node of a name is final: if it lacks the next child, a
        // later sibling of the same name is not tried.
        while (true) {
            const size_t slash = rest.find('/');
            const std::string part = rest.substr(0, slash);
            found = nullptr;
            for (const auto& n : *level) {
                if (n->Name() == part) {
                    found = n.get();
                    break;
                }
            }
            if (found == nullptr || slash == std::string::npos) return found;
            level = &found->Children();
            rest = rest.substr(slash + 1);
        }
    }
    // A name the scene lacks makes at() throw, so it fails the test instead of passing as "none".
    host::MaterialRef Material(const std::string& name) const { return scene_.materials.at(name); }

private:
    const host::Scene& scene_;
};

// Each setting of a fresh component, with those the data gives read from its JSON as a general library
// reads them: what the loader must have set, and nothing else.
class SettingsFromData : public host::FieldVisitor {
public:
    // Both arguments are held by reference and must outlive the visitor.
    SettingsFromData(const Json& data, const Reference& reference) : data_(data), reference_(reference) {}
    std::map<std::string, std::string> values;

    // Here and below, v is the fresh component's own value, used when the data does not name the
    // setting.
    void Field(const char* name, int& v) override { values[name] = std::to_string(Get(name, v)); }
    void Field(const char* name, float& v) override { values[name] = Text(Get(name, v)); }
    void Field(const char* name, bool& v) override { values[name] = Get(name, v) ? "true" : "false"; }
    void Field(const char* name, std::string& v) override { values[name] = '"' + Get(name, v) + '"'; }
    void Field(const char* name, host::Vec2& v) override { values[name] = Text(Vector<2>(name, v, 0.0f)); }
    void Field(const char* name, host::Vec3& v) override { values[name] = Text(Vector<3>(name, v, 0.0f)); }
    void Field(const char* name, host::Vec4& v) override { values[name] = Text(Vector<4>(name, v, 1.0f)); }
    void Field(const char* name, host::NodeRef& v) override
    {
        values[name] = Text(data_.contains(name) ? reference_.NodeAt(data_[name].get<std::string>()) : v.Get());
    }
    void Field(const char* name, host::MaterialRef& v) override
    {
        values[name] = Text(data_.contains(name) ? reference_.Material(data_[name].get<std::string>()) : v);
    }
    void Field(const char* name, std::vector<host::NodeRef>& v) override
    {
        std::vector<const host::Node*> nodes;
        if (data_.contains(name)) {
            for (const Json& path : data_[name]) nodes.push_back(reference_.NodeAt(path.get<std::string>()));
        } else {
            for (const host::NodeRef& n : v) nodes.push_back(n.Get());
        }
        values[name] = List(nodes);
    }
    void Field(const char* name, std::vector<host::MaterialRef>& v) override
    {
        // A list in the data replaces the default list whole; nothing is appended to it.
        std::vector<host::MaterialRef> materials = v;
        if (data_.contains(name)) {
            materials.clear();
            for (const Json& m : data_[name]) materials.push_back(reference_.Material(m.get<std::string>()));
        }
        values[name] = List(materials);
    }
    void Field(const char* name, std::vector<std::string>& v) override
    {
        std::string text;
        // The conditional yields a vector by value, which the range-for keeps alive for the whole
        // loop.
        for (const std::string& s : data_.contains(name) ? data_[name].get<std::vector<std::string>>() : v) text += '"' + s + "\";";
        values[name] = text;
    }
    void Choice(const char* name, int& v, std::initializer_list<const char*> names) override
    {
        int index = v;
        if (data_.contains(name)) {
            // A name not among the choices leaves -1 instead of quietly keeping the default. With
            // the names a, b and c, "b" gives 1.
            index = -1;
            int i = 0;
            for (const char* n : names) {
                if (data_[name].get<std::string>() == n) index = i;
                ++i;
            }
        }
        values[name] = std::to_string(index);
    }

private:
    template <class T>
    T Get(const char* name, T fallback) const
    {
        // A value of the wrong JSON type, such as a string where a number belongs, makes get throw
        // and the test fail.
        return data_.contains(name) ? data_[name].get<T>() : fallback;
    }
    template <int N>
    glm::vec<N, float> Vector(const char* name, glm::vec<N, float> fallback, float missing) const
    {
        if (!data_.contains(name)) return fallback;
        const Json& j = data_[name];
        glm::vec<N, float> v(missing);
        // A single number fills every part: 2 read as a Vec3 gives [2, 2, 2].
        for (int i = 0; i < N; ++i) v[i] = j.is_number() ? j.get<float>() : j[size_t(i)].get<float>();
        return v;
    }

    const Json& data_;
    const Reference& reference_;
};

// Loads the scene data twice from the same text: as plain JSON and through the real loader. Each
// test then walks the JSON and holds the loaded scene to it.
class SceneDataReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string text = testing_support::ReadResource("scene.json");
        data = Json::parse(text);
        // The scene data may use the game's own component types and the host's, so both sets are
        // registered before the load.
        registry = app::GameComponents();
        host::RegisterHostComponents(registry);
        const host::SceneLoadResult result = host::LoadScene(scene, text, registry);
        ASSERT_TRUE(result.ok) << result.error;
    }

    // The node as the data describes it, its subtree included; `where` names it in failures.
    void ExpectNode(const Json& j, const host::Node& node, const std::string& where)
    {
        // References are resolved in the loaded scene itself, because node references are compared
        // by address.
        const Reference reference(scene);
        EXPECT_EQ(node.Name(), j["name"].get<std::string>()) << where;
        // A key the data leaves out stands for its default: active, on the layer "Default", and
        // below a position of 0, a scale of 1 and no rotation.
        EXPECT_EQ(node.ActiveSelf(), j.value("active", true)) << where;
        EXPECT_EQ(node.Layer(), j.value("layer", std::string("Default"))) << where;
        // Takes the three forms a vector may have: absent (null here) gives the fallback in every
        // part, a number gives that number in every part, and an array gives its three parts.
        const auto vec3 = [](const Json& v, float fallback) {
            if (v.is_null()) return host::Vec3(fallback);
            return v.is_number() ? host::Vec3(v.get<float>()) : host::Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        };
        EXPECT_EQ(Text(node.localPosition), Text(vec3(j.value("position", Json()), 0.0f))) << where;
        EXPECT_EQ(Text(node.localScale), Text(vec3(j.value("scale", Json()), 1.0f))) << where;
        // The quaternion's constructor takes w first, so this is the identity.
        host::Quat q(1, 0, 0, 0);
        for (const Json& turn : j.value("rotation", Json::array())) {
            // A turn is an axis in its first three numbers and an angle in the fourth. Each new
            // turn multiplies from the left, so the first listed is applied first: X then Y gives
            // Y * X.
            q = host::AxisAngle(host::Vec3(turn[0].get<float>(), turn[1].get<float>(), turn[2].get<float>()), turn[3].get<float>()) * q;
        }
        // Compared part by part with no tolerance: the loader must combine the turns so that the
        // same floats come out, and q and -q would count as different although they rotate alike.
        EXPECT_EQ(Text(host::Vec4(node.localRotation.x, node.localRotation.y, node.localRotation.z, node.localRotation.w)),
                  Text(host::Vec4(q.x, q.y, q.z, q.w)))
            << where;

        const Json components = j.value("components", Json::array());
        // Guards the indexing below. A failed ASSERT leaves only this call of ExpectNode; the
        // caller goes on with the next node.
        ASSERT_EQ(node.Components().size(), components.size()) << where;
        for (size_t i = 0; i < components.size(); ++i) {
            const Json& c = components[i];
            const std::string what = where + " " + c["type"].get<std::string>();
            const host::ComponentType* type = registry.Find(c["type"].get<std::string>());
            ASSERT_NE(type, nullptr) << what;
            host::Component& loaded = *node.Components()[i];
            // A fresh one of the type, on a node of its own, is what the data's settings start from.
            host::Scene scratch;
            host::Component& fresh = type->add(*scratch.Create("scratch"));
            // Both visitors below go through one describe function, so the two components must be
            // of the same actual type first.
            ASSERT_EQ(typeid(loaded), typeid(fresh)) << what;
            SettingsOf got;
            type->describe(loaded, got);
            SettingsFromData expected(c, reference);
            type->describe(fresh, expected);
            // Whole maps are compared, so a setting the data does not mention must still have its
            // fresh value, and one the loader changed by mistake shows up. A field that describe
            // does not visit is in neither map.
            EXPECT_EQ(got.values, expected.values) << what;
            // The click binding is checked apart from the settings: its target is joined as
            // component.method, a missing argument reads as empty, and the callback itself must be
            // set.
            if (c.contains("onClick")) {
                const auto* button = dynamic_cast<const host::UIButton*>(&loaded);
                ASSERT_NE(button, nullptr) << what;
                const Json& b = c["onClick"];
                EXPECT_EQ(button->targetComponent, b["component"].get<std::string>() + "." + b["method"].get<std::string>()) << what;
                EXPECT_EQ(button->argument, b.value("argument", std::string())) << what;
                EXPECT_TRUE(button->onClick) << what;
                ++bindings;
            }
            // Counts components, not single settings.
            ++settingsChecked;
        }

        const Json children = j.value("children", Json::array());
        ASSERT_EQ(node.Children().size(), children.size()) << where;
        // Children are matched by position, so their order matters too; the path grows by a name
        // at each level to place a failure.
        for (size_t i = 0; i < children.size(); ++i) ExpectNode(children[i], *node.Children()[i], where + "/" + node.Children()[i]->Name());
        ++nodesChecked;
    }

    Json data;
    host::ComponentRegistry registry;
    host::Scene scene;
    // Summed over the whole recursion, so that the test can tell that the walk really visited
    // something.
    int nodesChecked = 0, settingsChecked = 0, bindings = 0;
};

TEST_F(SceneDataReading, NodesComponentsAndSettingsAreThoseTheDataWrites)
{
    // Equal counts come first: they keep the indexing in range and catch a root that the loader
    // added or dropped.
    ASSERT_EQ(scene.Roots().size(), data["nodes"].size());
    for (size_t i = 0; i < data["nodes"].size(); ++i) ExpectNode(data["nodes"][i], *scene.Roots()[i], scene.Roots()[i]->Name());
    ASSERT_EQ(scene.Templates().size(), data["templates"].size());
    for (size_t i = 0; i < data["templates"].size(); ++i) {
        ExpectNode(data["templates"][i], *scene.Templates()[i], "@" + scene.Templates()[i]->Name());
    }
    // The real data, not a stray empty file: it has hundreds of nodes and their buttons.
    EXPECT_GT(nodesChecked, 500);
    // Requires more than one component per node on average, so a walk that found mostly bare nodes
    // fails.
    EXPECT_GT(settingsChecked, nodesChecked);
    EXPECT_GT(bindings, 20);
}

TEST_F(SceneDataReading, MaterialsAndTheMainCameraAreThoseTheDataNames)
{
    // With equal counts, finding every name of the data in the scene also shows that the scene has
    // no others.
    ASSERT_EQ(scene.materials.size(), data["materials"].size());
    for (const auto& [name, colour] : data["materials"].items()) {
        // Stops before at() below would throw for a missing name.
        ASSERT_EQ(scene.materials.count(name), 1u) << name;
        const host::Vec4 expected(colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(), colour[3].get<float>());
        EXPECT_EQ(Text(scene.materials.at(name)->color), Text(expected)) << name;
    }
    const Reference reference(scene);
    // Data without a main camera is accepted here, but then the scene must not have picked one of
    // its own.
    if (data.contains("mainCamera")) {
        EXPECT_EQ(scene.mainCamera.Get(), reference.NodeAt(data["mainCamera"].get<std::string>()));
    } else {
        EXPECT_EQ(scene.mainCamera.Get(), nullptr);
    }
}

}  // namespace
