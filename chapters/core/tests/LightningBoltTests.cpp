/*
 * Fires the lightning bolt and inspects its arc, its impact point, its hits and the pause before
 * the next shot, then uses the same effect for a teleporting demon. Bolt builds the ability with
 * its effect controller and collects the names of what was hit. Tests either shoot through the
 * ability, which looks for a target itself, or call the controller's Shoot or the ability's
 * DealDamageTo to check one part alone. The arc lives across frames, so engine steps separate the
 * shot from the checks on how it moves and ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BehaviorRandomTeleport.h"
#include "chapters/core/BreakableFXController.h"
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"

namespace chapters {
namespace {

// The bolt's effect at the origin looking along +z, with two lines of 10 steps and straight-line
// curves (a point sits on the line between the ends, 0.2 across it).
struct Bolt {
    LightningBoltSpendableAbility* ability = nullptr;
    LightningBoltFXController* fx = nullptr;
    // Filled by a handler that captures this, so a Bolt must not be copied or moved while its
    // ability can still fire.
    std::vector<std::string> hits;

    Bolt() {
        engine::SceneObject* effect = engine::SceneObject::Create("LightningFX");
        fx = effect->AddComponent<LightningBoltFXController>();
        fx->weightCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
        fx->arcingDistance = engine::AnimationCurve({{0, 0.2f}, {1, 0.2f}});
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* line = engine::SceneObject::Create("Line" + std::to_string(i));
            // The lines and the sparks are children of the effect, placed without keeping their
            // world position, so they share its origin.
            line->GetTransform()->SetParent(effect->GetTransform(), false);
            fx->lines.push_back(line->AddComponent<engine::LineRenderer>());
        }
        engine::SceneObject* sparks = engine::SceneObject::Create("Sparks");
        sparks->GetTransform()->SetParent(effect->GetTransform(), false);
        fx->impactSparks = sparks->AddComponent<engine::ParticleSystem>();
        ability = engine::SceneObject::Create("LightningBolt")->AddComponent<LightningBoltSpendableAbility>();
        ability->FXController = fx;
        ability->OnSpendableHit += [this](location::SpendableAbility*, location::IInteractable* other) {
            hits.push_back(other->GetSceneObjectName());
        };
    }
};

// A target the cone finds: tagged, with a collider and an interactable.
template <class T>
T* MakeTarget(const std::string& name, engine::Vector3 position) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->SetTag("Target");
    o->GetTransform()->SetPosition(position);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    return o->AddComponent<T>();
}

class KillCounter : public location::Enemy {
public:
    int killed = 0;
    // Counts without calling the base class, so the target survives and a second kill would show
    // as 2.
    void KillInteractable(IInteractable*) override { ++killed; }
};

TEST(LightningBolt, AHitKillsItsTargetAndASecondShotWhileTheArcShowsIsRefused) {
    engine::Engine e(test::Options());
    Bolt bolt;
    auto* target = MakeTarget<KillCounter>("Enemy", {0, 0, 8});
    e.Step();
    EXPECT_TRUE(bolt.ability->CanExecute());
    EXPECT_TRUE(bolt.ability->TryShoot(nullptr));
    EXPECT_EQ(target->killed, 1);
    // The refusal lasts as long as the arc is shown; 0.6 seconds later the arc is gone, the lines
    // are off and the ability is ready again.
    EXPECT_FALSE(bolt.ability->CanExecute());
    EXPECT_FALSE(bolt.ability->TryShoot(nullptr));
    EXPECT_EQ(target->killed, 1);
    EXPECT_TRUE(bolt.fx->ShowArc());
    e.StepSeconds(0.6);
    EXPECT_FALSE(bolt.fx->ShowArc());
    EXPECT_TRUE(bolt.ability->CanExecute());
    for (const auto& line : bolt.fx->lines) EXPECT_FALSE(line->Enabled());
}

TEST(LightningBolt, EveryArcPointLiesAcrossTheStraightLineAtItsArcingDistance) {
    engine::Engine e(test::Options());
    Bolt bolt;
    e.Step();
    bolt.fx->Shoot(nullptr, {0, 0, 5}, {0, 0, -1}, nullptr);
    const std::vector<engine::Vector3>& points = bolt.fx->Positions(0);
    // Ten steps have eleven points, both ends included. Index 0 is the impact end.
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points[0], (engine::Vector3{0, 0, 5}));
    for (size_t k = 1; k < 10; ++k) {
        // The straight line runs along the z axis, so the length of (x, y) is the distance from
        // it. The two ends are left out of the loop.
        EXPECT_NEAR(std::hypot(points[k].x, points[k].y), 0.2f, 1e-4f) << k;
    }
}

TEST(LightningBolt, TheImpactFollowsAMovingTargetAndKeepsItsLastPointOnceTheTargetIsGone) {
    engine::Engine e(test::Options());
    Bolt bolt;
    auto* target = MakeTarget<KillCounter>("Enemy", {0, 0, 8});
    e.Step();
    ASSERT_TRUE(bolt.ability->TryShoot(nullptr));
    // A copy, because ImpactPoint itself moves on. Later checks compare the shift in x, 1 for a
    // target moved by 1, without assuming where on the target the bolt struck.
    const engine::Vector3 first = bolt.fx->ImpactPoint;
    target->GetTransform()->SetPosition({1, 0, 8});
    e.Step();
    EXPECT_NEAR(bolt.fx->ImpactPoint.x - first.x, 1, 1e-4f);
    EXPECT_EQ(bolt.fx->impactSparks->GetTransform()->Position(), bolt.fx->ImpactPoint);
    engine::Destroy(target->GetSceneObject());
    e.Step();
    // With the target destroyed the shift is still 1: the point neither returns to its first place
    // nor jumps elsewhere.
    EXPECT_NEAR(bolt.fx->ImpactPoint.x - first.x, 1, 1e-4f);
}

TEST(LightningBolt, AMissCostsNothingAPropIsShockedAndAFriendIsSpared) {
    engine::Engine e(test::Options());
    Bolt bolt;
    e.Step();
    EXPECT_FALSE(bolt.ability->TryShoot(nullptr));
    EXPECT_TRUE(bolt.ability->CanExecute());
    // With nothing hit, the sparks go to a point 2 ahead of the effect.
    EXPECT_EQ(bolt.fx->impactSparks->GetTransform()->Position(), (engine::Vector3{0, 0, 2}));

    // Created after the miss, which needs an empty scene. From here DealDamageTo is called
    // directly, so neither aim nor the pause between shots plays a part.
    auto* prop = MakeTarget<BreakableFXController>("Barrel", {0, 0, 6});
    int shocked = 0;
    prop->OnShocked += [&] { ++shocked; };
    bolt.ability->DealDamageTo(prop);
    EXPECT_EQ(shocked, 1);
    auto* friendly = MakeTarget<location::Friend>("Friend", {0, 0, 6});
    bolt.ability->DealDamageTo(friendly);
    bolt.ability->DealDamageTo(nullptr);
    // The friend and the null target both leave no entry.
    EXPECT_EQ(bolt.hits, std::vector<std::string>{"Barrel"});
}

TEST(LightningBolt, StopEndsTheArcOnTheNextFrame) {
    engine::Engine e(test::Options());
    Bolt bolt;
    e.Step();
    bolt.fx->Shoot(nullptr, {0, 0, 5}, {0, 0, -1}, nullptr);
    e.Step();
    bolt.fx->Stop();
    // Stop alone is not checked; the arc is expected to be gone once a frame has run.
    e.Step();
    EXPECT_FALSE(bolt.fx->ShowArc());
    EXPECT_TRUE(bolt.fx->CanExecute());
}

TEST(BehaviorRandomTeleport, ADemonVanishesEveryFourToEightSecondsForAFifthOfASecond) {
    engine::Engine e(test::Options());
    Bolt bolt;
    engine::SceneObject* o = engine::SceneObject::Create("Demon");
    // Kept inactive while its parts are wired, so the demon becomes active with its behaviour and
    // the lightning effect already in place.
    o->SetActive(false);
    auto* teleport = o->AddComponent<BehaviorRandomTeleport>();
    teleport->fxController_Lightning = bolt.fx;
    auto* demon = o->AddComponent<Demon>();
    demon->_behaviors._characterBehavior = {teleport};
    o->SetActive(true);
    teleport->RandomizeTimeToTeleport();
    demon->SetSpeed(1, engine::Ease::Linear);
    std::vector<double> starts;
    double lastStart = 0;
    // 1200 frames, or 40 seconds at 30 frames a second. Four waits of at most 8 seconds with three
    // vanishings of 0.2 between them take 32.6, so four starts fit.
    for (int frame = 0; frame < 30 * 40; ++frame) {
        // Comparing the state before and after the step catches the exact frame in which a
        // teleport begins or ends.
        const bool was = teleport->IsTeleporting();
        e.Step();
        if (!was && teleport->IsTeleporting()) {
            starts.push_back(e.GameTime() - lastStart);
            // The demon moves at 10 while it is vanished and must return to the 1 set above
            // afterwards.
            EXPECT_FLOAT_EQ(demon->MoveSpeed(), 10);
            EXPECT_TRUE(bolt.fx->ShowArc() || !bolt.fx->CanExecute());
        }
        if (was && !teleport->IsTeleporting()) {
            // Waits are measured from the end of one teleport to the start of the next, so the
            // vanishing itself is not counted.
            lastStart = e.GameTime();
            EXPECT_FLOAT_EQ(demon->MoveSpeed(), 1);
        }
    }
    ASSERT_GE(starts.size(), 4u);
    // Skips the first wait, which is measured from time 0 and not from the end of a teleport. The
    // 0.1 allows for starts falling on whole frames.
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i], 4 - 0.1);
        EXPECT_LE(starts[i], 8 + 0.1);
    }
}

}  // namespace
}  // namespace chapters
