// scene_data_fuzz.cpp: any bytes as scene data. The load must end, whole or in steps, with the same
// outcome and a reason whenever it fails, accept only data that is JSON throughout (its scanner parses just
// the values it reads), build only what the data names, and leave buttons whose bindings reach live
// components.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "host/registry.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/ui.h"

namespace {

void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "scene data property broken: %s\n", what);
    std::abort();
}

// A component with a setting of every kind the scene data can fill, and an operation for buttons.
struct Probe : host::Cloneable<Probe, host::Behaviour> {
    int count = 0;
    float size = 0;
    bool flag = false;
    std::string text;
    host::Vec2 pair{0};
    host::Vec3 point{0};
    host::Vec4 colour{0};
    host::NodeRef partner;
    host::MaterialRef material;
    std::vector<host::NodeRef> partners;
    std::vector<host::MaterialRef> materials;
    std::vector<std::string> words;
    int choice = 0;
    int pokes = 0;
};

host::ComponentRegistry Registry()
{
    host::ComponentRegistry r;
    host::RegisterHostComponents(r);
    r.Add<Probe>("Probe", [](Probe& p, host::FieldVisitor& f) {
        f.Field("count", p.count);
        f.Field("size", p.size);
        f.Field("flag", p.flag);
        f.Field("text", p.text);
        f.Field("pair", p.pair);
        f.Field("point", p.point);
        f.Field("colour", p.colour);
        f.Field("partner", p.partner);
        f.Field("material", p.material);
        f.Field("partners", p.partners);
        f.Field("materials", p.materials);
        f.Field("words", p.words);
        f.Choice("choice", p.choice, {"One", "Two", "Three"});
    }).Method<Probe>("Poke", [](Probe& p, const std::string&) { ++p.pokes; });
    return r;
}

// Nodes in the tree, every one reachable from a root.
size_t CountNodes(const host::Node& node)
{
    size_t n = 1;
    for (const auto& child : node.Children()) n += CountNodes(*child);
    return n;
}

void PressEveryButton(const host::Node& node)
{
    if (const host::UIButton* button = node.Get<host::UIButton>()) button->Click();
    for (const auto& child : node.Children()) PressEveryButton(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const host::ComponentRegistry registry = Registry();

    host::Scene whole;
    const host::SceneLoadResult loaded = host::LoadScene(whole, text, registry);
    Require(loaded.ok || !loaded.error.empty(), "a failed load says why");

    // In steps: no more steps than the text has bytes (each builds a node, configures a component or
    // reads the document), and the same outcome.
    host::Scene stepped;
    host::SceneLoading loading(stepped, text, registry);
    size_t steps = 0;
    while (loading.Step()) Require(++steps <= size + 2, "a stepped load ends");
    Require(loading.Result().ok == loaded.ok && loading.Result().error == loaded.error, "stepped and whole agree");
    if (!loaded.ok) return 0;
    Require(nlohmann::json::accept(text), "accepted data is JSON");

    // A node needs at least {"name":""} in the text.
    size_t nodes = 0;
    for (const auto& root : whole.Roots()) nodes += CountNodes(*root);
    Require(nodes * 11 <= size, "no more nodes than the data names");
    for (const auto& root : whole.Roots()) PressEveryButton(*root);
    return 0;
}
