/*
 * Tests the player's raised shield, the shield used to strike and the ring that flies from it. The
 * raised shield's tests share a fixture that joins the ability to its effect controller; the
 * others build their own engine and objects. Most checks belong to a moment on a timeline, so the
 * StepSeconds calls between them add up and cannot be reordered or changed alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/Player.h"
#include "chapters/core/abilities/Shield.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldProjectile.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/physics/SphereCollider.h"
#include "location/core/Character.h"

namespace chapters {
namespace {

// Holds the engine, the player and the wired shield. The engine is declared first because the
// members after it create objects in it, and members are destroyed in reverse, so it also goes
// last.
class PlayersShield : public ::testing::Test {
protected:
    engine::Engine e{engine::test::QuietOptions()};
    Player* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
    ShieldFXController* fx = engine::SceneObject::Create("ShieldFX")->AddComponent<ShieldFXController>();
    ShieldSpendableAbility* shield = engine::SceneObject::Create("Shield")->AddComponent<ShieldSpendableAbility>();

    PlayersShield() {
        // The controller is handed over before Setup, so the ability already has its effect when
        // it is set up.
        shield->FXController = fx;
        shield->Setup();
    }

    // Killed characters of kind T tagged "Target" near the shield, recorded as they die.
    template <class T>
    T* Around(const std::string& name, std::vector<std::string>& killed) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetTag("Target");
        o->GetTransform()->SetPosition({1, 0, 0});
        o->AddComponent<engine::SphereCollider>();
        T* c = o->AddComponent<T>();
        // The name is captured by copy because the argument may be a temporary. The list is
        // captured by reference, so it has to outlive every kill that can still be reported.
        c->OnKilled += [&killed, name](location::IInteractable*, location::IInteractable*) { killed.push_back(name); };
        return c;
    }
};

TEST_F(PlayersShield, ARaisedShieldBlocksUntilItsExplosionLowersIt) {
    EXPECT_FALSE(shield->TryBlock());  // lowered: the caller takes the damage
    EXPECT_TRUE(shield->TryExecute(player));
    // A shield that is already raised refuses a second execution.
    EXPECT_FALSE(shield->TryExecute(player));
    EXPECT_EQ(shield->GetOwner(), player);
    e.StepSeconds(0.6);
    // This first block starts the crack, and the times below count from it.
    EXPECT_TRUE(shield->TryBlock());
    e.StepSeconds(0.4);
    EXPECT_TRUE(shield->TryBlock());  // within the crack's second: no explosion
    EXPECT_FALSE(fx->IsExplode);
    // 0.4 + 0.7 = 1.1 seconds after the first block the crack's second is over, so the impact
    // phase has reached exactly 1.
    e.StepSeconds(0.7);
    ASSERT_EQ(fx->PhaseImpact(), 1.0f);
    EXPECT_TRUE(shield->TryBlock());  // the first block after the crack sets it off
    EXPECT_TRUE(fx->IsExplode);
    // The explosion resets everything: the shield is lowered, both phases are back at rest and it
    // can be executed again.
    e.StepSeconds(0.3);
    EXPECT_FALSE(shield->IsRaised());
    EXPECT_FALSE(fx->IsImpact);
    EXPECT_EQ(fx->PhaseRaise(), 0.0f);
    EXPECT_TRUE(shield->CanExecute());
    // The effect controller is checked only after one further step, by which it has disabled
    // itself.
    e.Step();
    EXPECT_FALSE(fx->Enabled());
}

TEST_F(PlayersShield, TheExplosionKillsTargetsAroundItButSparesFriends) {
    std::vector<std::string> killed;
    std::vector<std::string> hit;
    Around<location::Enemy>("Enemy", killed);
    Around<location::Friend>("Friend", killed);
    auto* untagged = Around<location::Enemy>("Untagged", killed);
    // Around tags its characters "Target", so the tag is replaced afterwards. This enemy stands in
    // the same place as the others but is neither hit nor killed.
    untagged->GetSceneObject()->SetTag("Untagged");
    fx->OnTargetHit += [&](location::IInteractable* i) { hit.push_back(i->GetSceneObjectName()); };
    std::vector<location::IInteractable*> reported;
    shield->OnSpendableHit = [&](location::SpendableAbility*, location::IInteractable* i) { reported.push_back(i); };
    shield->TryExecute(player);
    // Called directly, with no blocks or waiting before it. The friend is reported as hit like the
    // enemy, yet only the enemy dies.
    fx->Explode();
    EXPECT_EQ(hit, (std::vector<std::string>{"Enemy", "Friend"}));
    EXPECT_EQ(killed, std::vector<std::string>{"Enemy"});
    EXPECT_TRUE(reported.empty());  // no monster among them
    // Cleanup also destroys the effect's object; the search for it comes after a step, when the
    // destruction is complete.
    shield->Cleanup();
    e.Step();
    EXPECT_EQ(engine::SceneObject::Find("ShieldFX"), nullptr);
}

TEST(ShieldBash, TheColliderClosesAfterTheSwingAndTheGlowTellsHitFromMiss) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        bool player;
        bool touchesDemon;
        ShieldHitState state;
        // Whether the heroine's animator is expected to enter its action state. It does for a
        // Player as owner and does not for a Friend.
        bool triggered;
    } cases[] = {{true, false, ShieldHitState::Miss, true}, {false, true, ShieldHitState::Hit, false}};
    for (const Case& c : cases) {
        engine::SceneObject* heroine = engine::SceneObject::Create("Heroine");
        engine::Animator* animator = test::AddAnimator(heroine, test::ActionGraph({}, {"Act"}));
        engine::SceneObject* o = engine::SceneObject::Create("Shield");
        o->GetTransform()->SetParent(heroine->GetTransform(), false);
        // Added before the Shield component, which is asked for its collider right after it is
        // added and has already disabled it.
        o->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* glow = o->AddComponent<ShieldOffensiveFXController>();
        auto* bash = o->AddComponent<Shield>();
        EXPECT_FALSE(bash->ShieldCollider()->Enabled());
        // The two branches give pointers to different types, so each is cast to the common
        // interface for the conditional to compile.
        location::IInteractable* owner =
            c.player ? static_cast<location::IInteractable*>(engine::SceneObject::Create("P")->AddComponent<Player>())
                     : static_cast<location::IInteractable*>(engine::SceneObject::Create("N")->AddComponent<location::Friend>());
        bash->Execute(owner);
        EXPECT_TRUE(bash->ShieldCollider()->Enabled());
        e.Step();
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("AN_Act"), c.triggered);
        // The contact is reported by hand, through the demon's "Hit" child that carries the
        // DemonChild. It comes after Execute, while the collider is open.
        if (c.touchesDemon) bash->OnEnterCollision(test::MakeDemon("Demon")->GetSceneObject()->GetTransform()->Find("Hit")
                                                       ->GetSceneObject()->GetComponent<DemonChild>());
        // The collider is still open half a second into the swing and closed 0.3 seconds later.
        // Only then is the glow's state compared.
        e.StepSeconds(0.5);
        EXPECT_TRUE(bash->ShieldCollider()->Enabled());
        e.StepSeconds(0.3);
        EXPECT_FALSE(bash->ShieldCollider()->Enabled());
        EXPECT_EQ(glow->HitState(), c.state);
        EXPECT_EQ(bash->HitSuccessful(), c.touchesDemon);
        // Both cases run in one engine, so this heroine is removed before the next one is made.
        engine::Destroy(heroine);
    }
}

TEST(ShieldBash, TheRingFliesForwardUntilItsLifespanEnds) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SceneObject* ringObject = engine::SceneObject::Create("Ring");
    auto* ring = ringObject->AddComponent<ShieldProjectile>();
    // The ring flies without an owner. After one second it has disabled itself about 3 units along
    // z; the tolerance of 0.25 leaves room for the length of a step.
    ring->ShootForward(nullptr);
    e.StepSeconds(1.0);
    EXPECT_FALSE(ring->Enabled());
    EXPECT_NEAR(ringObject->GetTransform()->Position().z, 3.0f, 0.25f);
    EXPECT_EQ(ring->SpendableId(), "108fc22f-f1a0-408c-b394-1debe1078661");
}

}  // namespace
}  // namespace chapters
