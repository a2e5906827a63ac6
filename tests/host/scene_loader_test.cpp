// scene_loader_test.cpp: scene data with references, settings and button bindings, pressed through the UI.
#include <gtest/gtest.h>

#include "host/loop/headless.h"
#include "host/loop/game_app.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

struct Counter : host::Cloneable<Counter, host::Behaviour> {
    int count = 0;
    std::string lastArgument;
    host::NodeRef partner;
    std::vector<host::MaterialRef> colours;
    void Hit(const std::string& arg)
    {
        ++count;
        lastArgument = arg;
    }
};

host::ComponentRegistry Registry()
{
    host::ComponentRegistry r;
    r.Add<Counter>("Counter", [](Counter& c, host::FieldVisitor& f) {
        f.Field("count", c.count);
        f.Field("partner", c.partner);
        f.Field("colours", c.colours);
    }).Method<Counter>("Hit", [](Counter& c, const std::string& arg) { c.Hit(arg); });
    return r;
}

const char* kScene = R"({
  "materials": {"Red": [1, 0, 0, 1]},
  "nodes": [
    {"name": "Logic", "components": [{"type": "Counter", "count": 5, "partner": "Canvas/Panel/Later", "colours": ["Red"]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "UIImage", "color": [0, 0, 0, 1]}], "children": [
        {"name": "Go", "position": [0, -300, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [400, 150]},
          {"type": "UIImage"},
          {"type": "UIButton", "onClick": {"node": "Logic", "component": "Counter", "method": "Hit", "argument": "Panel,GO"}}]},
        {"name": "Later"}
      ]}
    ]}
  ]
})";

TEST(SceneLoader, SettingsReferencesAndMaterialsAreFilled)
{
    host::HeadlessHost app;
    ASSERT_TRUE(app.Load(kScene, Registry()).ok);
    Counter* c = app.GetScene().FindActive("Logic")->Get<Counter>();
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->partner.Get(), app.GetScene().FindActive("Later"));
    ASSERT_EQ(c->colours.size(), 1u);
    EXPECT_EQ(c->colours[0]->color, host::Color(1, 0, 0, 1));
}

TEST(SceneLoader, BadDataIsReportedNotCrashed)
{
    struct Case {
        const char* json;
        const char* needle;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"nodes": [{"name": "a", "children": [{"name": "b"})", "not valid JSON"},
        {R"({"nodes": [{"name": "a"}]} trailing)", "not valid JSON"},
        {R"({} ]})", "not valid JSON"},
        {R"({"nodes": [{"name": "a"},]})", "not valid JSON"},
        {R"({"nodes": [{"name": "a", }]})", "not valid JSON"},
        // Parts the loader does not read must be JSON all the same.
        {R"({"nodes": [], "notes": [tru]})", "not valid JSON"},
        {R"({"nodes": [{"name": "a", "children": [{"name": "b"} x], "children": []}]})", "not valid JSON"},
        {"{\"nodes\": [{\"na\x01me\": \"a\"}]}", "not valid JSON"},
        {R"({"nodes": [{"name": "a", "active": true}]})", "not valid JSON"},
        {R"({"nodes": [{"name": "a", "position": [1, 2, oops]}]})", "not valid JSON"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Nope"}]}]})", "unknown component type"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Counter", "partner": "missing"}]}]})", "no node at"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Counter", "count": "five"}]}]})", "count"},
        // Numbers that do not fit their setting are refused rather than converted.
        {R"({"nodes": [{"name": "a", "components": [{"type": "Counter", "count": 3e74}]}]})", "count: expected a whole number"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Counter", "count": 5000000000}]}]})", "count: number out of range"},
        {R"({"nodes": [{"name": "a", "components": [{"type": "Counter", "count": 2.5}]}]})", "count: expected a whole number"},
        {R"({"nodes": [{"name": "a", "position": [1e39, 0, 0]}]})", "number out of range"},
    };
    for (const Case& c : cases) {
        host::HeadlessHost app;
        const host::SceneLoadResult result = app.Load(c.json, Registry());
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.needle), std::string::npos) << result.error;
    }
}

