/*
 * Tests a thrown disc on its way out, at its target and back into the hand. The fixture hangs the
 * disc under a hand and collects what the ability reports as hits. The tests throw either through
 * the ability or directly through the effect, then step frames and watch the state go from
 * FlyingOut through FlyingBack to InHand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/ChakraFXController.h"
#include "chapters/core/abilities/ChakraSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "location/core/Character.h"

namespace chapters {
namespace {

using State = ChakraFXController::ChakraState;

class Chakra : public ::testing::Test {
protected:
    engine::Engine e{engine::test::QuietOptions()};
    Player* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
    engine::SceneObject* hand = engine::SceneObject::Create("Hand");
    ChakraFXController* fx = nullptr;
    ChakraSpendableAbility* chakra = nullptr;
    std::vector<location::IInteractable*> hits;

    Chakra() {
        engine::SceneObject* disc = engine::SceneObject::Create("Chakra");
        disc->GetTransform()->SetParent(hand->GetTransform(), false);
        // The child is attached before the controller is added, so the controller meets a complete
        // hierarchy from its first moment.
        engine::SceneObject::Create("Spinned")->GetTransform()->SetParent(disc->GetTransform(), false);
        fx = disc->AddComponent<ChakraFXController>();
        chakra = engine::SceneObject::Create("Ability")->AddComponent<ChakraSpendableAbility>();
        chakra->FXController = fx;
        chakra->OnSpendableHit = [this](location::SpendableAbility*, location::IInteractable* i) { hits.push_back(i); };
        e.Step();
    }
};

TEST_F(Chakra, AMissIsFlungTwoUnitsAtAThirdOfItsSpeedAndComesBack) {
    // With nothing to aim at, TryShoot returns false, yet the disc is thrown all the same.
    EXPECT_FALSE(chakra->TryShoot(player));
    EXPECT_EQ(fx->State(), State::FlyingOut);
    EXPECT_FALSE(chakra->CanExecute());
    // Had this throw been taken, the disc would head for 9 units and the farthest point below
    // would not be 2.
    fx->Shoot(nullptr, {0, 0, 9}, 15, nullptr, 1);  // in flight: ignored
    float farthest = 0;
    double arrived = -1;
    // The time limit ends the loop if the disc never turns round.
    while (fx->State() == State::FlyingOut && e.GameTime() < 2) {
        farthest = std::max(farthest, fx->GetTransform()->Position().z);
        e.Step();
        if (fx->State() == State::FlyingBack && arrived < 0) arrived = e.GameTime();
    }
    EXPECT_NEAR(farthest, 2.0f, 0.01f);
    // 2 units at 4.5 units per second take 0.444 s, with 0.1 s allowed for the length of the
    // frames.
    EXPECT_NEAR(arrived, 2.0 / 4.5, 0.1);  // from the first frame after the throw
    e.StepSeconds(0.6);
    EXPECT_EQ(fx->State(), State::InHand);
    // Compared exactly: back in the hand the disc is set to its rest place, not merely near it.
    EXPECT_EQ(fx->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(hits.empty());
}

TEST_F(Chakra, ALegOfNoLengthCompletesAtOnce) {
    // The end is the disc's own position, so distance and flight time are 0. It must still leave
    // FlyingOut in one frame and come home.
    fx->Shoot(nullptr, fx->GetTransform()->Position(), 15, nullptr, 1);
    e.Step();
    EXPECT_NE(fx->State(), State::FlyingOut);
    e.StepSeconds(0.2);
    EXPECT_EQ(fx->State(), State::InHand);
}

TEST_F(Chakra, TheDiscFollowsAMovingTargetAndHitsIt) {
    auto* enemy = engine::SceneObject::Create("Enemy")->AddComponent<location::Enemy>();
    engine::Transform* target = enemy->GetTransform();
    target->SetPosition({0, 0, 3});
    int killed = 0;
    enemy->OnKilled += [&](location::IInteractable*, location::IInteractable* by) {
        EXPECT_EQ(by, chakra);
        ++killed;
    };
    // The point given is the origin, but the target stands at z = 3. The impact position checked
    // below shows that the transform decides.
    fx->Shoot(target, {0, 0, 0}, 15, enemy, 1);
    e.Step();
    // Moved after the first frame of flight, so an end point fixed at the throw would miss by one
    // unit.
    target->SetPosition({1, 0, 3});
    for (int i = 0; i < 30 && fx->State() == State::FlyingOut; ++i) e.Step();
    EXPECT_NEAR(engine::Vector3::Distance(fx->ImpactPosition(), {1, 0, 3}), 0, 0.01f);
    EXPECT_EQ(killed, 1);
    // The enemy is killed by the chakra, but the hit list stays empty.
    EXPECT_TRUE(hits.empty());  // not a monster
}

TEST_F(Chakra, APropGlowsUpFromTheImpactAndCountsAsAHitAndFriendsAreSpared) {
    auto* prop = engine::SceneObject::Create("Prop")->AddComponent<BreakableFXController>();
    prop->GetTransform()->SetPosition({0, 0, 2});
    auto* friendly = engine::SceneObject::Create("Friend")->AddComponent<location::Friend>();
    int friendKilled = 0;
    friendly->OnKilled += [&](location::IInteractable*, location::IInteractable*) { ++friendKilled; };
    fx->Shoot(prop->GetTransform(), {0, 0, 0}, 15, prop, -1);
    e.StepSeconds(0.3);
    EXPECT_EQ(prop->detonationStage, BreakableFXController::DetonationStage::BuildingUp);
    // Unlike the plain enemy above, a prop does reach the hit list.
    EXPECT_EQ(hits, std::vector<location::IInteractable*>{prop});
    chakra->DealDamageTo(friendly);
    EXPECT_EQ(friendKilled, 0);
    EXPECT_EQ(chakra->SpendableId(), "a97b8370-c547-448d-8983-cc6b3dffe0a5");
}

}  // namespace
}  // namespace chapters
