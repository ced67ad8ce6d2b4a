/*
 * Follows projectiles from launch to end: homing, locking, what stops them, and what they and the
 * abilities that fire them report. Helpers build a projectile and a tagged target, and Reports
 * subscribes to the projectile's two events before the action under test. Execute starts a flight;
 * after that either engine steps carry it to its end or a test calls the contact methods directly.
 * A projectile destroys itself when it ends, so tests hold a Ref next to the raw pointer and ask
 * the Ref whether it is still alive. The last test goes through templates, factories and abilities
 * instead of building projectiles by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/Fireball.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/IceFXController.h"
#include "chapters/core/abilities/Iceball.h"
#include "chapters/core/abilities/IceballSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "location/core/Character.h"

namespace chapters {
namespace {

// What a projectile reported on its way out.
struct Reports {
    // Both lists keep the second argument of their event: the thing reached, and the one named as
    // the cause of the end.
    std::vector<location::IInteractable*> reached;
    std::vector<location::IInteractable*> killedBy;
    void Watch(Fireball* f) {
        // The handlers capture this, so a Reports must stay at its address, uncopied, for as long
        // as the watched projectile can still raise events.
        f->OnTargetReached += [this](location::IInteractable*, location::IInteractable* other) { reached.push_back(other); };
        f->OnKilled += [this](location::IInteractable*, location::IInteractable* other) { killedBy.push_back(other); };
    }
};

template <class T = Fireball>
T* MakeProjectile(const std::string& name = "Fireball") {
    // The default name matters: the collision test looks for the explosion sound under
    // "Fireball_SFX".
    engine::SceneObject* o = engine::SceneObject::Create(name);
    // A trigger reports overlaps without pushing anything, and the kinematic body leaves the
    // movement to the projectile's own code instead of to forces.
    o->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    T* projectile = o->AddComponent<T>();
    projectile->_sfxExplode = engine::AudioClip::Create("Boom", 1000, 1, 1000);
    return projectile;
}

// A "Target"-tagged sphere the player's shots lock on.
engine::SceneObject* MakeTarget(engine::Vector3 at, const std::string& name = "Target") {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->SetTag("Target");
    o->GetTransform()->SetPosition(at);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    return o;
}

class Fireballs : public ::testing::Test {
protected:
    engine::Engine e{engine::test::QuietOptions()};
    Player* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
};

TEST_F(Fireballs, AShotAtItsOwnSpawnPointEndsOnTheFirstPhysicsStep) {
    Fireball* fireball = MakeProjectile();
    // Turns false once the projectile is destroyed. After that point the raw pointer must not be
    // used, so the checks below read just the Ref and the reports.
    engine::Ref<Fireball> alive = fireball;
    Reports r;
    r.Watch(fireball);
    fireball->Execute(player, {1, 2, 3}, {1, 2, 3});
    EXPECT_TRUE(fireball->IsMoving());
    e.Step();
    EXPECT_FALSE(alive);
    // A shot that runs its course names its owner in both events, as nothing else was touched.
    EXPECT_EQ(r.reached, std::vector<location::IInteractable*>{player});
    EXPECT_EQ(r.killedBy, std::vector<location::IInteractable*>{player});
}

TEST_F(Fireballs, APlayersShotHomesOnTheTargetAndFliesOnToItsPointOnceTheTargetIsGone) {
    engine::SceneObject* target = MakeTarget({0, 0, 10});
    Fireball* fireball = MakeProjectile();
    // The aim point lies 0.3 beside the target's centre but within its 0.5 radius, so x tells the
    // two goals apart: 0 means homing on the centre, 0.3 means flying to the point.
    fireball->Execute(player, {0, 0, 0}, {0.3f, 0, 10});
    ASSERT_EQ(fireball->LockedTarget(), target->GetComponent<engine::SphereCollider>());
    // Short enough that the shot is still on its way; the lines below go on using it.
    e.StepSeconds(0.2);
    EXPECT_NEAR(fireball->GetTransform()->Position().x, 0, 1e-4);  // towards the target's centre
    engine::Destroy(target);
    // The lock is read after a frame has passed since the target was destroyed.
    e.Step();
    EXPECT_EQ(fireball->LockedTarget(), nullptr);
    engine::Ref<Fireball> alive = fireball;
    Reports r;
    // Watching begins after the lock is lost, so the reports cover the rest of the flight alone.
    r.Watch(fireball);
    e.StepSeconds(1.0);
    EXPECT_FALSE(alive);
    EXPECT_EQ(r.reached, std::vector<location::IInteractable*>{player});
}

TEST_F(Fireballs, OnlyThePlayersShotsLockAndOnlyOnTaggedObjects) {
    MakeTarget({0, 0, 10});
    engine::SceneObject* untagged = MakeTarget({0, 0, 5}, "Rock");
    // Undoes the tag set by the helper. The rock is on the line of fire at 5, nearer than the
    // target at 10, so a lock that ignored tags could settle on it.
    untagged->SetTag("Untagged");
    auto* heroine = engine::SceneObject::Create("Nira")->AddComponent<location::Friend>();
    struct Case {
        location::IInteractable* owner;
        bool locks;
    } cases[] = {{player, true}, {heroine, false}};
    for (const Case& c : cases) {
        Fireball* fireball = MakeProjectile();
        fireball->Execute(c.owner, {0, 0, 0}, {0, 0, 10});
        EXPECT_EQ(fireball->LockedTarget() != nullptr, c.locks);
        if (c.locks) {
            EXPECT_EQ(fireball->LockedTarget()->GetSceneObject()->Name(), "Target");
        }
        // Clears the shot away so that the next case starts without it.
        engine::Destroy(fireball->GetSceneObject());
    }
}

TEST_F(Fireballs, ArrivingAtALockedPropSetsItOffAndTheHitCountsOnce) {
    engine::SceneObject* target = MakeTarget({0, 0, 1});
    auto* prop = target->AddComponent<BreakableFXController>();
    Fireball* fireball = MakeProjectile();
    Reports r;
    r.Watch(fireball);
    fireball->Execute(player, {0, 0, 0}, {0, 0, 1});
    // Called directly with no engine step in between, so the projectile is still there for the
    // second call, which must neither report again nor disturb the prop.
    fireball->TargetReached(player);
    fireball->TargetReached(player);  // a second contact before the end: nothing
    EXPECT_EQ(prop->detonationStage, BreakableFXController::DetonationStage::BuildingUp);
    EXPECT_EQ(r.reached.size(), 1u);
}

TEST_F(Fireballs, OnlyDemonPartsAndTheEnvironmentStopAProjectile) {
    Demon* demon = test::MakeDemon("Demon");
    // The child that takes hits for the demon. Touching it counts as reaching the demon itself,
    // while touching the demon object directly does nothing.
    auto* part = demon->GetSceneObject()->GetTransform()->Find("Hit")->GetSceneObject()->GetComponent<DemonChild>();
    auto* ground = engine::SceneObject::Create("Ground")->AddComponent<location::Environment>();
    auto* other = engine::SceneObject::Create("Other")->AddComponent<location::Enemy>();
    struct Case {
        location::IInteractable* touched;
        location::IInteractable* reached;  // none: the projectile flies on
    } cases[] = {{part, demon}, {ground, ground}, {other, nullptr}, {demon, nullptr}};
    for (const Case& c : cases) {
        Fireball* fireball = MakeProjectile();
        engine::Ref<Fireball> alive = fireball;
        Reports r;
        r.Watch(fireball);
        // The end point is 20 away and no frame runs before the contact, so a projectile that ends
        // here was ended by OnEnterCollision.
        fireball->Execute(player, {0, 5, 0}, {0, 5, 20});
        fireball->OnEnterCollision(c.touched);
        if (c.reached) {
            EXPECT_FALSE(alive) << c.touched->GetSceneObjectName();
            EXPECT_EQ(r.reached, std::vector<location::IInteractable*>{c.reached});
            // The cause is still the owner, although the thing reached is the demon or the ground.
            EXPECT_EQ(r.killedBy, std::vector<location::IInteractable*>{player});
            ASSERT_NE(engine::SceneObject::Find("Fireball_SFX"), nullptr);
            // The sound object outlives its projectile. It is removed at once, or the next case's
            // Find could be satisfied by this one.
            engine::DestroyImmediate(engine::SceneObject::Find("Fireball_SFX"));
        } else {
            EXPECT_TRUE(alive && fireball->IsMoving()) << c.touched->GetSceneObjectName();
            engine::Destroy(fireball->GetSceneObject());
        }
        e.Step();
    }
}

// The abilities make one projectile per use under themselves and report only a monster that
// something other than the projectile's own end names.
TEST_F(Fireballs, TheAbilitiesLaunchFromTheirFactoriesAndReportOnlyForeignMonsterKills) {
    e.GetTemplates().Register("FireballTemplate", [](engine::SceneObject& o) {
        o.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        o.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        o.AddComponent<Fireball>();
    });
    e.GetTemplates().Register("IceballTemplate", [](engine::SceneObject& o) {
        o.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        o.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::SceneObject* impact = engine::SceneObject::Create("Impact");
        impact->GetTransform()->SetParent(o.GetTransform(), false);
        auto* fx = o.AddComponent<IceFXController>();
        fx->emitter_Impact = impact->AddComponent<engine::ParticleSystem>();
        o.AddComponent<Iceball>()->fxController = fx;
    });
    // An empty object is enough: its name, taken from the key, is what the final check searches
    // for.
    e.GetTemplates().Register("DeathTemplate", [](engine::SceneObject&) {});
    engine::SceneObject* root = engine::SceneObject::Create("Abilities");
    auto* fireballs = root->AddComponent<FireballFactory>();
    fireballs->Templates = {{"Fireball", "FireballTemplate"}};
    auto* deaths = root->AddComponent<FireballDeathFxFactory>();
    deaths->Templates = {{"FireballDeathFX", "DeathTemplate"}};
    auto* iceballs = root->AddComponent<IceballFactory>();
    iceballs->Templates = {{"Iceball", "IceballTemplate"}};

    auto* fireAbility = engine::SceneObject::Create("Fire")->AddComponent<FireballSpendableAbility>();
    fireAbility->fireballFactory = fireballs;
    fireAbility->fireballDeathFxFactory = deaths;
    auto* iceAbility = engine::SceneObject::Create("Ice")->AddComponent<IceballSpendableAbility>();
    iceAbility->iceballFactory = iceballs;
    EXPECT_EQ(fireAbility->SpendableId(), "fda20a7e-4811-4ae5-8cc0-e8bf126c1989");
    EXPECT_EQ(iceAbility->SpendableId(), "0a25c64a-a3ae-4cf9-84ca-7076d5c27121");
    Demon* demon = test::MakeDemon("Demon");

    std::vector<location::IInteractable*> hits;
    // The casts give both elements one type; a braced list of two different pointer types would
    // not compile in this loop.
    for (location::SpendableAbility* ability : {static_cast<location::SpendableAbility*>(fireAbility),
                                                static_cast<location::SpendableAbility*>(iceAbility)}) {
        hits.clear();
        // Assignment replaces the handler instead of adding one, and hits is cleared above, so
        // each ability is judged on its own reports.
        ability->OnSpendableHit = [&](location::SpendableAbility*, location::IInteractable* other) { hits.push_back(other); };
        // Start and end coincide, so this shot is over within the next step; the child count has
        // to be read before that.
        ability->Execute(player, {0, 0, 0}, {0, 0, 0});
        ASSERT_EQ(ability->GetTransform()->ChildCount(), 1);
        EXPECT_EQ(ability->GetOwner(), player);
        e.Step();  // its own end names the player: no report
        EXPECT_TRUE(hits.empty());
        ability->Execute(player, {0, 0, 0}, {0, 0, 9});
        // The newest projectile is the last child, whether or not the first has already been
        // removed. Asking for Fireball works for the ice ability too, as an Iceball is also a
        // Fireball.
        auto* second = ability->GetTransform()->GetChild(ability->GetTransform()->ChildCount() - 1)
                           ->GetSceneObject()->GetComponent<Fireball>();
        ASSERT_NE(second, nullptr);
        // Names a demon as the other party while the shot is in flight, which is the one case the
        // ability passes on.
        second->KillInteractable(demon);
        EXPECT_EQ(hits, std::vector<location::IInteractable*>{demon});
        engine::Destroy(second->GetSceneObject());
        e.Step();
    }
    EXPECT_NE(engine::SceneObject::Find("Impact"), nullptr);  // the iceball's burst outlives it
    EXPECT_NE(engine::SceneObject::Find("DeathTemplate"), nullptr);
}

}  // namespace
}  // namespace chapters
