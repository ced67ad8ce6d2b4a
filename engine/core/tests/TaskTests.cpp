/*
 * Checks tasks from completion to cancellation: who resumes an awaiting coroutine, when, and what
 * it receives. A coroutine here runs at once up to an unfinished await; setting the source's
 * result does not resume it, a later engine step on the main thread does. That is why the tests
 * set a result, step, and then look at the awaiting task. The last tests tie coroutines and
 * continuations to components, whose destruction must keep them from running on freed memory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
// Takes the task by value so that the coroutine frame holds its own handle; callers pass
// temporaries from GetTask.
Task<int> AddLater(Task<int> a, int b) {
    int v = co_await a;
    co_return v + b;
}

Task<void> Fails(Task<int> a) {
    co_await a;
    // Thrown in the resumed part, so the error has to be stored in the returned task instead of
    // leaving Step.
    throw std::runtime_error("after await");
}

struct Waiter : Component {
    std::vector<std::string> log;
    Routine Await(Task<int> t) {
        int v = co_await t;
        log.push_back("got " + std::to_string(v));
    }
};

struct Loader : Component {
    std::vector<std::string> log;
    // Owned by the component without being told: it is a member coroutine.
    Task<int> Load(Task<int> input) {
        int v = co_await input;
        log.push_back("loaded");
        co_return v;
    }
};
}  // namespace

TEST(Tasks, CompletionSourceContinuesOnTheMainThreadInALaterFrame) {
    Engine e(test::QuietOptions());
    TaskCompletionSource<int> tcs;
    Task<int> sum = AddLater(tcs.GetTask(), 2);
    EXPECT_FALSE(sum.IsCompleted());
    std::thread worker([&] { tcs.TrySetResult(40); });
    // After the join the result is certainly set, so the next check cannot pass merely because the
    // thread was late.
    worker.join();
    EXPECT_FALSE(sum.IsCompleted());  // the continuation waits for the main thread
    e.Step();
    ASSERT_TRUE(sum.IsCompleted());
    // 40 from the worker thread plus the 2 passed to AddLater.
    EXPECT_EQ(sum.Result(), 42);
    EXPECT_FALSE(tcs.TrySetResult(1));  // set once
}

TEST(Tasks, ErrorsAndCancellationReachTheAwaiter) {
    Engine e(test::QuietOptions());
    TaskCompletionSource<int> tcs;
    Task<void> f = Fails(tcs.GetTask());
    tcs.TrySetResult(1);
    e.Step();
    EXPECT_TRUE(f.IsFaulted());
    EXPECT_EQ(f.ErrorMessage(), "after await");

    TaskCompletionSource<int> canceled;
    Task<int> sum = AddLater(canceled.GetTask(), 1);
    canceled.TrySetCanceled();
    e.Step();
    // The awaiter ends as faulted, while the task it awaited counts as canceled.
    EXPECT_TRUE(sum.IsFaulted());
    EXPECT_TRUE(canceled.GetTask().IsCanceled());
}

TEST(Tasks, RoutineAwaitsTaskAndWorkerResult) {
    Engine e(test::QuietOptions());
    auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
    Task<int> work = e.Workers().Run([] { return 6 * 7; });
    w->StartRoutine(w->Await(work));
    // The worker may be slow to start on a loaded machine: wait in real time, not in a frame count.
    test::StepUntil(e, [&] { return !w->log.empty(); });
    EXPECT_EQ(w->log, std::vector<std::string>{"got 42"});
}

TEST(Tasks, AwaitingLeavesTheResultWithTheTask) {
    Engine e(test::QuietOptions());
    TaskCompletionSource<std::string> tcs;
    auto first = [](Task<std::string> t) -> Task<std::string> { co_return co_await t; };
    // Two coroutines await the same task. If an await moved the string out, the second reader or
    // the task itself would be left without it.
    Task<std::string> a = first(tcs.GetTask()), b = first(tcs.GetTask());
    tcs.TrySetResult("clip.mp4");
    e.Step();
    EXPECT_EQ(a.Result(), "clip.mp4");
    EXPECT_EQ(b.Result(), "clip.mp4");
    EXPECT_EQ(tcs.GetTask().Result(), "clip.mp4");
}

TEST(Tasks, AbandonedSourceCancelsAndFreesItsWaiters) {
    // Under the leak checker: a source dropped unset must not keep the coroutine waiting on it.
    Engine e(test::QuietOptions());
    Task<int> sum;
    Task<int> source;
    {
        // The inner scope destroys the source with no result set, while source and sum still hold
        // on to its outcome.
        TaskCompletionSource<int> tcs;
        source = tcs.GetTask();
        sum = AddLater(tcs.GetTask(), 1);
    }
    // Canceled as soon as the source dies; the waiting coroutine needs a step to hear of it.
    EXPECT_TRUE(source.IsCanceled());
    e.Step();
    EXPECT_TRUE(sum.IsFaulted());
}

TEST(Tasks, DelayCompletesAfterRealTime) {
    Engine e(test::QuietOptions());
    Task<void> d = Delay(100);
    e.Step(2);
    // The delay must outlast two steps and be over by the fifth.
    EXPECT_FALSE(d.IsCompleted());
    e.Step(3);
    EXPECT_TRUE(d.IsCompleted());
}

TEST(Tasks, MemberTaskOfADestroyedComponentIsDroppedAndItsAwaitersEnd) {
    Engine e(test::QuietOptions());
    auto* loader = SceneObject::Create("loader")->AddComponent<Loader>();
    auto* waiter = SceneObject::Create("waiter")->AddComponent<Waiter>();
    TaskCompletionSource<int> tcs;
    Task<int> load = loader->Load(tcs.GetTask());
    // Builds a chain: load waits for tcs, while next and the waiter's routine both wait for load.
    Task<int> next = AddLater(load, 1);
    waiter->StartRoutine(waiter->Await(load));
    Destroy(loader->GetSceneObject());
    e.Step();  // the component's memory is freed at the end of this frame
    // Set only after the component is freed; resuming Load now would write to the log of a dead
    // Loader.
    tcs.TrySetResult(1);
    e.Step();  // the frame would resume here: it is destroyed instead
    EXPECT_TRUE(load.IsCanceled());
    // Gives the cancellation time to travel on from load to its two awaiters.
    e.Step(2);
    EXPECT_TRUE(next.IsFaulted());
    EXPECT_TRUE(waiter->log.empty());
    EXPECT_EQ(e.Routines().Count(), 0u);
}

TEST(Tasks, ContinuationsAndAwaitsBoundToADeadOwnerAreDropped) {
    Engine e(test::QuietOptions());
    auto* live = SceneObject::Create("live")->AddComponent<Loader>();
    auto* gone = SceneObject::Create("gone")->AddComponent<Loader>();
    TaskCompletionSource<int> tcs;
    Task<int> t = tcs.GetTask();
    // A lambda coroutine is no member of Loader, so nothing ties it to the component until BoundTo
    // names the owner.
    auto boundAwait = [](Task<int> t, Loader* l) -> Task<int> {
        int v = co_await t.BoundTo(l);
        l->log.push_back("awaited");
        co_return v;
    };
    Task<int> awaitedLive, awaitedGone;
    for (Loader* l : {live, gone}) {
        // Registered before the await below, which gives the order "continued", "awaited" in the
        // log.
        t.ContinueWith(l, [l](const Task<int>&) { l->log.push_back("continued"); });
        (l == live ? awaitedLive : awaitedGone) = boundAwait(t, l);
    }
    Destroy(gone->GetSceneObject());
    e.Step();  // frees it
    tcs.TrySetResult(3);
    e.Step();
    EXPECT_EQ(live->log, (std::vector<std::string>{"continued", "awaited"}));
    EXPECT_EQ(awaitedLive.Result(), 3);
    // The dropped await cancels its task, so whoever holds it sees an end and does not wait
    // forever. From here gone itself must not be dereferenced.
    EXPECT_TRUE(awaitedGone.IsCanceled());
}
