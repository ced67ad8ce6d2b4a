#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
std::vector<std::string> g_frame;

struct FrameRecorder : Component {
    void WhenStarted() override { g_frame.push_back("start"); }
    void EachFixedStep() override { g_frame.push_back("fixed"); }
    void EachFrame() override {
        g_frame.push_back("frame");
        StartRoutine(Tick());
        Engine::Current().Queue().Post([] { g_frame.push_back("queue"); });
    }
    void EachLateFrame() override { g_frame.push_back("late"); }
    void WhenDestroyed() override { g_frame.push_back("destroyed"); }
    Routine Tick() {
        co_await NextFrame{};
        g_frame.push_back("routine");
        co_await WaitForEndOfFrame{};
        g_frame.push_back("endOfFrame");
    }
};
}  // namespace

TEST(Frame, OneFullFrameRunsInTheDocumentedOrder) {
    Engine e(test::QuietOptions());
    e.SetFixedDeltaTime(0.0334f);  // the app's step: one fixed step in each of these frames
    for (auto phase : {FramePhase::Input, FramePhase::FixedStep, FramePhase::MainThread, FramePhase::Tweens,
                       FramePhase::Render}) {
        static const char* names[] = {"input", "physics", "polls", "tweens", "render"};
        e.AddPhaseHook(phase, [phase] { g_frame.push_back(names[static_cast<int>(phase)]); });
    }
    auto* o = SceneObject::Create("o");
    o->AddComponent<FrameRecorder>();
    e.Step();  // frame 1 starts the routine chain
    g_frame.clear();
    e.Step();  // frame 2: the routine started in frame 1 resumes
    Destroy(o);
    g_frame.clear();
    e.Step();
    // Destroyed between frames: none of its hooks or routines run, its callback comes at the end.
    EXPECT_EQ(g_frame,
              (std::vector<std::string>{"input", "physics", "polls", "tweens", "render", "destroyed"}));

    Engine e2(test::QuietOptions());
    e2.SetFixedDeltaTime(0.0334f);
    for (auto phase : {FramePhase::Input, FramePhase::FixedStep, FramePhase::MainThread, FramePhase::Tweens,
                       FramePhase::Render}) {
        static const char* names[] = {"input", "physics", "polls", "tweens", "render"};
        e2.AddPhaseHook(phase, [phase] { g_frame.push_back(names[static_cast<int>(phase)]); });
    }
    SceneObject::Create("o")->AddComponent<FrameRecorder>();
    e2.Step();
    g_frame.clear();
    e2.Step();
    EXPECT_EQ(g_frame, (std::vector<std::string>{"input", "fixed", "physics", "frame", "routine", "queue",
                                                 "polls", "tweens", "late", "render", "endOfFrame"}));
}

TEST(Frame, ClocksUnderTimeScaleZero) {
    Engine e(test::QuietOptions());
    e.SetFixedDeltaTime(0.0334f);
    int fixedSteps = 0;
    e.AddPhaseHook(FramePhase::FixedStep, [&] { ++fixedSteps; });
    e.Step(30);
    EXPECT_NEAR(e.GameTime(), 1.0, 1e-4);
    EXPECT_EQ(fixedSteps, 29);  // 29 x 0.0334 <= 1.0 < 30 x 0.0334
    e.SetTimeScale(0);
    e.Step(30);
    EXPECT_NEAR(e.GameTime(), 1.0, 1e-4);      // game time holds
    EXPECT_NEAR(e.UnscaledTime(), 2.0, 1e-4);  // unscaled time goes on
    EXPECT_NEAR(e.RealtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_EQ(e.DeltaTime(), 0.0f);
    EXPECT_EQ(fixedSteps, 29);  // and so do fixed steps
    EXPECT_EQ(e.FrameCount(), 60);
}

TEST(Frame, ThrowingComponentDoesNotStopTheWalk) {
    Engine e(test::QuietOptions());
    struct Thrower : Component {
        void EachFrame() override { throw std::runtime_error("broken"); }
    };
    struct Counter : Component {
        int frames = 0;
        void EachFrame() override { ++frames; }
    };
    SceneObject::Create("t")->AddComponent<Thrower>();
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    e.Step(2);
    EXPECT_EQ(c->frames, 2);
    EXPECT_EQ(test::LoggedErrors(e).size(), 2u);
}

TEST(Frame, MainThreadQueueTakesWorkFromOtherThreads) {
    Engine e(test::QuietOptions());
    int ran = 0;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) e.Queue().Post([&] { ++ran; });
    });
    t.join();
    e.Queue().Post([&] { e.Queue().Post([&] { ran += 1000; }); });  // posted while draining: next frame
    e.Step();
    EXPECT_EQ(ran, 100);
    e.Step();
    EXPECT_EQ(ran, 1100);
}

TEST(Frame, AnythingAModuleThrowsIsLoggedAndTheFrameGoesOn) {
    Engine e(test::QuietOptions());
    int after = 0;
    e.AddPhaseHook(FramePhase::MainThread, [] { throw 42; });
    e.AddPhaseHook(FramePhase::MainThread, [] { throw std::runtime_error("broken"); });
    e.AddPhaseHook(FramePhase::MainThread, [&] { ++after; });
    EXPECT_NO_THROW(e.Step());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(test::LoggedErrors(e).size(), 2u);
}
