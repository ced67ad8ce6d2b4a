/*
 * Runs sequences on a real engine, one frame of 1/30 s at a time, and checks where their items
 * fall on the timeline, which callbacks fire and how often. Probes supply the child tweens and
 * count their callbacks. Expected values follow from the frame count, so changing a Step argument
 * shifts the checks after it. The last test covers ownership: a child is driven, completed and
 * ended by its sequence, not by its own handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {
// The callbacks capture this, so a probe must stay at the same address while its tween can still
// run. Linear easing keeps the expected values a plain fraction of the duration.
struct Probe {
    float value = 0;
    int starts = 0, completes = 0, kills = 0;
    TweenPtr To(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear)
            ->OnStart([this] { ++starts; })
            ->OnComplete([this] { ++completes; })
            ->OnKill([this] { ++kills; });
    }
};
}  // namespace

TEST(Sequence, TimingOnUnscaledTimeWhileTimeScaleIsZero) {
    Engine e(test::QuietOptions());
    e.SetTimeScale(0);
    Probe a, b;
    long long callbackFrame = -1;
    int done = 0;
    // Items lie end to end: a runs from 0 to 0.3 s, a gap lasts until 0.5 s, the callback takes no
    // time, and b runs from 0.5 to 1.0 s. SetUpdate(true) lets this advance although game time
    // stands still.
    auto s = Sequence::Create()
                 ->SetUpdate(true)
                 ->Append(a.To(1, 0.3f))
                 ->AppendInterval(0.2f)
                 ->AppendCallback([&] { callbackFrame = e.FrameCount(); })
                 ->Append(b.To(2, 0.5f))
                 ->OnComplete([&] { ++done; });
    EXPECT_NEAR(s->Duration(), 1.0f, 1e-6f);
    e.Step(9);  // 0.3 s
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(a.completes, 1);
    EXPECT_EQ(b.starts, 0);
    e.Step(6);  // 0.5 s
    // The callback and the start of b share the 0.5 s mark, so both happen in frame 15.
    EXPECT_EQ(callbackFrame, 15);
    EXPECT_EQ(b.starts, 1);
    e.Step(6);
    // Frame 21 is 0.7 s, 0.2 s into b: 2 * 0.2 / 0.5 = 0.8.
    EXPECT_NEAR(b.value, 0.8f, 1e-4f);
    e.Step(8);
    EXPECT_EQ(done, 0);
    e.Step();  // 1.0 s
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->IsActive());
    e.Step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a.kills, 1);  // children end with their sequence
}

TEST(Sequence, EmptySequenceCompletesOnItsFirstUpdate) {
    Engine e(test::QuietOptions());
    e.SetTimeScale(0);
    int done = 0;
    // This sequence stays on scaled time, so its only update brings a delta of zero; having no
    // length, it must complete anyway, but not inside Create.
    auto s = Sequence::Create()->OnComplete([&] { ++done; });
    EXPECT_EQ(done, 0);
    e.Step();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->IsActive());

    bool called = false;
    Tween::DelayedCall(0.5f, [&] { called = true; });  // unscaled by default
    e.Step(14);
    EXPECT_FALSE(called);
    e.Step();
    EXPECT_TRUE(called);
}

TEST(Sequence, JoinInsertNestingAndStartValuesTakenWhenReached) {
    Engine e(test::QuietOptions());
    float x = 0;
    auto moveX = [&](float to, float d) {
        return Tween::To([&] { return x; }, [&](float v) { x = v; }, to, d)->SetEase(Ease::Linear);
    };
    Probe y, z;
    std::vector<std::string> order;
    auto inner = Sequence::Create()->Append(z.To(1, 0.3f))->AppendCallback([&] { order.push_back("inner"); });
    // Join starts y together with the item appended before it, at 0. The next Append goes after
    // the longest item so far, so x moves on from 0.6 to 0.9 s, and inner fills 0.9 to 1.2 s.
    // InsertCallback uses an absolute time and leaves the end where it is.
    auto s = Sequence::Create()
                 ->Append(moveX(1, 0.3f))
                 ->Join(y.To(5, 0.6f))
                 ->Append(moveX(3, 0.3f))  // starts from 1, where the first move left x
                 ->InsertCallback(0.1f, [&] { order.push_back("0.1"); })
                 ->Append(inner)
                 ->OnComplete([&] { order.push_back("done"); });
    EXPECT_NEAR(s->Duration(), 1.2f, 1e-5f);
    e.Step(9);
    EXPECT_EQ(x, 1);
    EXPECT_NEAR(y.value, 2.5f, 1e-4f);
    e.Step(13);  // 0.733 s
    EXPECT_NEAR(x, 1 + 2 * (0.1333f / 0.3f), 1e-3f);
    EXPECT_EQ(y.value, 5);
    e.Step(14);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z.value, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"0.1", "inner", "done"}));
}

TEST(Sequence, RestartAndYoyoLoops) {
    Engine e(test::QuietOptions());
    Probe a, b;
    int passes = 0;
    Sequence::Create()
        ->Append(a.To(1, 0.5f))
        ->AppendCallback([&] { ++passes; })
        ->SetLoops(3, LoopType::Restart);
    Sequence::Create()->Append(b.To(1, 0.5f))->SetLoops(2, LoopType::Yoyo);
    // Both are 0.3 s into their second pass of 0.5 s: restarting gives 0.3 / 0.5 = 0.6, playing
    // backwards gives 1 - 0.6 = 0.4.
    e.Step(24);  // 0.8 s
    EXPECT_NEAR(a.value, 0.6f, 1e-4f);
    EXPECT_NEAR(b.value, 0.4f, 1e-4f);  // on its way back
    EXPECT_EQ(passes, 1);
    e.Step(6);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(b.completes, 1);  // reaching its end; playing back to its start is no completion
    e.Step(15);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(a.completes, 3);
    // Reading the start again on each pass would begin at 1, where the previous pass ended, and
    // nothing would move.
    EXPECT_EQ(a.starts, 1);  // the start value was taken once
}

TEST(Sequence, KillCompleteAndRulesForChildren) {
    Engine e(test::QuietOptions());
    Probe a, b;
    auto childA = a.To(1, 1);
    auto s = Sequence::Create()->Append(childA)->Append(b.To(1, 1));
    e.Step(15);
    childA->Kill();  // driven by its sequence: ignored
    EXPECT_TRUE(childA->IsActive());
    // At 0.5 s b has not been reached yet, but killing with completion still carries it to its end
    // and raises its callback.
    s->Kill(true);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(b.completes, 1);
    EXPECT_FALSE(childA->IsActive());

    // A panel's sequence killed from its own completion callback.
    int kills = 0;
    Probe c, d;
    std::shared_ptr<Sequence> panel = Sequence::Create()->Append(c.To(1, 0.1f));
    // The callback captures the handle by reference; a captured copy would make the sequence own
    // itself. Killing during completion must not raise OnKill a second time when the sequence then
    // ends.
    panel->OnComplete([&] { panel->Kill(); })->OnKill([&] { ++kills; });
    e.Step(5);
    EXPECT_EQ(kills, 1);

    // What cannot be added logs an error and is left out.
    size_t errors = test::LoggedErrors(e).size();
    // Empty, so the step below completes it; the Append after that comes too late and is the first
    // of the three errors. Null and the sequence itself are the other two.
    auto started = Sequence::Create();
    e.Step();
    started->Append(d.To(1, 1));
    auto other = Sequence::Create();
    other->Append(nullptr)->Append(other);
    EXPECT_EQ(other->ItemCount(), 0);
    EXPECT_EQ(test::LoggedErrors(e).size(), errors + 3);
}
