/*
 * Drives chapter props and prompts in a stepped engine: a breakable prop, a fading sound, an
 * effect that changes parent, a look-at prompt and a button sized by its position. The fixture
 * owns the engine that the objects are created in, and time passes only when a test steps it. Each
 * test sets the fields, steps so that components start and update, then reads counters, transforms
 * or flags. Objects expected to vanish are watched through engine::Ref, which reads as false once
 * its object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/FadingOneShotSFX.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/SpendableTutorialButtonXPosToSize.h"
#include "chapters/core/TransformAttachable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace chapters::props_tests {

class Props : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};

    // Converts seconds to whole steps at thirty to the second. Adding 0.5 before the cast rounds
    // to the nearest step instead of cutting down, so 0.1 gives 3 steps and 0.5 gives 15.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 30 + 0.5f); ++i) e.Step();
    }

    // A prop of two pieces, started.
    BreakableFXController* MakeProp() {
        engine::SceneObject* o = engine::SceneObject::Create("Rock");
        o->AddComponent<engine::BoxCollider>();
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        // The bounds are given by hand because no mesh is assigned to this renderer.
        renderer->SetLocalBounds(engine::Bounds({0, 0, 0}, {1, 3, 2}));
        // Each piece is a child with its own collider and body. Nothing here fills prop->pieces;
        // the prop gathers the two bodies itself by the time the first step is over.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* piece = engine::SceneObject::Create("Piece" + std::to_string(i));
            piece->GetTransform()->SetParent(o->GetTransform(), false);
            piece->AddComponent<engine::BoxCollider>();
            piece->AddComponent<engine::Rigidbody>();
        }
        auto* prop = o->AddComponent<BreakableFXController>();
        // Assigned before the step below, so the renderer is in place when the prop starts.
        prop->renderer_Main = renderer;
        e.Step();
        return prop;
    }
};

TEST_F(Props, AStartedPropHidesItsPiecesAndExplodesOnlyOnce) {
    BreakableFXController* prop = MakeProp();
    ASSERT_EQ(prop->pieces.size(), 2u);
    EXPECT_FALSE(prop->pieces[0]->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(prop->pieces[0]->IsKinematic());
    int explosions = 0, preDetonations = 0;
    prop->OnExplode += [&] { ++explosions; };
    prop->OnPreDetonation += [&] { ++preDetonations; };

    prop->BuildUpToExplosion({}, 0.5f, 175, 2, 1);
    // A second build-up during the first changes nothing, so the pre-detonation count stays at 1.
    prop->BuildUpToExplosion({}, 0.5f, 175, 2, 1);
    EXPECT_EQ(preDetonations, 1);
    prop->Explode(200, {}, 2);  // at once, inside the build-up
    prop->Explode(200, {}, 2);
    // A handle of its own is needed because the prop, and its list of pieces with it, is gone by
    // the end of the test.
    engine::Ref<engine::Rigidbody> piece = prop->pieces[0];
    EXPECT_TRUE(piece->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(piece->IsKinematic());
    // One second is longer than the 0.5 build-up, so a second explosion from it would have raised
    // the count to 2 by now.
    Seconds(1);
    EXPECT_EQ(explosions, 1);  // the build-up's own explosion did nothing
    EXPECT_FALSE(piece->GetSceneObject()->GetComponent<engine::Collider>()->IsTrigger());
    EXPECT_LT(piece->GetTransform()->LocalScale().x, 1.0f);
    // Taken while the prop still exists. After 1 + 1.5 = 2.5 seconds from the explosion both the
    // pieces and the prop have been destroyed.
    engine::Ref<BreakableFXController> alive = prop;
    Seconds(1.5f);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(alive);
}

TEST_F(Props, AKillWhileExplodingDoesNothingMoreAndAKillExplodesAfterATenth) {
    BreakableFXController* prop = MakeProp();
    int explosions = 0;
    prop->OnExplode += [&] { ++explosions; };
    // A kill needs no killer here. The explosion waits: one step later the count is still 0, and
    // three more steps (0.1 seconds) bring it to 1.
    prop->KillInteractable(nullptr);
    e.Step();
    EXPECT_EQ(explosions, 0);
    Seconds(0.1f);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(prop->detonationStage, BreakableFXController::DetonationStage::PostDetonation);
    // The prop is already past its detonation. The wait of 0.2 seconds is twice the kill's delay,
    // so another explosion would show in the count.
    prop->KillInteractable(nullptr);
    Seconds(0.2f);
    EXPECT_EQ(explosions, 1);
}

TEST_F(Props, AFadingSoundStartsAfterItsDelayAndRemovesItsObjectAtItsEnd) {
    engine::SceneObject* o = engine::SceneObject::Create("Sound");
    o->AddComponent<engine::AudioSource>();
    auto* sfx = o->AddComponent<FadingOneShotSFX>();
    // Turned off before the first step, so that only the Play call below starts the sound.
    sfx->playOnStart = false;
    sfx->duration = 2;
    // 44100 * 3 samples at 44100 a second make a clip of 3 seconds, longer than the duration of 2.
    // The removal checked below therefore follows the duration and not the clip's end.
    sfx->clips = {engine::AudioClip::Create("Pieces", 44100 * 3, 1, 44100)};
    sfx->volumeOverDuration.AddKey(0, 1);
    sfx->volumeOverDuration.AddKey(1, 0);
    engine::Ref<engine::SceneObject> alive = o;
    e.Step();
    // From here the delay ends at 0.5 and the sound at 0.5 + 2 = 2.5 seconds. The checks fall on
    // both sides of each: 0.4 silent, 0.6 playing, 2.4 still there, 2.6 gone.
    sfx->Play(0.5f);
    Seconds(0.4f);
    EXPECT_FALSE(sfx->audioSrc->IsPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(sfx->audioSrc->IsPlaying());
    Seconds(1.8f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(Props, AnAttachedEffectReturnsWithTheLocalPlacementItHadUnderItsNewParent) {
    engine::SceneObject* first = engine::SceneObject::Create("First");
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    camera->GetTransform()->SetPosition({5, 0, 0});
    engine::SceneObject* fx = engine::SceneObject::Create("FX");
    fx->GetTransform()->SetParent(first->GetTransform(), false);
    fx->GetTransform()->SetLocalPosition({0, 0, 1});
    auto* attachable = fx->AddComponent<TransformAttachable>();
    // The local offset is kept, not the world position: (0, 0, 1) under a camera at (5, 0, 0) puts
    // the effect at (5, 0, 1).
    attachable->AttachToNewParent(camera->GetTransform());
    EXPECT_EQ(fx->GetTransform()->Position(), (engine::Vector3{5, 0, 1}));
    // Moved while under the camera, to tell which placement survives. RestoreParent keeps this (0,
    // 2, 0) and does not bring back the earlier (0, 0, 1).
    fx->GetTransform()->SetLocalPosition({0, 2, 0});
    attachable->RestoreParent();
    EXPECT_EQ(fx->GetTransform()->Parent(), first->GetTransform());
    EXPECT_EQ(fx->GetTransform()->LocalPosition(), (engine::Vector3{0, 2, 0}));
}

// Adds a camera, a target and a prompt to the base fixture. The base is constructed first, so its
// engine already exists when the member initialisers create their objects.
class Prompts : public Props {
public:
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    engine::SceneObject* target = engine::SceneObject::Create("Nira");
    LocateObjectPrompt* prompt = engine::SceneObject::Create("Prompt")->AddComponent<LocateObjectPrompt>();
    int located = 0;

    Prompts() {
        // Ten units along z from a camera left at the origin, so yaw 0 looks straight at the
        // target and any other yaw is the angle away from it.
        target->GetTransform()->SetPosition({0, 0, 10});
        prompt->SetCameraTrans(camera->GetTransform());
        prompt->OnObjectLocated += [this] { ++located; };
    }
    void Look(float yaw) { camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0)); }
};

TEST_F(Prompts, TheTargetMustStayInViewForHalfASecondWithoutABreak) {
    struct Leg {
        float yaw, seconds;
        int locatedAfter;
    };
    // Two looks of 0.4 seconds add up to 0.8 but do not count, because the 0.1 at 90 degrees
    // between them starts the time again. At 25 degrees a whole second brings nothing. The look of
    // 0.6 passes the half second, and the last leg shows that the event is not raised twice.
    const Leg legs[] = {{0, 0.4f, 0}, {90, 0.1f, 0}, {0, 0.4f, 0}, {25, 1, 0}, {0, 0.6f, 1}, {0, 1, 1}};
    prompt->ShowLocateTargetPrompt(target->GetTransform(), "Nira");
    for (const Leg& leg : legs) {
        Look(leg.yaw);
        Seconds(leg.seconds);
        EXPECT_EQ(located, leg.locatedAfter) << leg.yaw << " " << leg.seconds;
    }
    EXPECT_TRUE(prompt->ObjectWasLocated());
}

TEST_F(Prompts, AMissingCameraStopsTheSearchAndStillReportsOnce) {
    // Takes away the camera that the fixture's constructor set. The prompt then reports the object
    // as located once and disables itself instead of searching on.
    prompt->SetCameraTrans(nullptr);
    prompt->ShowLocateTargetPrompt(target->GetTransform(), "Nira");
    Seconds(1);
    EXPECT_EQ(located, 1);
    EXPECT_FALSE(prompt->Enabled());
}

TEST_F(Props, ADemonstrationButtonGrowsTowardsTheCentreMark) {
    engine::SceneObject* center = engine::SceneObject::Create("Center");
    engine::SceneObject* left = engine::SceneObject::Create("Left");
    left->GetTransform()->SetPosition({-2, 0, 0});
    auto* button = engine::SceneObject::Create("Button")->AddComponent<SpendableTutorialButtonXPosToSize>();
    button->_refCenter = center->GetTransform();
    button->_refLeft = left->GetTransform();
    struct Case {
        float x, leftX, size;
    };
    // Size runs in a line from 0.5 at the left mark to 1 at the centre: halfway, at -1 of -2, it
    // is 0.75. At -3, beyond the mark, it stays at 0.5. In the last case the left mark lies on the
    // centre, and a span of zero gives full size.
    const Case cases[] = {{0, -2, 1}, {-1, -2, 0.75f}, {-3, -2, 0.5f}, {1, 0, 1}};
    for (const Case& c : cases) {
        button->GetTransform()->SetPosition({c.x, 0, 0});
        left->GetTransform()->SetPosition({c.leftX, 0, 0});
        // The scale is worked out during the step, so both positions have to be set before it.
        e.Step();
        EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, c.size) << c.x << " " << c.leftX;
    }
}

}  // namespace chapters::props_tests
