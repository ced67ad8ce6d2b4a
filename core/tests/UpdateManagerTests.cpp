/*
 * Drives the update manager through a real engine: each test registers callbacks or timed actions
 * that append a name to one shared list, steps the engine and compares the list with the expected
 * order. The expectations pin down how a walk behaves when callbacks remove themselves, add
 * others, throw or cancel. They also fix the order inside a frame: per-frame callbacks run first,
 * newest to oldest, then the timed actions that are due.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/UpdateManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;
using core::UpdateManager;

class UpdateManagerTest : public ::testing::Test {
protected:
    // Copies of one returned callback count as equal to the manager, so tests that register twice
    // or unregister keep the result in a variable. The callback holds `this` and may only run
    // while the fixture lives.
    UpdateManager::Callback Named(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    // Must stay above `um`: members are initialised in declaration order, and the manager is made
    // inside this engine.
    Engine engine{test::QuietOptions()};
    UpdateManager* um = UpdateManager::InstanceLazy();
    std::vector<std::string> calls;
};

TEST_F(UpdateManagerTest, MadeOnFirstUseSetUpAndKept) {
    ASSERT_NE(um, nullptr);
    EXPECT_EQ(UpdateManager::Instance(), um);  // set itself up from WhenCreated
    EXPECT_EQ(um->GetSceneObject()->Name(), "core.UpdateManager");
    EXPECT_EQ(um->GetSceneObject()->SceneHandle(), engine.Scenes().KeptObjectsScene().Handle());
}

// Each family walks from the last registration down to the first.
TEST_F(UpdateManagerTest, WalkOrderIsLastRegisteredFirst) {
    struct Family {
        const char* name;
        std::function<void(UpdateManager&, UpdateManager::Callback)> reg;
    };
    const Family families[] = {
        {"frame", [](UpdateManager& m, UpdateManager::Callback c) { m.RegisterUpdate(std::move(c)); }},
        {"fixed", [](UpdateManager& m, UpdateManager::Callback c) { m.RegisterFixedStep(std::move(c)); }},
        {"late", [](UpdateManager& m, UpdateManager::Callback c) { m.RegisterLateFrame(std::move(c)); }}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        calls.clear();
        auto a = Named(std::string(f.name) + "A"), b = Named(std::string(f.name) + "B"),
             c = Named(std::string(f.name) + "C");
        f.reg(*um, a);
        f.reg(*um, b);
        f.reg(*um, a);  // already there: stays one entry
        f.reg(*um, c);
        engine.StepSeconds(0.034);  // at least one fixed step
        std::string p = f.name;
        std::vector<std::string> first;  // the first walk of this family (earlier families still run)
        // The prefix test picks out this family's calls. The limit of three is one walk's worth,
        // since a single step may walk a family more than once.
        for (const std::string& call : calls)
            if (call.rfind(p, 0) == 0 && first.size() < 3) first.push_back(call);
        // Registering A, B, A, C gives C, B, A, so the repeated A keeps its first place; had it
        // moved to the end, the walk would be C, A, B.
        EXPECT_EQ(first, (std::vector<std::string>{p + "C", p + "B", p + "A"}));
    }
}

TEST_F(UpdateManagerTest, UnregisterRemovesFirstEqualOnly) {
    auto a = Named("A");
    um->UnregisterUpdate(a);  // not registered: nothing happens
    um->RegisterUpdate(a);
    um->RegisterUpdate(Named("B"));
    um->UnregisterUpdate(a);
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(UpdateManagerTest, HandlerRemovingItselfMidWalk) {
    UpdateManager::Callback b;
    // Captures `b` by reference because the callback is not yet assigned to it when the lambda is
    // made.
    b = [this, &b] {
        calls.push_back("B");
        um->UnregisterUpdate(b);
    };
    um->RegisterUpdate(Named("A"));
    um->RegisterUpdate(b);
    um->RegisterUpdate(Named("C"));
    engine.Step();
    // Removing B shifts only the entries above it, which have already run, so A is neither skipped
    // nor run twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

TEST_F(UpdateManagerTest, CallbackAddedDuringWalkWaitsForNextWalk) {
    um->RegisterUpdate([this] {
        calls.push_back("A");
        // The new entry lands above the running one, out of reach of a walk going down; in the
        // next walk it comes first.
        um->RegisterUpdate(Named("late-comer"));
    });
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late-comer", "A"}));
}

TEST_F(UpdateManagerTest, ThrowingCallbackEndsThatWalkOnly) {
    um->RegisterUpdate(Named("A"));
    um->RegisterUpdate([] { throw std::runtime_error("boom"); });
    um->RegisterUpdate(Named("C"));
    um->NextTimeUpdate(Named("timed"));
    engine.Step();
    // C runs before the throwing callback and A would run after it, so only A is lost. The timed
    // actions of the same frame still run.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "timed"}));
    EXPECT_FALSE(test::LoggedErrors(engine).empty());
}

TEST_F(UpdateManagerTest, RelativeActionRunsOnceWhenDueAndStandsStillAtTimeScaleZero) {
    engine.SetTimeScale(0);
    auto handle = um->RelativeTimeUpdate(0.5f, Named("a"));
    // Sixty steps make two seconds, so one step is about 0.033 s.
    engine.Step(60);  // two real seconds, no game time
    EXPECT_TRUE(calls.empty());
    engine.SetTimeScale(1);
    // The wait is bounded by two game seconds, so an action that never runs fails the test instead
    // of hanging it.
    double start = engine.GameTime();
    while (calls.empty() && engine.GameTime() < start + 2) engine.Step();
    ASSERT_EQ(calls.size(), 1u);
    // The small tolerance absorbs rounding in the summed game time.
    EXPECT_GE(engine.GameTime() + 1e-6, start + 0.5);
    EXPECT_LT(engine.GameTime(), start + 0.5 + 0.04);  // the first frame at or after the due time
    um->CancelTimedActionUpdate(handle);               // no longer in the list: ignored
    um->CancelTimedActionUpdate(nullptr);
    engine.Step(30);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UpdateManagerTest, CancelledActionNeverRuns) {
    auto handle = um->RelativeTimeLateFrame(0.1f, Named("a"));
    um->CancelTimedActionLateFrame(handle);
    engine.StepSeconds(0.5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UpdateManagerTest, ActionScheduledAtNowFromDueActionRunsNextWalk) {
    um->NextTimeUpdate([this] {
        calls.push_back("first");
        // Already due when it is added, yet it waits a frame, so an action that reschedules itself
        // cannot loop forever within one walk.
        um->NextTimeUpdate(Named("second"));
    });
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(UpdateManagerTest, PerFrameCallbackSchedulingAtNowRunsInSameFrame) {
    bool once = false;
    um->RegisterUpdate([&] {
        if (once) return;
        once = true;
        // Timed actions are walked after the per-frame callbacks, so one that is due at once still
        // makes this frame.
        um->NextTimeUpdate(Named("timed"));
    });
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"timed"}));
}

TEST_F(UpdateManagerTest, DueActionsRunLastScheduledFirstAndTheRunningEntryIsRemoved) {
    UpdateManager::TimedActionHandle early = um->NextTimeLateFrame(Named("early"));
    um->NextTimeLateFrame([&] {
        calls.push_back("canceller");
        // The list is early, canceller, last, at 0, 1 and 2. Removing early moves the running
        // canceller from 1 to 0, so removing it afterwards by its old index would miss it.
        um->CancelTimedActionLateFrame(early);  // shifts the canceller's own index
    });
    um->NextTimeLateFrame(Named("last"));
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "canceller"}));
    engine.Step();
    EXPECT_EQ(calls.size(), 2u);  // nothing left behind
}

TEST_F(UpdateManagerTest, CleanupDropsEverything) {
    um->RegisterUpdate(Named("A"));
    um->RelativeTimeUpdate(0, Named("t"));
    um->Cleanup();
    // `Instance` only looks the manager up, whereas `InstanceLazy` makes one when there is none.
    EXPECT_EQ(UpdateManager::Instance(), nullptr);
    engine.Step();
    EXPECT_TRUE(calls.empty());
}