// Every node's path, in the order the scene holds them.
std::vector<std::string> Paths(const host::Scene& scene)
{
    std::vector<std::string> paths;
    std::vector<std::pair<const host::Node*, std::string>> stack;
    for (auto it = scene.Roots().rbegin(); it != scene.Roots().rend(); ++it) stack.push_back({it->get(), ""});
    while (!stack.empty()) {
        const auto [node, parent] = stack.back();
        stack.pop_back();
        paths.push_back(parent + "/" + node->Name());
        const auto& children = node->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({it->get(), paths.back()});
    }
    return paths;
}

TEST(SceneLoader, LoadInStepsBuildsTheSameSceneAsAWholeLoad)
{
    host::HeadlessHost whole;
    ASSERT_TRUE(whole.Load(kScene, Registry()).ok);

    host::GameApp stepped([] { return 0.0; });
    stepped.StartLoad(kScene, Registry());
    host::SceneLoadResult result;
    int steps = 0;
    while (stepped.ContinueLoad(result)) ++steps;
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(steps, 5);  // a step per node and per component, not the whole load at once
    EXPECT_EQ(Paths(stepped.GetScene()), Paths(whole.GetScene()));

    // Several steps a call: fewer calls, the same scene.
    host::GameApp batched([] { return 0.0; });
    batched.StartLoad(kScene, Registry());
    int calls = 0;
    while (batched.ContinueLoad(result, 4)) ++calls;
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_LT(calls, steps / 3);
    EXPECT_EQ(Paths(batched.GetScene()), Paths(whole.GetScene()));

    Counter* c = stepped.GetScene().FindActive("Logic")->Get<Counter>();
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->partner.Get(), stepped.GetScene().FindActive("Later"));
    ASSERT_EQ(c->colours.size(), 1u);
    EXPECT_EQ(c->colours[0]->color, host::Color(1, 0, 0, 1));
}

TEST(SceneLoader, ButtonClickRunsItsBindingOnlyForAPressReleasedOnIt)
{
    host::HeadlessHost app(1080, 1920);
    ASSERT_TRUE(app.Load(kScene, Registry()).ok);
    Counter* c = app.GetScene().FindActive("Logic")->Get<Counter>();
    ASSERT_TRUE(app.PressButton("Go"));
    EXPECT_EQ(c->count, 6);
    EXPECT_EQ(c->lastArgument, "Panel,GO");

    // The button sits 300 units below the centre, 400 x 150 units, at scale 1 on a 1080 x 1920 screen.
    const host::Rect rect = host::ScreenRectOf(*app.GetScene().FindActive("Go"));
    EXPECT_FLOAT_EQ(rect.Centre().x, 540);
    EXPECT_FLOAT_EQ(rect.Centre().y, 660);
    EXPECT_FLOAT_EQ(rect.width, 400);

    // Pressed on the button, released elsewhere: no click. Pressed on the panel's image: no click.
    app.MouseDown(rect.Centre());
    app.Step();
    app.MouseUp({10, 10});
    app.Step();
    app.Tap({100, 1800});
    EXPECT_EQ(c->count, 6);

    // A hidden button takes no presses.
    app.GetScene().FindActive("Go")->SetActive(false);
    EXPECT_FALSE(app.PressButton("Go"));
    app.Tap(rect.Centre());
    EXPECT_EQ(c->count, 6);
}

TEST(SceneLoader, CanvasScaleFollowsTheScreen)
{
    host::HeadlessHost app(540, 960);
    ASSERT_TRUE(app.Load(kScene, Registry()).ok);
    const host::Rect rect = host::ScreenRectOf(*app.GetScene().FindActive("Go"));
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.Centre().y, 330);
}

}  // namespace
