// on_demand_rendering_test.cpp: full-rate windows and the reduced rate at rest, on a stepped unscaled clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "display/on_demand_rendering_controller.h"
#include "host/loop/headless.h"
#include "host/log.h"

namespace {

using Quorvane::Utility::OnDemandRenderingController;

// One service on its own node. Steps are binary fractions of a second, so window ends and clock readings
// compare exactly.
struct Service {
    host::HeadlessHost app;
    host::NodeRef node;
    OnDemandRenderingController* c = nullptr;

    Service(int targetFrameRate = 30, int restInterval = 10, int extraFrames = 3)
    {
        node = app.GetScene().Create("RenderingService");
        c = &node->Add<OnDemandRenderingController>();
        // The settings go in before the first Step, because Start passes the target rate to the
        // device and opens the first window.
        c->TargetFrameRate = targetFrameRate;
        c->OnDemandFrameRateInterval = restInterval;
        c->ExtraFrames = extraFrames;
    }
    float Now() { return app.GetScene().clock.unscaledTime; }
    int Interval() { return app.GetScene().device.renderFrameInterval; }
    // Checks the controller's flag and the device's interval together. Fast and AtRest are not
    // opposites: when flag and device disagree, both return false.
    bool Fast() { return c->IsRenderingFast() && Interval() == 1; }
    bool AtRest() { return !c->IsRenderingFast() && Interval() == c->OnDemandFrameRateInterval; }
};

TEST(OnDemandRendering, StartHandsOverTheRateAndOpensAFirstWindow)
{
    Service s(24, 8, 3);
    s.app.Step(0.5f);
    EXPECT_EQ(s.app.GetScene().device.targetFrameRate, 24);
    EXPECT_TRUE(s.Fast());
    // The first window is one frame plus the three extra ones, 4 / 24 s, so the next step, to
    // 0.75, passes its end at about 0.667.
    EXPECT_NEAR(s.c->FastFrameRateEndTime(), 0.5f + 4.0f / 24.0f, 1e-6f);
    s.app.Step(0.25f);
    EXPECT_TRUE(s.AtRest());
    EXPECT_EQ(s.Interval(), 8);
}

TEST(OnDemandRendering, AWindowIsNeverShortenedAndItsEndStillRendersFast)
{
    Service s(4, 10, 2);  // 0.25 s per frame, 0.5 s of extra frames
    s.app.Step(0.25f);
    // The end is the current time plus the seconds asked for plus the extra frames: 0.25 + 10 +
    // 0.5.
    s.c->RequestTargetFrameRate(10);  // ends at 10.75
    s.app.Step(1.0f);
    s.c->RequestTargetFrameRate(3);   // would end at 4.75
    EXPECT_EQ(s.c->FastFrameRateEndTime(), 10.75f);
    // From 1.25, nineteen steps of 0.5 land exactly on 10.75, so the last pass checks that the end
    // itself still counts as inside the window.
    while (s.Now() < 10.75f) {
        s.app.Step(0.5f);
        ASSERT_TRUE(s.Fast()) << "at " << s.Now();
    }
    EXPECT_EQ(s.Now(), 10.75f);
    s.app.Step(0.25f);
    EXPECT_TRUE(s.AtRest());
}

TEST(OnDemandRendering, ARequestAtRestRendersFastAtOnce)
{
    Service s;
    s.app.Step(1.0f);
    s.app.Step(1.0f);
    ASSERT_TRUE(s.AtRest());
    s.c->RequestTargetFrameRate(0);
    // No Step comes between the request and this check, so the request itself must set the
    // interval back to 1.
    EXPECT_TRUE(s.Fast());
}

TEST(OnDemandRendering, AZeroSecondRequestKeepsTheFullRateForAboutATenthOfASecond)
{
    Service s;
    s.app.Step(1.0f);
    s.app.Step(1.0f);
    // Three extra frames at 30 per second are 0.1 s, so the window runs from 2.0 to about 2.1,
    // between the last two readings below.
    s.c->RequestTargetFrameRate(0);
    s.app.Step(0.0625f);
    EXPECT_TRUE(s.Fast());
    s.app.Step(0.03125f);  // 2.09375
    EXPECT_TRUE(s.Fast());
    s.app.Step(0.03125f);  // 2.125
    EXPECT_TRUE(s.AtRest());
}

TEST(OnDemandRendering, ARequestBeforeStartAddsNoExtraFrames)
{
    Service s;
    // Awake without a Step leaves the clock at 0 and Start still to run, so the request ends at 0
    // + 1.
    s.app.GetScene().Awake();
    s.c->RequestTargetFrameRate(1);
    EXPECT_EQ(s.c->FastFrameRateEndTime(), 1.0f);
    // Start runs in this step; its own window, to about 0.633, must not cut the longer one short.
    s.app.Step(0.5f);
    s.app.Step(0.5f);
    EXPECT_TRUE(s.Fast());
    s.app.Step(0.0625f);  // still inside the window had extra frames been added
    EXPECT_TRUE(s.AtRest());
}

TEST(OnDemandRendering, ResumingGivesThreeSecondsPausingNothing)
{
    Service s;
    s.app.Step(1.0f);
    s.app.Step(1.0f);
    s.app.Pause(true);
    EXPECT_TRUE(s.AtRest());
    // The resume at 2.0 gives an end of 2 + 3 + 0.1 = 5.1, so 5.0625 is still fast and 5.125 is
    // not.
    s.app.Pause(false);
    EXPECT_TRUE(s.Fast());
    s.app.Step(3.0f);
    s.app.Step(0.0625f);  // 5.0625, inside the 0.1 s of extra frames
    EXPECT_TRUE(s.Fast());
    s.app.Step(0.0625f);
    EXPECT_TRUE(s.AtRest());
}

TEST(OnDemandRendering, AtRestTheHostPresentsEveryTenthIterationInAWindowEveryOne)
{
    Service s;
    s.app.StepFor(1.0f);
    ASSERT_TRUE(s.AtRest());
    // The counter already holds the frames of the first second, so only the difference counts: 30
    // iterations at an interval of 10 present 3.
    long before = s.app.RenderedFrames();
    s.app.StepFor(1.0f);
    EXPECT_EQ(s.app.RenderedFrames() - before, 3);
    // This window lasts about 1.1 s, longer than the second stepped below, so all 30 iterations
    // fall inside it.
    s.c->RequestTargetFrameRate(1);
    before = s.app.RenderedFrames();
    s.app.StepFor(1.0f);
    EXPECT_EQ(s.app.RenderedFrames() - before, 30);
}

TEST(OnDemandRendering, SecondsSinceTheWindowEnded)
{
    Service s(4, 10, 2);
    s.app.Step(0.25f);  // window to 1.0
    // The value is negative while the window is still open: 0.25 - 1.0.
    EXPECT_EQ(s.c->SecondsSinceFastFrameRateEnd(), -0.75f);
    s.app.Step(2.0f);
    EXPECT_EQ(s.c->SecondsSinceFastFrameRateEnd(), 1.25f);
    s.app.Step(1.0f);
    EXPECT_EQ(s.c->SecondsSinceFastFrameRateEnd(), 2.25f);
}

struct CapturedLog {
    std::vector<std::string> lines;
    host::LogSink previous;
    // The member lines is declared before previous, so it exists when the sink that writes to it
    // is installed. The sink holds this object's address, so the destructor must put the old sink
    // back.
    CapturedLog() : previous(host::SetLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~CapturedLog() { host::SetLogSink(previous); }
};

void ExpectMissingInstance()
{
    CapturedLog log;
    try {
        OnDemandRenderingController::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "OnDemandRenderingController instance does not exist.");
    }
    // A failed lookup logs exactly one line. A failing ASSERT leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string first = "There must be an instance of OnDemandRenderingController that has been created.  ";
    EXPECT_EQ(log.lines[0].rfind(first, 0), 0u) << log.lines[0];
    EXPECT_GT(log.lines[0].size(), first.size() + 10);
}

TEST(OnDemandRendering, InstanceFindsTheSceneServiceAndComplainsWithoutOne)
{
    {
        Service s;
        CapturedLog log;
        EXPECT_EQ(&OnDemandRenderingController::Instance(), s.c);
        EXPECT_TRUE(log.lines.empty());
    }
    host::HeadlessHost empty;
    ExpectMissingInstance();
}

TEST(OnDemandRendering, InstanceNoticesADestroyedServiceAndFindsItsSuccessor)
{
    Service s;
    // This lookup comes before the destruction so that a pointer remembered from it would be
    // caught when the next lookup has to fail.
    EXPECT_EQ(&OnDemandRenderingController::Instance(), s.c);
    s.app.GetScene().Destroy(s.node);
    s.app.Step();
    ExpectMissingInstance();
    auto& next = s.app.GetScene().Create("Replacement")->Add<OnDemandRenderingController>();
    EXPECT_EQ(&OnDemandRenderingController::Instance(), &next);
}

}  // namespace
