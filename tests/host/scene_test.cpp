// scene_test.cpp: node lookup, instantiation, destruction and the lifecycle driver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/loop/headless.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

using host::NodeRef;
using host::Scene;
using host::Vec3;

// Records every hook it receives, to check the order of the lifecycle.
struct Recorder : host::Cloneable<Recorder, host::Behaviour> {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Note(const char* what) const
    {
        if (log) log->push_back(tag + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnPauseChanged(bool paused) override { Note(paused ? "pause" : "resume"); }
};

TEST(Scene, ChildLookupFollowsPathsAndFindsInactiveChildren)
{
    Scene scene;
    NodeRef root = scene.Create("root");
    NodeRef a = scene.Create("a", root.Get());
    NodeRef b = scene.Create("b", a.Get());
    a->SetActive(false);
    EXPECT_EQ(root->Find("a"), a.Get());
    EXPECT_EQ(root->Find("a/b"), b.Get());
    EXPECT_EQ(root->Find("b"), nullptr);  // grandchildren only through a path
    EXPECT_EQ(root->Find("a/c"), nullptr);
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
    // The whole-scene search sees active nodes only.
    EXPECT_EQ(scene.FindActive("b"), nullptr);
    a->SetActive(true);
    EXPECT_EQ(scene.FindActive("b"), b.Get());
}

TEST(Scene, DestroyedNodesReadAsNoNode)
{
    Scene scene;
    NodeRef parent = scene.Create("parent");
    NodeRef child = scene.Create("child", parent.Get());
    const NodeRef copyOfRef = child;
    scene.Destroy(parent);
    EXPECT_TRUE(parent == nullptr);
    EXPECT_TRUE(child == nullptr);
    EXPECT_TRUE(copyOfRef == NodeRef());
    EXPECT_FALSE(child);
    EXPECT_TRUE(scene.Roots().empty());
    scene.ReleaseDestroyed();
    EXPECT_TRUE(copyOfRef == nullptr);  // still safe once the memory is gone
    scene.Destroy(child);               // destroying twice does nothing
}

TEST(Scene, InstantiateCopiesChildrenAndComponentsAtTheGivenPlace)
{
    Scene scene;
    NodeRef source = scene.CreateTemplate("tile");
    source->Add<host::TextMesh>().text = "7";
    source->localScale = Vec3(0.5f);
    NodeRef child = scene.Create("label", source.Get());
    child->Add<host::BoxCollider>().size = Vec3(2, 3, 4);
    NodeRef parent = scene.Create("cube");
    parent->localPosition = Vec3(10, 0, 0);

    const host::Quat turn = host::AxisAngle({0, 1, 0}, 90);
    NodeRef copy = scene.Instantiate(*source, Vec3(1, 2, 3), turn, parent.Get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->InstanceId(), source->InstanceId());
    EXPECT_EQ(copy->Parent(), parent.Get());
    EXPECT_LT(glm::length(copy->WorldPosition() - Vec3(1, 2, 3)), 1e-5f);
    EXPECT_EQ(copy->localScale, Vec3(0.5f));
    EXPECT_EQ(copy->Get<host::TextMesh>()->text, "7");
    host::Node* copiedChild = copy->Find("label");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->Get<host::BoxCollider>()->size, Vec3(2, 3, 4));
    // The copy is independent of its template.
    copy->Get<host::TextMesh>()->text = "1";
    EXPECT_EQ(source->Get<host::TextMesh>()->text, "7");
    // Templates stay outside the scene tree, so searches, drawing and ray casts never meet them.
    for (const auto& root : scene.Roots()) EXPECT_NE(root.get(), source.Get());
    EXPECT_EQ(source->Parent(), nullptr);
}

TEST(Scene, RotateAroundFollowsTheRightHandRule)
{
    Scene scene;
    NodeRef n = scene.Create("n");
    n->localPosition = Vec3(1, 0, 0);
    n->RotateAround(Vec3(0), Vec3(0, 0, 1), 90);  // x turns toward z cross x = y
    EXPECT_LT(glm::length(n->WorldPosition() - Vec3(0, 1, 0)), 1e-5f);
    EXPECT_LT(glm::length(n->TransformVector(Vec3(1, 0, 0)) - Vec3(0, 1, 0)), 1e-5f);
    n->RotateAround(Vec3(0), Vec3(0), 45);  // a zero axis changes nothing
    EXPECT_LT(glm::length(n->WorldPosition() - Vec3(0, 1, 0)), 1e-5f);
}

TEST(Lifecycle, HooksRunInOrderAndStartRunsOnce)
{
    host::HeadlessHost hostApp;
    Scene& scene = hostApp.GetScene();
    std::vector<std::string> log;
    auto& r = scene.Create("n")->Add<Recorder>();
    r.log = &log;
    r.tag = "r";
    hostApp.Step(0.03f);  // one fixed step of 0.02 fits
    hostApp.Step(0.03f);  // 0.06 of game time: two more
    const std::vector<std::string> expected = {"r:create", "r:start", "r:fixed", "r:frame", "r:late",
                                               "r:fixed", "r:fixed", "r:frame", "r:late"};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(scene.clock.fixedTime, 0.06f);
    log.clear();
    hostApp.Pause(true);
    hostApp.Pause(false);
    EXPECT_EQ(log, (std::vector<std::string>{"r:pause", "r:resume"}));
}

// Destroys nodes (its own among them) and adds behaviours from inside its hooks.
struct Destroyer : host::Cloneable<Destroyer, host::Behaviour> {
    NodeRef victim;
    std::vector<std::string>* log = nullptr;
    int frames = 0;
    void OnFrame() override
    {
        ++frames;
        GetScene().Destroy(victim);
        auto& added = GetScene().Create("added")->Add<Recorder>();
        added.log = log;
        added.tag = "added";
        GetScene().Destroy(GetNode().Ref());
    }
};

TEST(Lifecycle, DestroyingAndAddingDuringAFrameIsSafe)
{
    host::HeadlessHost hostApp;
    Scene& scene = hostApp.GetScene();
    std::vector<std::string> log;
    auto& victim = scene.Create("victim")->Add<Recorder>();
    victim.log = &log;
    victim.tag = "victim";
    hostApp.Step(0.02f);  // the victim starts
    auto& destroyer = scene.Create("destroyer")->Add<Destroyer>();
    destroyer.victim = victim.GetNode().Ref();
    destroyer.log = &log;
    log.clear();
    hostApp.Step(0.02f);
    hostApp.Step(0.02f);
    // The victim ran its frame before the destroyer (creation order) and never again; the behaviour added
    // during the frame started in the next iteration.
    const std::vector<std::string> expected = {"victim:fixed", "victim:frame", "added:start", "added:fixed",
                                               "added:frame", "added:late"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(scene.FindActive("destroyer"), nullptr);
}

struct Waiter : host::Cloneable<Waiter, host::Behaviour> {
    std::vector<float> resumedAt;
    bool realtime = false;
    void OnStart() override
    {
        GetScene().StartRoutine(*this, [this]() -> std::optional<host::Wait> {
            resumedAt.push_back(realtime ? GetScene().clock.RealtimeSinceStartup() : GetScene().clock.time);
            if (resumedAt.size() == 3) return std::nullopt;
            return realtime ? host::Wait::RealSeconds(1.0f) : host::Wait::GameSeconds(0.5f);
        });
    }
};

TEST(Lifecycle, RoutinesWaitGameOrRealTime)
{
    host::HeadlessHost hostApp;
    auto& game = hostApp.GetScene().Create("g")->Add<Waiter>();
    auto& real = hostApp.GetScene().Create("r")->Add<Waiter>();
    real.realtime = true;
    hostApp.GetScene().clock.timeScale = 0.5f;  // game time runs at half speed
    hostApp.StepFor(3.0f, 0.1f);
    ASSERT_EQ(game.resumedAt.size(), 3u);
    EXPECT_NEAR(game.resumedAt[1] - game.resumedAt[0], 0.5f, 0.051f);
    ASSERT_EQ(real.resumedAt.size(), 3u);
    EXPECT_NEAR(real.resumedAt[1] - real.resumedAt[0], 1.0f, 0.101f);
}

// Canvas scales and camera aspects follow the screen for canvases and cameras made at any time, from
// templates too; destroyed ones drop out (the sanitizer build sees a read of a freed one).
TEST(Lifecycle, ScreenDependentsFollowTheScreenAsTheyComeAndGo)
{
    host::HeadlessHost hostApp(1000, 500);
    Scene& scene = hostApp.GetScene();
    NodeRef first = scene.Create("first");
    first->Add<host::Canvas>().referenceResolution = {500, 250};
    NodeRef eye = scene.Create("eye");
    eye->Add<host::Camera>();
    NodeRef pattern = scene.CreateTemplate("pattern");
    pattern->Add<host::Canvas>().referenceResolution = {2000, 1000};
    pattern->Add<host::Camera>();
    hostApp.Step();
    EXPECT_FLOAT_EQ(first->Get<host::Canvas>()->scaleFactor, 2.0f);
    EXPECT_FLOAT_EQ(eye->Get<host::Camera>()->aspect, 2.0f);
    NodeRef copy = scene.Instantiate(*pattern, nullptr);
    scene.Destroy(first);
    hostApp.SetScreenSize(500, 500);
    hostApp.Step();
    EXPECT_FLOAT_EQ(copy->Get<host::Canvas>()->scaleFactor, std::sqrt(0.25f * 0.5f));
    EXPECT_FLOAT_EQ(copy->Get<host::Camera>()->aspect, 1.0f);
    EXPECT_FLOAT_EQ(eye->Get<host::Camera>()->aspect, 1.0f);
    EXPECT_EQ(scene.Canvases().size(), 2u) << "the template's and the copy's";
    EXPECT_EQ(scene.Cameras().size(), 3u);
}

TEST(Lifecycle, RenderFrameIntervalDecidesWhichIterationsDraw)
{
    host::HeadlessHost hostApp;
    hostApp.GetScene().device.renderFrameInterval = 10;
    hostApp.Step();  // the first iteration draws whatever the interval says: the screen holds nothing yet
    ASSERT_EQ(hostApp.RenderedFrames(), 1);
    for (int i = 0; i < 30; ++i) hostApp.Step();
    EXPECT_EQ(hostApp.RenderedFrames(), 1 + 3);
    hostApp.GetScene().device.renderFrameInterval = 1;
    for (int i = 0; i < 30; ++i) hostApp.Step();
    EXPECT_EQ(hostApp.RenderedFrames(), 1 + 33);
}

}  // namespace
