/*
 * Runs particle systems frame by frame and compares particle counts and play states with what
 * rate, lifetime and duration predict. The tests share a helper that makes a system emitting 10
 * particles a second, each living 1 second, so the frame counts passed to Step translate directly
 * into expected numbers. Stopping is a process here: emission ends first, the live particles run
 * out, and only then does the system count as stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// 30 frames per second of simulated time.
ParticleSystem* MakeSystem(const char* name = "Sparks") {
    auto* ps = SceneObject::Create(name)->AddComponent<ParticleSystem>();
    ps->SetRateOverTime(10.0f);
    ps->SetStartLifetime(1.0f);
    return ps;
}

TEST(ParticleSystem, RateAndLifetimeGiveTheSteadyCount) {
    Engine e(test::QuietOptions());
    ParticleSystem* ps = MakeSystem();
    EXPECT_TRUE(ps->IsPlaying());  // plays on awake
    // 15 frames are half a second, so 10 per second gives 5 particles.
    e.Step(15);
    EXPECT_EQ(ps->ParticleCount(), 5);
    e.Step(45);
    EXPECT_EQ(ps->ParticleCount(), 10);  // rate x lifetime once the first ones die
    // Turning emission off is not a stop: 30 frames later the last particle has lived its second,
    // yet the system still plays.
    ps->SetEmissionEnabled(false);
    e.Step(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(ParticleSystem, StopLetsParticlesDieThenAppliesTheStopAction) {
    struct Case {
        ParticleSystemStopAction action;
    } cases[] = {{ParticleSystemStopAction::None},
                 {ParticleSystemStopAction::Disable},
                 {ParticleSystemStopAction::Destroy},
                 {ParticleSystemStopAction::Callback}};
    for (auto c : cases) {
        Engine e(test::QuietOptions());
        ParticleSystem* ps = MakeSystem();
        ps->SetStopAction(c.action);
        // This reference tests false once the object is destroyed. In the Destroy case ps is then
        // no longer valid, so the checks below touch it only while obj holds.
        Ref<SceneObject> obj(ps->GetSceneObject());
        int callbacks = 0;
        ps->onParticleSystemStopped += [&](ParticleSystem&) { ++callbacks; };
        e.Step(15);
        ps->Stop();
        EXPECT_FALSE(ps->IsEmitting());
        EXPECT_FALSE(ps->IsStopped());
        e.Step(15);
        EXPECT_GT(ps->ParticleCount(), 0);  // the youngest still live
        EXPECT_EQ(callbacks, 0);
        // Now 31 frames have passed since Stop, just over the 1 second lifetime, so even the
        // youngest particle is gone and the stop action has run.
        e.Step(16);
        ASSERT_EQ(callbacks, c.action == ParticleSystemStopAction::Callback ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(obj), c.action != ParticleSystemStopAction::Destroy);
        if (obj) {
            EXPECT_EQ(obj->ActiveSelf(), c.action != ParticleSystemStopAction::Disable);
            EXPECT_TRUE(ps->IsStopped());
            EXPECT_EQ(ps->ParticleCount(), 0);
        }
    }
}

TEST(ParticleSystem, ChildrenFollowPlayStopAndClear) {
    Engine e(test::QuietOptions());
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->IsStopped());
    EXPECT_TRUE(child->IsStopped());
    // Passing false leaves the children out; the plain Play() below includes them and restarts the
    // child.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_TRUE(child->IsStopped());
    parent->Play();
    e.Step(10);
    EXPECT_GT(child->ParticleCount(), 0);
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_EQ(parent->ParticleCount(), 0);
}

TEST(ParticleSystem, EmitPauseAndNonLoopingDuration) {
    Engine e(test::QuietOptions());
    ParticleSystem* ps = MakeSystem();
    ps->SetPlayOnAwake(false);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Emit(7);
    EXPECT_EQ(ps->ParticleCount(), 7);
    ps->Play();
    ps->Pause();
    e.Step(60);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->ParticleCount(), 7);  // frozen
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);

    ps->SetLoop(false);
    ps->SetDuration(0.5f);
    ps->SetStartColor(MinMaxGradient(Color::Red(), Color::Blue()));
    ps->Play();
    // 20 frames are about 0.67 s: past the 0.5 s duration, so emission has ended, but short of the
    // 1 s lifetime, so none has died.
    e.Step(20);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 5);  // half a second at 10 per second
    for (const auto& p : ps->Particles()) {
        EXPECT_EQ(p.color.g, 0);
        // A start colour lies on the straight line from red to blue, so what one channel loses the
        // other gains, for instance 204 + 51.
        EXPECT_EQ(static_cast<int>(p.color.r) + p.color.b, 255);
    }
    e.Step(30);
    EXPECT_TRUE(ps->IsStopped());
}

}  // namespace
