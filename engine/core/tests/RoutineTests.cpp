/*
 * Checks how routines start, wait, stop and fail by stepping an engine frame by frame and reading
 * what the routine bodies wrote to a log. StartRoutine runs a body up to its first wait before it
 * returns, and engine.Step resumes bodies whose wait is over, so the log shows when control moved.
 * Stops arrive through a handle, the owning component or its scene object, and the engine's
 * routine count shows whether anything is left. Frame lifetime matters too: a nested routine may
 * refer to locals of the routine that awaits it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
struct Host : Component {
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
        co_await WaitForSeconds{0.5f};
        log.push_back("c");
    }
    Routine Child() {
        log.push_back("child1");
        co_await NextFrame{};
        log.push_back("child2");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        // Called while this very routine is running, so the body carries on to the next co_await
        // and is not resumed from there.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("after");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

// Polled once a frame, starting with the step after the await: with left at 2 the answers are
// true, true, false, so the wait ends in the third step.
struct Countdown : CustomWait {
    int left = 2;
    bool KeepWaiting() override { return left-- > 0; }
};
}  // namespace

class Routines : public ::testing::Test {
protected:
    // Must be declared before host: members are built in order, and SceneObject::Create takes no
    // engine argument, so the engine has to exist by then.
    Engine engine{test::QuietOptions()};
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, FirstStepRunsAtOnceAndWaitsFollowTheClock) {
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, std::vector<std::string>{"a"});
    engine.Step();
    EXPECT_EQ(host->log.back(), "b");
    engine.StepSeconds(0.45);
    EXPECT_EQ(host->log.back(), "b");
    // 0.45 + 0.1 = 0.55 seconds of waiting, past the 0.5 asked for.
    engine.StepSeconds(0.1);
    EXPECT_EQ(host->log.back(), "c");
}

TEST_F(Routines, AwaitingARoutineRunsItToTheEnd) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, std::vector<std::string>{"child1"});
    engine.Step();
    // One step finishes Child and goes straight on into Parent, with no frame lost between them.
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child1", "child2", "parent"}));
}

TEST_F(Routines, StoppedByDeactivationAndDestroyButNotByDisabling) {
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    engine.Step();
    // One tick came from StartRoutine itself, the other from the step.
    EXPECT_EQ(host->log.size(), 2u);  // disabling does not stop routines
    host->GetSceneObject()->SetActive(false);
    engine.Step();
    host->GetSceneObject()->SetActive(true);
    engine.Step();
    EXPECT_EQ(host->log.size(), 2u);  // deactivation stopped it for good
    EXPECT_EQ(engine.Routines().Count(), 0u);

    host->StartRoutine(host->Forever());
    Destroy(host->GetSceneObject());
    engine.Step();
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StopOneHandleAndStopFromInside) {
    auto h = host->StartRoutine(host->Forever());
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    host->StopRoutine(h);  // stopping twice is harmless
    // Drops the tick that Forever logged as it started.
    host->log.clear();
    host->StartRoutine(host->StopsItself());
    engine.Step(2);
    EXPECT_EQ(host->log, std::vector<std::string>{"before"});
}

TEST_F(Routines, CustomWaitsAndConditions) {
    // Run takes both locals by reference, so they must outlive its waits.
    Countdown countdown;
    bool flag = false;
    struct Runner : Component {
        std::vector<std::string> log;
        Routine Run(Countdown& c, bool& flag) {
            co_await c;
            log.push_back("countdown");
            co_await WaitUntil([&] { return flag; });
            log.push_back("flag");
        }
    };
    auto* r = host->GetSceneObject()->AddComponent<Runner>();
    r->StartRoutine(r->Run(countdown, flag));
    engine.Step(2);
    EXPECT_TRUE(r->log.empty());
    engine.Step();
    EXPECT_EQ(r->log, std::vector<std::string>{"countdown"});
    engine.Step(3);
    flag = true;
    engine.Step();
    EXPECT_EQ(r->log.back(), "flag");
}

// A predicate written inside `co_await` must own nothing (g++ 12 would destroy it twice there);
// a named one is copied and may own anything.
namespace {
struct Owning {
    std::shared_ptr<int> value = std::make_shared<int>(1);
    bool operator()() const { return *value != 0; }
};
template <class F>
concept Waitable = requires(F&& f) { WaitUntil(std::forward<F>(f)); };
// Owning& stands for a named predicate and plain Owning for a temporary, so letting owning
// temporaries through again breaks the build.
static_assert(Waitable<bool (*)()> && Waitable<Owning&> && !Waitable<Owning>);
}  // namespace

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
    host->StartRoutine(host->Throws());
    // The throw happens after the await, hence inside Step, which must not let it out. The second
    // step would reveal an error logged twice.
    engine.Step(2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    ASSERT_EQ(test::LoggedErrors(engine).size(), 1u);
}

TEST_F(Routines, CannotStartOnInactiveObject) {
    host->GetSceneObject()->SetActive(false);
    // The handle tests false, and the body did not run even as far as its first wait.
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_TRUE(host->log.empty());
}

namespace {
// A parent whose nested routine reads the parent's local every frame and once more as it ends.
struct Nest : Component {
    // Assigned after StartRoutine returns, when Child has already run once. The flag below must
    // therefore start false, or that first run would stop an unset handle.
    RoutineHandle parent;
    bool stopParentFromChild = false;
    // The destructor writes to Parent's local when Child's frame is destroyed, so Parent's frame
    // has to be destroyed after Child's.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    };
    Routine Child(int& depth) {
        Leave leave{depth};
        for (;;) {
            // Child is still running when this returns and writes depth on the next line, so
            // stopping the parent must not free its frame on the spot.
            if (stopParentFromChild) StopRoutine(parent);
            ++depth;
            co_await NextFrame{};
        }
    }
    Routine Parent() {
        int depth = 0;
        co_await Child(depth);
    }
};
}  // namespace

TEST_F(Routines, StoppingAParentEndsTheRoutineItAwaitsFirst) {
    const std::vector<std::pair<const char*, void (*)(Nest&)>> stops = {
        {"by handle", [](Nest& n) { n.StopRoutine(n.parent); }},
        {"all of the owner", [](Nest& n) { n.StopAllRoutines(); }},
        {"by deactivation", [](Nest& n) { n.GetSceneObject()->SetActive(false); }},
        {"by destroy", [](Nest& n) { Destroy(n.GetSceneObject()); }},
        {"from inside the child", [](Nest& n) { n.stopParentFromChild = true; }},
    };
    for (const auto& [how, stop] : stops) {
        SCOPED_TRACE(how);
        auto* nest = SceneObject::Create("nest")->AddComponent<Nest>();
        nest->parent = nest->StartRoutine(nest->Parent());
        engine.Step();
        // Parent and the Child it awaits count as two routines. The count is back at 0 after each
        // round, so the next one starts even.
        ASSERT_EQ(engine.Routines().Count(), 2u);
        stop(*nest);
        // Stopping from inside the child only sets a flag, which Child reads when the next step
        // resumes it.
        engine.Step(2);
        EXPECT_EQ(engine.Routines().Count(), 0u);
    }
}

TEST_F(Routines, AWaiterStoppedLeavesTheRoutineItWaitsForByHandle) {
    // Only a routine started by awaiting it belongs to the waiter; one named by a handle was
    // started by someone else and runs on.
    auto other = host->StartRoutine(host->Forever());
    struct Waits : Component {
        // Awaits a handle to a running routine, unlike Nest::Parent, which awaits the routine it
        // has just created.
        Routine For(RoutineHandle h) { co_await h; }
    };
    auto* waits = SceneObject::Create("waits")->AddComponent<Waits>();
    auto waiter = waits->StartRoutine(waits->For(other));
    engine.Step();
    waits->StopRoutine(waiter);
    Destroy(waits->GetSceneObject());
    engine.Step();
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_TRUE(other.IsRunning());
}
