/*
 * Checks small scene effects: wrapping, dragging, sound with particles, growth, a flare, lagging
 * attachments, a position lock and spawned rewards. Two tests call a pure calculation with a table
 * of cases. The others put the component on a bare object, step the engine and read the transform,
 * the phase or the component's state. Many expectations rest on the total time stepped so far, so
 * changing one step shifts those after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/effects/AudibleParticleEmitter.h"
#include "core/ui/effects/CameraDragController.h"
#include "core/ui/effects/DragHandler.h"
#include "core/ui/effects/GrowOnSpawn.h"
#include "core/ui/effects/LensFlareEffect.h"
#include "core/ui/effects/LocalPosWrapAroundHelper.h"
#include "core/ui/effects/LooseAttachment.h"
#include "core/ui/effects/OverlayShaderSwapper.h"
#include "core/ui/effects/PositionLock.h"
#include "core/ui/effects/RewardObject.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FindObjects.h"
#include "engine/input/InputInjector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

// The range includes its minimum but not its maximum, so 100 in 0 to 100 becomes 0. From -100 to
// 100 the width is 200, and -250 moves up once to -50. A box of no width gives its minimum, where
// a remainder by the width would have no meaning.
TEST(LocalPosWrapAround, WrapsEachAxisIntoItsBox) {
    struct Case {
        float value, min, max, wrapped;
    };
    for (const Case& c : {Case{130, 0, 100, 30}, Case{-10, 0, 100, 90}, Case{50, 0, 100, 50},
                          Case{100, 0, 100, 0}, Case{7, 5, 5, 5}, Case{-250, -100, 100, -50}})
        EXPECT_FLOAT_EQ(core::LocalPosWrapAroundHelper::Wrap(c.value, c.min, c.max), c.wrapped) << c.value;
}

// The trigger vector gives both direction and distance, here 100 upwards. A drag of {50, 150}
// leans about 18 degrees and triggers, while {0, -200} is long enough but points the opposite way.
// A drag of zero has no direction and must be refused as well.
TEST(DragHandler, TriggersOnlyPastTheDistanceWithinSixtyDegrees) {
    Engine e(coreuitest::Options());
    auto* drag = SceneObject::Create("Drag")->AddComponent<core::DragHandler>();
    drag->dragTriggerDistance = {0, 100};
    struct Case {
        Vector2 delta;
        bool triggers;
    };
    for (const Case& c : {Case{{0, 101}, true}, Case{{0, 99}, false}, Case{{50, 150}, true},
                          Case{{150, 100}, false}, Case{{0, -200}, false}, Case{{0, 0}, false}})
        EXPECT_EQ(drag->Triggers(c.delta), c.triggers) << c.delta.x << "," << c.delta.y;
}

// The sources are used in turn, one for each burst. The clips last a second, far longer than the
// four steps, so the first three bursts occupy all three sources and the fourth finds none free.
TEST(AudibleParticleEmitter, BurstsWhileTheCurrentSourcePlaysStaySilent) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::Create("Sparks");
    auto* particles = o->AddComponent<ParticleSystem>();
    particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);  // bursts only
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i) {
        sources.push_back(o->AddComponent<AudioSource>());
        sources.back()->SetClip(AudioClip::Create("pop", 44100, 1, 44100));  // one second
    }
    o->AddComponent<core::AudibleParticleEmitter>();
    e.Step();
    for (int burst = 0; burst < 4; ++burst) {
        particles->Emit(1);
        e.Step();
    }
    for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());
    // The fourth burst found the first source still playing: skipped, and the first comes next.
    e.StepSeconds(1.1);
    for (AudioSource* s : sources) EXPECT_FALSE(s->IsPlaying());
    // Only the first source may start now. Had the silent burst moved the turn on, the second one
    // would play instead.
    particles->Emit(1);
    e.Step();
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
}

// The curve multiplies the scale the object had: its 0 gives a scale of 0 during the delay, and
// its 1 restores the 2. Once grown, the component removes itself.
TEST(GrowOnSpawn, ShowsTheCurvesFirstValueUntilItsDelayHasPassed) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::Create("Plant");
    o->GetTransform()->SetLocalScale({2, 2, 2});
    auto* grow = o->AddComponent<core::GrowOnSpawn>();
    grow->MaxRandomDelay = 0.5f;
    grow->MinGrowDuration = grow->MaxGrowDuration = 1;
    grow->GrowCurve = AnimationCurve::Linear(0, 0, 1, 1);
    e.Step();
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(0, 0, 0));
    // The longest random delay of 0.5 s plus 1 s of growth makes 1.5 s, so 2 s is enough for
    // whatever delay was drawn.
    e.StepSeconds(2);
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(o->GetComponent<core::GrowOnSpawn>(), nullptr);
}

// The backward play lowers the phase, which is below 0.8 after 0.3 s. The forward play then starts
// at 0 and does not carry on from there, so 0.5 s later it is near 0.5. After 1.2 s it has passed
// 1 without being clamped, and the object is switched off.
TEST(LensFlareEffect, PlayingForwardDuringABackwardPlayRestartsFromZero) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::Create("Flare");
    auto* flare = o->AddComponent<core::LensFlareEffect>();
    o->SetActive(false);
    flare->PlayBackward(1);
    e.StepSeconds(0.3);
    EXPECT_LT(flare->Phase(), 0.8f);
    flare->PlayForward(1);
    EXPECT_LT(flare->Phase(), 0.1f);
    e.StepSeconds(0.5);
    EXPECT_GT(flare->Phase(), 0.4f);
    EXPECT_LT(flare->Phase(), 0.7f);
    e.StepSeconds(0.7);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_GT(flare->Phase(), 1);
}

// On its first step the attachment moves from its parent to the animation space and remembers the
// parent as its root. From there it no longer inherits the root's turns and has to follow them
// itself. The root turns by 90 degrees at once and the lag is limited to 45, so the tail ends up
// exactly 45 behind.
TEST(LooseAttachment, ASuddenTurnOfTheRootLeavesExactlyTheMaximumLag) {
    Engine e(coreuitest::Options());
    SceneObject* space = SceneObject::Create("AnimSpace");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* o = SceneObject::Create("Tail");
    o->GetTransform()->SetParent(root->GetTransform(), false);
    auto* loose = o->AddComponent<core::LooseAttachment>();
    loose->SetAnimSpace(space->GetTransform());
    loose->SetRotation(45, 90, AnimationCurve::Constant(0, 1, 1));
    e.Step();
    EXPECT_EQ(loose->Root(), root->GetTransform());
    EXPECT_EQ(o->GetTransform()->Parent(), space->GetTransform());
    root->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    e.Step();
    EXPECT_NEAR(Quaternion::Angle(root->GetTransform()->Rotation(), o->GetTransform()->Rotation()), 45,
                1e-3f);
}

// The position is set before the lock is added, so the y held is 2. The later move to {5, 9, -4}
// keeps its x and z and becomes {5, 2, -4}.
TEST(PositionLock, HoldsOnlyTheLockedCoordinate) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::Create("Locked");
    o->GetTransform()->SetPosition({1, 2, 3});
    o->AddComponent<core::PositionLock>()->LockY = true;
    e.Step();
    o->GetTransform()->SetPosition({5, 9, -4});
    e.Step();
    EXPECT_EQ(o->GetTransform()->Position(), Vector3(5, 2, -4));
}

TEST(CameraDragController, MovesByTheDistanceDraggedFromWhereThePressBegan) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::Create("Rig");
    auto* drag = o->AddComponent<core::CameraDragController>();
    InputInjector::MouseMove({100, 100});
    InputInjector::MouseDown(0);
    e.Step(3);
    EXPECT_EQ(o->GetTransform()->Position(), Vector3(0, 0, 0));  // pressed without moving
    ASSERT_TRUE(drag->DragStart.has_value());
    InputInjector::MouseMove({110, 100});
    e.Step();
    float x1 = o->GetTransform()->Position().x;
    EXPECT_GT(x1, 0);
    EXPECT_EQ(o->GetTransform()->Position().z, 0);
    // The mouse rests 10 pixels from where the press began, and the rig still moves by the same
    // amount again. The offset acts as a speed, which would drop to zero if the start followed the
    // pointer.
    e.Step();
    EXPECT_NEAR(o->GetTransform()->Position().x, 2 * x1, 1e-5f);  // the start stays put

    InputInjector::MouseUp(0);
    e.Step();
    EXPECT_FALSE(drag->DragStart.has_value());
    InputInjector::MouseMove({300, 400});
    InputInjector::MouseDown(0);
    // The new press must take its own start point; keeping the old one at {100, 100} would make
    // the rig jump into motion.
    e.Step();
    EXPECT_EQ(drag->DragStart, Vector2(300, 400));
}

// Each copy comes with its animator and its child's overlay swapper switched on, and goes after
// its destroy delay.
TEST(RewardObject, SwitchesOnEachCopysAnimatorAndItsChildsOverlaySwapper) {
    Engine e(coreuitest::Options());
    auto* rewards = SceneObject::Create("Rewards")->AddComponent<core::RewardObject>();
    SceneObject* prefab = SceneObject::Create("Coin");
    // Animator and swapper are off in the template, so any that are on were switched on by the
    // spawning.
    prefab->AddComponent<Animator>()->SetEnabled(false);
    SceneObject* shine = SceneObject::Create("Shine");
    shine->GetTransform()->SetParent(prefab->GetTransform(), false);
    shine->AddComponent<core::OverlayShaderSwapper>()->SetEnabled(false);

    rewards->SpawnRewardObject(prefab, 2, 0.1f, 3, {0, 0, 1});
    e.StepSeconds(1);
    std::vector<core::OverlayShaderSwapper*> swappers = FindObjectsOfType<core::OverlayShaderSwapper>();
    ASSERT_EQ(swappers.size(), 3u);  // the template's and two copies'
    int on = 0;
    for (core::OverlayShaderSwapper* swapper : swappers) {
        // The swapper sits on the child and the animator on its parent. They must agree on each
        // object: both off on the template, both on for the two copies.
        SceneObject* root = swapper->GetSceneObject()->GetTransform()->Parent()->GetSceneObject();
        bool animated = root->GetComponent<Animator>()->Enabled();
        EXPECT_EQ(swapper->Enabled(), animated);
        on += animated;
    }
    EXPECT_EQ(on, 2);
    // Four seconds have now passed since the spawn, enough for both copies to be gone; the one
    // swapper left is the template's.
    e.StepSeconds(3);
    EXPECT_EQ(FindObjectsOfType<core::OverlayShaderSwapper>().size(), 1u);
}
