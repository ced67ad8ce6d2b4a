/*
 * Checks what one engine frame does and in which order: component hooks, routines, posted work,
 * phase hooks and clocks. Each test builds its own engine, adds small components or hooks that
 * record their calls, advances it with `Step`, and compares the record. The shared vectors
 * `g_frame` and `g_walk` outlive a single test, so they are cleared before the frame under test.
 * Several tests look at changes made in the middle of a frame, which take effect at once, later in
 * the frame or in the next one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
std::vector<std::string> g_frame;

// Starts a new routine and posts one queue entry each frame. The routine crosses into the next
// frame, so "routine" and "endOfFrame" seen in frame 2 come from the routine started in frame 1,
// while the one started in frame 2 is still waiting.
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
        // Indexed by the numeric value of the phase, so the names must stay in the enum's order.
        // Being static, the array can be used in the lambda without a capture.
        static const char* names[] = {"input", "physics", "polls", "tweens", "render"};
        e.AddPhaseHook(phase, [phase] { g_frame.push_back(names[static_cast<int>(phase)]); });
    }
    auto* o = SceneObject::Create("o");
    o->AddComponent<FrameRecorder>();
    e.Step();  // frame 1 starts the routine chain
    g_frame.clear();
    e.Step();  // frame 2: the routine started in frame 1 resumes
    Destroy(o);
    // Drops what frame 2 recorded; only the frame after the destruction is compared.
    g_frame.clear();
    e.Step();
    // Destroyed between frames: none of its hooks or routines run, its callback comes at the end.
    EXPECT_EQ(g_frame,
              (std::vector<std::string>{"input", "physics", "polls", "tweens", "render", "destroyed"}));

    // A second engine is made while the first is still in scope. The recorder posts through
    // `Engine::Current()`, and "queue" in the list below shows that this now means `e2`.
    Engine e2(test::QuietOptions());
    e2.SetFixedDeltaTime(0.0334f);
    for (auto phase : {FramePhase::Input, FramePhase::FixedStep, FramePhase::MainThread, FramePhase::Tweens,
                       FramePhase::Render}) {
        static const char* names[] = {"input", "physics", "polls", "tweens", "render"};
        e2.AddPhaseHook(phase, [phase] { g_frame.push_back(names[static_cast<int>(phase)]); });
    }
    SceneObject::Create("o")->AddComponent<FrameRecorder>();
    e2.Step();
    // Frame 1 holds "start" and no resumed routine yet, so the full order is compared on frame 2.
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
    // Thirty frames add up to one second, so each is 1/30 s, slightly less than a fixed step.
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
    // The thrower is created first and so walked first; the counter reaches 2 only if the walk
    // goes on past the exception. Two frames log two errors.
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
    // Joined before the step, so the 100 entries are already queued. `ran` can be a plain int
    // because the entries run inside `Step`, on this thread.
    t.join();
    // The first step runs the outer entry, which only posts the inner one, so `ran` is 100; the
    // second step adds 1000.
    e.Queue().Post([&] { e.Queue().Post([&] { ran += 1000; }); });  // posted while draining: next frame
    e.Step();
    EXPECT_EQ(ran, 100);
    e.Step();
    EXPECT_EQ(ran, 1100);
}

TEST(Frame, AWaiterIsRemovedOnlyByItsOwnKey) {
    MainThreadQueue q;
    int firstWaits = 0, secondWaits = 0;
    // A deadline that has already passed, so waiting does not hold up the test.
    auto past = std::chrono::steady_clock::now();
    int first = q.SetWaiter({[&](MainThreadQueue::TimePoint) { ++firstWaits; }, [] {}});
    int second = q.SetWaiter({[&](MainThreadQueue::TimePoint) { ++secondWaits; }, [] {}});
    // Setting the second waiter replaced the first, whose key is now stale. Removing by a stale
    // key must not take away the waiter of a later owner.
    q.RemoveWaiter(first);  // replaced already: the second stays
    q.WaitForWork(past);
    EXPECT_TRUE(q.HasWaiter());
    q.RemoveWaiter(second);
    q.WaitForWork(past);
    EXPECT_FALSE(q.HasWaiter());
    EXPECT_EQ(firstWaits, 0);
    EXPECT_EQ(secondWaits, 1);
}

TEST(Frame, AnythingAModuleThrowsIsLoggedAndTheFrameGoesOn) {
    Engine e(test::QuietOptions());
    int after = 0;
    // An int is not a `std::exception`, so this needs a catch-all handler; the next hook covers
    // the ordinary kind.
    e.AddPhaseHook(FramePhase::MainThread, [] { throw 42; });
    e.AddPhaseHook(FramePhase::MainThread, [] { throw std::runtime_error("broken"); });
    e.AddPhaseHook(FramePhase::MainThread, [&] { ++after; });
    EXPECT_NO_THROW(e.Step());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(test::LoggedErrors(e).size(), 2u);
}

namespace {
std::vector<std::string> g_walk;

struct Walker : Component {
    std::string label;
    void EachFrame() override { g_walk.push_back(label); }
};
struct Silent : Component {};
struct LateOnly : Component {
    int late = 0;
    void EachLateFrame() override { ++late; }
};
struct InheritsFrame : Walker {};  // the override comes from a base
struct Guarded : Component {
    int fixed = 0;

protected:
    void EachFixedStep() override { ++fixed; }  // an override the engine cannot name still runs
};
}  // namespace

TEST(Frame, WalksCallOnlyTheHooksAComponentOverrides) {
    // Three steps of 1/30 s with a fixed step of the same length give three fixed steps, which
    // `guarded->fixed` counts.
    Engine e(test::QuietOptions());
    e.SetFixedDeltaTime(1.0f / 30.0f);
    g_walk.clear();
    for (int i = 0; i < 3; ++i) SceneObject::Create("silent")->AddComponent<Silent>();
    auto* late = SceneObject::Create("late")->AddComponent<LateOnly>();
    SceneObject::Create("inherits")->AddComponent<InheritsFrame>()->label = "inherits";
    auto* guarded = SceneObject::Create("guarded")->AddComponent<Guarded>();
    e.Step(3);
    // Components that override nothing, and every transform, are in no walk at all.
    EXPECT_EQ(e.WalkedComponentCount(ComponentHook::Frame), 1u);
    EXPECT_EQ(e.WalkedComponentCount(ComponentHook::LateFrame), 1u);
    EXPECT_EQ(e.WalkedComponentCount(ComponentHook::FixedStep), 1u);
    EXPECT_EQ(g_walk, (std::vector<std::string>{"inherits", "inherits", "inherits"}));
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(guarded->fixed, 3);
    // Disabling the component and deactivating its object both take it out of its walk at once:
    // the counts are read without another step.
    late->SetEnabled(false);
    guarded->GetSceneObject()->SetActive(false);
    EXPECT_EQ(e.WalkedComponentCount(ComponentHook::LateFrame), 0u);
    EXPECT_EQ(e.WalkedComponentCount(ComponentHook::FixedStep), 0u);
}

TEST(Frame, AWalkRunsOverTheListAsItStoodWhenItBegan) {
    // The actor, first in creation order, changes the others during its EachFrame of one frame.
    struct Actor : Component {
        std::vector<Walker*> w;  // b, c, d, e, g
        bool act = false;
        void EachFrame() override {
            if (!act) return;
            // Cleared first so that the changes are made in one frame only.
            act = false;
            w[0]->SetEnabled(false);                  // later in the walk: skipped from now on
            Destroy(w[1]->GetSceneObject());          // skipped
            w[2]->SetEnabled(true);                   // joins with the next walk
            w[3]->GetSceneObject()->SetActive(false);  // skipped
            Destroy(w[4]);                             // the component alone: skipped
            SceneObject::Create("f")->AddComponent<Walker>()->label = "f";  // runs once started
        }
    };
    Engine e(test::QuietOptions());
    auto* actor = SceneObject::Create("actor")->AddComponent<Actor>();
    for (const char* label : {"b", "c", "d", "e", "g"}) {
        actor->w.push_back(SceneObject::Create(label)->AddComponent<Walker>());
        actor->w.back()->label = label;
    }
    // Lets every component start and run once, so that the frame under test is not also their
    // first.
    e.Step();
    // `d` has to be off before the acting frame, so that the actor can enable it in mid-walk.
    actor->w[2]->SetEnabled(false);
    actor->act = true;
    g_walk.clear();
    e.Step();
    // Nobody after the actor runs: `b`, `c`, `e` and `g` left during the walk, while `d` and `f`
    // came too late for it.
    EXPECT_TRUE(g_walk.empty());
    g_walk.clear();
    e.Step();
    EXPECT_EQ(g_walk, (std::vector<std::string>{"d", "f"}));
    actor->w[0]->SetEnabled(true);  // back in its creation-order place, before d
    g_walk.clear();
    e.Step();
    EXPECT_EQ(g_walk, (std::vector<std::string>{"b", "d", "f"}));
}
