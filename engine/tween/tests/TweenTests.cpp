/*
 * Checks single tweens frame by frame: when they start, what value each frame gives, how delay,
 * time scale, loops and restarts change that, and how they end. A tween goes from creation to its
 * start on a later update, then through updates to completion, and is killed on completion unless
 * SetAutoKill(false) keeps it. Engine steps of 1/30 s drive it all, so expected values are worked
 * out from frame counts. Probe counts the callbacks; TweenManager finds tweens again by their
 * target.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {
// A float the tweens animate, with counts of the callbacks they raise.
struct Probe {
    float value = 0;
    int starts = 0, updates = 0, steps = 0, completes = 0, kills = 0;

    // The probe's own address is the target, which lets tests reach its tweens through
    // TweenManager. The callbacks hold this too, so a probe must not move while its tween can run.
    TweenPtr To(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear)
            ->SetTarget(this)
            ->OnStart([this] { ++starts; })
            ->OnUpdate([this] { ++updates; })
            ->OnStepComplete([this] { ++steps; })
            ->OnComplete([this] { ++completes; })
            ->OnKill([this] { ++kills; });
    }
};
}  // namespace

TEST(Tween, StartsOnTheNextUpdateNotInTheCreatingCall) {
    Engine e(test::QuietOptions());
    Probe p;
    p.value = 5;
    auto t = p.To(35, 1);  // 30 per second
    EXPECT_EQ(p.starts, 0);
    EXPECT_FLOAT_EQ(p.value, 5);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 1);
    p.value = 20;  // the start value is read when the tween starts
    e.Step();
    EXPECT_EQ(p.starts, 1);
    // Started from 20, the tween covers 15 in 30 frames, 0.5 in the first. A start value read at
    // creation would give 5 + 1 = 6 instead.
    EXPECT_NEAR(p.value, 20.5f, 1e-4f);

    // Made by a callback during an update: waits for the next one.
    Probe q;
    float seenInSameUpdate = -1;
    // A duration of 0 completes on the first update, so the callback makes q in the middle of that
    // update. Updating q in the same pass would let a chain of such callbacks run through several
    // tweens in one frame.
    auto chain = p.To(p.value, 0)->OnComplete([&] {
        q.To(1, 1);
        seenInSameUpdate = q.value;
    });
    e.Step();
    EXPECT_EQ(seenInSameUpdate, 0);
    EXPECT_EQ(q.value, 0);
    EXPECT_EQ(q.starts, 0);
    e.Step();
    EXPECT_EQ(q.starts, 1);
}

TEST(Tween, CompletesOnceAtItsEndAndEndedHandlesAreInert) {
    Engine e(test::QuietOptions());
    Probe p;
    auto t = p.To(1, 0.3f);  // 9 frames of 1/30 s
    // Frame 8 is 0.267 s, still short of the end. Frame 9 must then give exactly 1, although a sum
    // of float frame times need not be exactly 0.3.
    e.Step(8);
    EXPECT_LT(p.value, 1);
    EXPECT_EQ(p.completes, 0);
    e.Step();
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1);
    // An ended tween is no longer active but still reports that it completed. The four calls below
    // must neither revive it nor raise its callbacks again.
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    t->Restart();
    t->Complete();
    t->Kill(true);
    t->Play();
    e.Step(20);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1);
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST(Tween, DelayAndScaledOrUnscaledTime) {
    Engine e(test::QuietOptions());
    Probe delayed, scaled, unscaled;
    // The delay comes before the duration, so this one needs 1.5 s of game time in total: 15
    // frames of waiting and 30 of movement.
    delayed.To(1, 1)->SetDelay(0.5f);
    scaled.To(1, 1);
    unscaled.To(1, 1)->SetUpdate(true);
    e.Step(14);
    EXPECT_EQ(delayed.starts, 0);
    e.Step();  // 0.5 s: the delay is over
    EXPECT_EQ(delayed.starts, 1);
    EXPECT_NEAR(delayed.value, 0, 1e-4f);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-4f);
    // Half a second passes without game time: scaled and delayed hold their values, while unscaled
    // goes from 0.5 to its end.
    e.SetTimeScale(0);
    e.Step(15);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-4f);  // game time stands still
    EXPECT_NEAR(delayed.value, 0, 1e-4f);
    EXPECT_EQ(unscaled.value, 1);
    EXPECT_EQ(unscaled.completes, 1);
    e.SetTimeScale(1);
    e.Step(15);
    EXPECT_NEAR(delayed.value, 0.5f, 1e-4f);
    e.Step(15);
    EXPECT_EQ(delayed.value, 1);
    EXPECT_EQ(delayed.completes, 1);
}

TEST(Tween, YoyoRestartAndIncrementalLoops) {
    Engine e(test::QuietOptions());
    Probe yoyo, restart, incremental, endless;
    yoyo.To(1, 1)->SetLoops(2, LoopType::Yoyo);
    restart.To(1, 1)->SetLoops(3, LoopType::Restart);
    incremental.To(1, 1)->SetLoops(2, LoopType::Incremental);
    endless.To(1, 1)->SetLoops(-1, LoopType::Yoyo);
    e.Step(45);  // 1.5 s
    // All are halfway through the second pass: yoyo is at 1 - 0.5, restart at 0.5, and incremental
    // builds on the first pass with 1 + 0.5. Yoyo and restart happen to agree here, so the step to
    // 1.8 s tells them apart, 0.2 against 0.8.
    EXPECT_NEAR(yoyo.value, 0.5f, 1e-4f);
    EXPECT_NEAR(restart.value, 0.5f, 1e-4f);
    EXPECT_NEAR(incremental.value, 1.5f, 1e-4f);
    e.Step(9);  // 1.8 s: the yo-yo is on its way back
    EXPECT_NEAR(yoyo.value, 0.2f, 1e-4f);
    EXPECT_EQ(yoyo.steps, 1);
    e.Step(6);  // 2 s
    EXPECT_EQ(yoyo.value, 0);
    // Each pass is a step, the way back included, but completion comes once, after the last pass.
    // An even number of yo-yo passes therefore completes at the start value.
    EXPECT_EQ(yoyo.steps, 2);
    EXPECT_EQ(yoyo.completes, 1);
    EXPECT_EQ(incremental.value, 2);
    EXPECT_EQ(restart.completes, 0);
    e.Step(30);
    EXPECT_EQ(restart.value, 1);
    EXPECT_EQ(restart.steps, 3);
    EXPECT_EQ(restart.completes, 1);
    e.Step(7 * 30 + 9);  // 10.3 s: loop 10 of the endless yo-yo plays forwards
    // Passes count from 0, so an even one plays forwards. The wider tolerance leaves room for
    // rounding over 309 frames.
    EXPECT_NEAR(endless.value, 0.3f, 1e-3f);
    EXPECT_EQ(endless.completes, 0);
}

// Value tweens update inside a loop by a shorter way than other kinds; a custom tween of the
// same settings takes the general one, so the two must agree at every frame.
TEST(Tween, ValueTweensAgreeWithTheGeneralUpdateEveryFrame) {
    struct Case {
        float duration;
        int loops;
        LoopType type;
        float delay;
        Ease ease;
        int completeAtUpdate;  // an OnUpdate handler completes the tween at this update (0: never)
    };
    // Together the cases put the end of a pass on a frame, just after one and between two: 0.1 s
    // of delay plus 0.25 s is 0.35 s, between frames 10 and 11. They also cover no duration at
    // all, endless loops and completion from inside the tween's own update.
    const Case cases[] = {
        {0.3f, 1, LoopType::Restart, 0, Ease::Linear, 0},      // ends exactly on a frame
        {0.100005f, 3, LoopType::Yoyo, 0, Ease::Linear, 0},   // ends a hair after a frame
        {0.25f, 3, LoopType::Restart, 0.1f, Ease::OutQuad, 0},  // loop ends between frames
        {0.7f, 4, LoopType::Yoyo, 0, Ease::InOutSine, 0},
        {1.0f / 3, -1, LoopType::Yoyo, 0.05f, Ease::OutQuad, 0},
        {0.5f, 2, LoopType::Restart, 0, Ease::OutBack, 0},
        {0, 3, LoopType::Restart, 0, Ease::OutQuad, 0},
        {2, 1, LoopType::Restart, 0, Ease::OutQuad, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", loops " << c.loops);
        Engine e(test::QuietOptions());
        struct Seen {
            float value = 0;
            int updates = 0, steps = 0, completes = 0;
        } fast, general;
        auto settle = [&c](const TweenPtr& t, Seen& seen) {
            t->SetLoops(c.loops, c.type)->SetDelay(c.delay)->SetEase(c.ease);
            // A strong handle in the callback would make the tween own itself and never be
            // released.
            std::weak_ptr<Tween> self = t;
            t->OnUpdate([&seen, self, &c] {
                // The count is raised before the comparison, so it is at least 1 and a setting of
                // 0 never matches.
                if (++seen.updates == c.completeAtUpdate)
                    if (auto t = self.lock()) t->Complete();
            });
            t->OnStepComplete([&seen] { ++seen.steps; });
            t->OnComplete([&seen] { ++seen.completes; });
        };
        const float from = 0, to = 10;
        // The general tween only receives the eased fraction and interpolates here by hand. The
        // results are compared for equality, not closeness, so this expression must round just as
        // the value tween's does.
        TweenPtr a = Tween::To([&fast] { return fast.value; }, [&fast](float v) { fast.value = v; }, to, c.duration);
        TweenPtr b =
            Tween::Custom({}, [&](float eased) { general.value = from + (to - from) * eased; }, c.duration);
        settle(a, fast);
        settle(b, general);
        for (int frame = 0; frame < 90; ++frame) {
            // Frame 40 comes after 1.33 s. Only the 0.7 s case with four loops and the endless one
            // still run then; for the others the restart must do nothing on both sides.
            if (frame == 40) {  // waits its delay again, if it is still running
                a->Restart();
                b->Restart();
            }
            e.Step();
            // Assertions stop at the first frame that differs, before one difference spreads into
            // a failure on each later frame.
            ASSERT_EQ(fast.value, general.value) << "frame " << frame;
            ASSERT_EQ(a->Elapsed(), b->Elapsed()) << "frame " << frame;
            ASSERT_EQ(a->CompletedLoops(), b->CompletedLoops()) << "frame " << frame;
            ASSERT_EQ(a->IsActive(), b->IsActive()) << "frame " << frame;
            ASSERT_EQ(fast.updates, general.updates) << "frame " << frame;
            ASSERT_EQ(fast.steps, general.steps) << "frame " << frame;
            ASSERT_EQ(fast.completes, general.completes) << "frame " << frame;
        }
    }
}

TEST(Tween, KillAndCompleteByTargetAndKillAll) {
    Engine e(test::QuietOptions());
    Probe a1, b;
    float a2 = 0;
    a1.To(1, 1);
    Tween::To([&] { return a2; }, [&](float v) { a2 = v; }, 4.0f, 1)->SetTarget(&a1);  // same target
    b.To(1, 1);
    e.Step(3);
    EXPECT_TRUE(TweenManager::IsTweening(&a1));
    // The result counts tweens, not targets: both tweens on a1 are completed, each to its own end,
    // and b is left running.
    EXPECT_EQ(TweenManager::Complete(&a1), 2);
    EXPECT_EQ(a1.value, 1);
    EXPECT_EQ(a2, 4);
    EXPECT_EQ(a1.completes, 1);
    EXPECT_FALSE(TweenManager::IsTweening(&a1));
    EXPECT_TRUE(TweenManager::IsTweening(&b));
    float before = b.value;
    EXPECT_EQ(TweenManager::Kill(&b), 1);
    EXPECT_EQ(b.completes, 0);
    EXPECT_EQ(b.kills, 1);
    e.Step(3);
    EXPECT_EQ(b.value, before);
    EXPECT_EQ(TweenManager::Kill(&b), 0);
    // A null target matches nothing and must not act as a wildcard.
    EXPECT_EQ(TweenManager::Kill(static_cast<const void*>(nullptr)), 0);

    // Kill with completion, and kill everything (running and just made) from inside a callback.
    Probe c, d, f;
    c.To(1, 1);
    e.Step();
    EXPECT_EQ(TweenManager::Kill(&c, true), 1);
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(c.completes, 1);
    d.To(1, 1);
    // While its completion callback runs, f still counts as active, so the result is 2. Killing
    // the whole list from inside an update must not disturb that update or kill a tween twice.
    f.To(1, 0.1f)->OnComplete([&] { EXPECT_EQ(TweenManager::KillAll(), 2); });  // d, and f itself
    e.Step(3);
    EXPECT_EQ(d.kills, 1);
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
    d.To(1, 1);
    EXPECT_EQ(TweenManager::KillAll(true), 1);  // a tween that never started completes too
    EXPECT_EQ(d.value, 1);
}

TEST(Tween, PauseAndNonAutoKillRestart) {
    Engine e(test::QuietOptions());
    Probe p;
    auto t = p.To(1, 0.3f)->SetAutoKill(false);
    // Pausing comes before the first update, so the tween has not even read its start value after
    // a full second.
    t->Pause();
    e.Step(30);
    EXPECT_EQ(p.starts, 0);
    t->Play();
    e.Step(9);
    EXPECT_EQ(p.completes, 1);
    // Without automatic killing, a finished tween stays active and complete but no longer playing,
    // which is what lets Restart work below.
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
    p.value = 7;  // not read again: a restart plays from the original start
    t->Restart();
    // Restart writes the start value at once, without waiting for an update; Rewind and Goto below
    // do the same.
    EXPECT_EQ(p.value, 0);
    e.Step(3);
    EXPECT_NEAR(p.value, 1.0f / 3, 1e-4f);
    e.Step(6);
    EXPECT_EQ(p.completes, 2);
    t->Rewind();
    EXPECT_EQ(p.value, 0);
    // Rewind also stops the tween, so these frames leave the value at 0.
    e.Step(5);
    EXPECT_EQ(p.value, 0);
    t->Goto(0.15f);
    // 0.15 s of 0.3 s is half way.
    EXPECT_NEAR(p.value, 0.5f, 1e-5f);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(p.kills, 1);
}

TEST(Tween, ValueKindsFromRelativeAndDefaultEase) {
    Engine e(test::QuietOptions());
    // Set before any tween is made. Only the relative vector tween below keeps this default; the
    // others choose Linear.
    TweenManager::SetDefaultEase(Ease::InQuad);
    int count = 0;
    Color color = Color::Black();
    Quaternion q = Quaternion::Identity();
    Vector3 v(1, 1, 1);
    float from = 10;
    Tween::To([&] { return count; }, [&](int x) { count = x; }, 3, 1)->SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::White(), 1)->SetEase(Ease::Linear);
    Tween::To([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 1)
        ->SetEase(Ease::Linear);
    Tween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(1, 2, 3), 1)
        ->SetRelative();  // default ease
    // From runs the other way: it starts at the given 0 and ends at the value held before, 10.
    Tween::From([&] { return from; }, [&](float x) { from = x; }, 0.0f, 1)->SetEase(Ease::Linear);
    e.Step(15);
    EXPECT_EQ(count, 2);  // 1.5 rounds
    EXPECT_NEAR(color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);  // slerped
    // InQuad at half time is 0.25, and the relative end adds 3 to z: 1 + 0.75 = 1.75.
    EXPECT_NEAR(v.z, 1 + 3 * 0.25f, 1e-3f);                                       // InQuad at 0.5
    EXPECT_NEAR(from, 5, 1e-3f);
    e.Step(15);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(v == Vector3(2, 3, 4));
    EXPECT_EQ(from, 10);
}

TEST(Tween, AFailingSetterKillsOnlyItsTween) {
    Engine e(test::QuietOptions());
    Probe ok;
    bool killed = false;
    // The exception must stay inside this tween's update. ok, made after it, still has to advance,
    // and the single error after two frames shows that the broken setter is not tried again.
    Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("broken setter"); }, 1.0f, 1)
        ->OnKill([&] { killed = true; });
    ok.To(1, 1);
    e.Step(2);
    EXPECT_TRUE(killed);
    EXPECT_GT(ok.value, 0);
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}
