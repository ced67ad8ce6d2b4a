/*
 * Covers helpers that depend on frames passing: the object pool, the coroutine host, swipe
 * detection, a wait that a double tap can cut short, and a mover that heads for a target. Each
 * test owns an engine, steps it by hand and feeds it injected touches where needed, so the timing
 * is exact and repeatable. The pool tests share a fixture with one prefab, whose counter component
 * records the spawn messages that reach each copy.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AsyncProcessor.h"
#include "core/LevelScroller.h"
#include "core/SimplePool.h"
#include "core/SwipeDirectionDetector.h"
#include "core/WaitForSecondsOrDoubleInput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"

using namespace engine;
using core::SimplePool;

namespace {
// Sits on the prefab, so each copy carries its own counter. Returning false for other messages
// tells the sender that they weren't handled.
struct SpawnCounter : Component {
    int spawns = 0;
    bool HandleMessage(std::string_view message, std::string_view) override {
        if (message != "OnSpawn") return false;
        ++spawns;
        return true;
    }
};
}  // namespace

class SimplePoolTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, which creating the prefab relies on.
    SimplePoolTest() {
        prefab = SceneObject::Create("Coin");
        prefab->AddComponent<SpawnCounter>();
    }
    SceneObject* Spawn() { return SimplePool::Spawn(prefab, Vector3(1, 2, 3), Quaternion::Identity()); }
    Engine engine{test::QuietOptions()};
    SceneObject* prefab = nullptr;
};

TEST_F(SimplePoolTest, ReusesTheLastDespawnedAndSendsOnSpawnEachTime) {
    SceneObject* first = Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, prefab);
    EXPECT_EQ(first->Name(), "Coin");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Position(), Vector3(1, 2, 3));
    SimplePool::Despawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    SceneObject* again = Spawn();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveSelf());
    // Two, because the reused copy keeps its components and their state: one message from the
    // first spawn and one from the second. Code on pooled objects must therefore reset itself in
    // OnSpawn.
    EXPECT_EQ(again->GetComponent<SpawnCounter>()->spawns, 2);
}

TEST_F(SimplePoolTest, DespawnTwicePushesOnce) {
    SceneObject* o = Spawn();
    SimplePool::Despawn(o);
    // The object is already inactive, so this call must not push it again. Were it held twice, the
    // two spawns below would hand the same object to two users.
    SimplePool::Despawn(o);
    EXPECT_EQ(Spawn(), o);
    EXPECT_NE(Spawn(), o);  // the stack held it once
}

TEST_F(SimplePoolTest, PreloadTopsUpTheInactiveObjects) {
    SceneObject* a = Spawn();
    SceneObject* b = Spawn();
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    // Five is the wanted total, not the number to add: the two waiting copies are used and three
    // new ones made. The copies come back inactive and still belong to the pool.
    std::vector<SceneObject*> objects = SimplePool::Preload(prefab, 5);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0], b);  // last despawned first
    EXPECT_EQ(objects[1], a);
    std::set<SceneObject*> distinct(objects.begin(), objects.end());
    EXPECT_EQ(distinct.size(), 5u);
    for (SceneObject* o : objects) EXPECT_FALSE(o->ActiveSelf());
    // Each of five spawns has to come from the preloaded set, so preloading really saves making
    // copies later.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(distinct.count(Spawn()));
}

TEST_F(SimplePoolTest, ActiveSceneChangeForgetsPools) {
    SceneObject* o = Spawn();
    SimplePool::Despawn(o);
    engine.Scenes().RegisterScene("Level", [](Scene) {});
    // Additive loading keeps the first scene and the despawned copy alive, so the fresh copy can
    // only be due to the forgotten pool.
    Scene level = engine.Scenes().LoadScene("Level", LoadSceneMode::Additive);
    engine.Scenes().SetActiveScene(level);
    SceneObject* fresh = Spawn();
    EXPECT_NE(fresh, o);
    EXPECT_TRUE(Exists(o));  // the pool never destroys its copies
}

TEST_F(SimplePoolTest, DespawnOfStrangerSwitchesItOffWithALogLine) {
    SceneObject* stranger = SceneObject::Create("Rock");
    SimplePool::Despawn(stranger);
    EXPECT_FALSE(stranger->ActiveSelf());
    bool logged = false;
    for (auto& [type, msg] : engine.Log().Recent())
        logged |= msg == "Object 'Rock' wasn't spawned from a pool. Disabling it instead.";
    EXPECT_TRUE(logged);
}

TEST(AsyncProcessor, RunsRoutinesOnAKeptObject) {
    Engine e(test::QuietOptions());
    int steps = 0;
    // The counter is passed as a parameter, not captured: captures live in the lambda object,
    // while a coroutine keeps its own copy of its parameters, here the reference to steps.
    auto routine = [](int& n) -> Routine {
        ++n;
        co_await NextFrame{};
        ++n;
    };
    // The routine runs at once up to its first wait, so steps is 1 before any frame is stepped.
    core::AsyncProcessor::StartCR(routine(steps));
    EXPECT_EQ(steps, 1);
    e.Step(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(core::AsyncProcessor::Instance()->GetSceneObject()->SceneHandle(),
              e.Scenes().KeptObjectsScene().Handle());
}

TEST(SwipeDirectionDetector, DirectionsInReferencePixels) {
    struct Case {
        Vector2 move;  // screen pixels on a 720 x 1280 screen (half the reference)
        std::vector<std::string> expected;
    };
    // Both axes are scaled by 2 here, so 50 screen pixels count as 100. "ended" is reported first,
    // and also for a swipe too short to have a direction. In {50, 10} the sideways part is larger,
    // so it counts as right.
    const Case cases[] = {
        {{0, -50}, {"ended", "down"}},  // 100 reference pixels
        {{0, -30}, {"ended"}},          // 60: too short
        {{50, 10}, {"ended", "right"}}, {{-50, 0}, {"ended", "left"}},
        {{40, 40}, {"ended", "up"}},  // diagonal counts as vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.move.x) + "," + std::to_string(c.move.y));
        Engine e(test::QuietOptions());
        Screen::SetResolution(720, 1280);
        auto* d = SceneObject::Create("swipe")->AddComponent<core::SwipeDirectionDetector>();
        std::vector<std::string> seen;
        d->OnSwipeEnded = [&] { seen.push_back("ended"); };
        d->OnSwipeUp = [&] { seen.push_back("up"); };
        d->OnSwipeDown = [&] { seen.push_back("down"); };
        d->OnSwipeLeft = [&] { seen.push_back("left"); };
        d->OnSwipeRight = [&] { seen.push_back("right"); };
        e.Step();
        // Press and release fall in different frames, so the detector sees a start and an end
        // position, and the swipe is the difference between them.
        InputInjector::TouchDown(0, {300, 600});
        e.Step();
        InputInjector::TouchUp(0, {300 + c.move.x, 600 + c.move.y});
        e.Step();
        e.Step();
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(WaitForSecondsOrDoubleInput, SecondTapWithinIntervalEndsTheWait) {
    struct Case {
        int framesBetweenTaps;  // at 30 frames per second
        bool ends;
    };
    // At 30 frames per second, 3 frames are 0.1 s, inside the 0.15 s interval, and 6 frames are
    // 0.2 s, outside it.
    const Case cases[] = {{3, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBetweenTaps);
        Engine e(test::QuietOptions());
        // The full wait of 10 s can't run out here, as the loop lasts 9 frames at most, or 0.3 s.
        // Only the double tap can end it.
        core::WaitForSecondsOrDoubleInput wait(10, 0.15f, KeyCode::Mouse0);
        bool ended = false;
        for (int frame = 0; frame <= c.framesBetweenTaps + 2 && !ended; ++frame) {
            if (frame == 0 || frame == c.framesBetweenTaps) InputInjector::Tap(0, {10, 10});
            e.Step();
            ended = !wait.KeepWaiting();
        }
        EXPECT_EQ(ended, c.ends);
    }
}

TEST(LevelScroller, PositionTargetStopsOnceTransformTargetKeepsReporting) {
    Engine e(test::QuietOptions());
    auto* s = SceneObject::Create("level")->AddComponent<core::LevelScroller>();
    int reached = 0;
    s->OnTargetReached = [&] { ++reached; };
    // StartMove needs a target set beforehand; without one the mover stays idle.
    s->StartMove();  // no target: a warning, no movement
    EXPECT_FALSE(s->IsMoving());
    s->SetSpeed(10);
    s->SetTarget(Vector3(1, 0, 0));
    s->StartMove();
    e.Step(30);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(s->IsMoving());
    // Arrival means coming close enough, so the final position is compared with a tolerance and
    // not for equality.
    EXPECT_LT(Vector3::Distance(s->GetTransform()->LocalPosition(), Vector3(1, 0, 0)), 0.1f);

    auto* node = SceneObject::Create("node");
    // The node lies 0.05 away, within the 0.1 tolerance used above, so the target counts as
    // reached from the first frame.
    node->GetTransform()->SetPosition(s->GetTransform()->Position() + Vector3(0.05f, 0, 0));
    reached = 0;
    s->SetTarget(node->GetTransform());
    s->StartMove();
    e.Step(5);
    // A transform may move away again, so the mover keeps following it and reports on each frame
    // in reach: 5 steps give 5 reports. A handler meant to act once must guard against that.
    EXPECT_EQ(reached, 5);
    EXPECT_TRUE(s->IsMoving());
}
