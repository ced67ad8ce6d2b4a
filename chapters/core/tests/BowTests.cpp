/*
 * Tests the bow from the press that draws it to the hits its arrows report. The fixture builds a
 * bow effect from two small templates, joins it to the ability and collects the reported hits in a
 * list. Some tests go through ExecuteBow, as a player would, while others shoot an arrow or deal
 * damage directly to look at one rule alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chapters/core/Player.h"
#include "chapters/core/abilities/ArrowFXController.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/BowSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "location/core/Character.h"

namespace chapters {
namespace {

class Bow : public ::testing::Test {
protected:
    // Declared first because members are built in this order, and the player below needs a running
    // engine to be created in.
    engine::Engine e{engine::test::QuietOptions()};
    Player* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
    BowFXController* fx = nullptr;
    BowSpendableAbility* bow = nullptr;
    std::vector<location::IInteractable*> hits;

    Bow() {
        e.GetTemplates().Register("Arrow", [](engine::SceneObject& o) { o.AddComponent<ArrowFXController>(); });
        e.GetTemplates().Register("Trajectory", [](engine::SceneObject& o) { o.AddComponent<engine::LineRenderer>(); });
        engine::SceneObject* o = engine::SceneObject::Create("BowFX");
        // Kept inactive until the template names and strengths are set, so that activation finds
        // them in place.
        o->SetActive(false);
        fx = o->AddComponent<BowFXController>();
        fx->template_Arrow = "Arrow";
        fx->template_Trajectory = "Trajectory";
        fx->MinShootStrength = 5;
        fx->MaxShootStrength = 20;
        o->SetActive(true);
        bow = engine::SceneObject::Create("Bow")->AddComponent<BowSpendableAbility>();
        bow->FXController = fx;
        bow->OnSpendableHit = [this](location::SpendableAbility*, location::IInteractable* i) { hits.push_back(i); };
        // The tests expect the first arrow to be loaded after this one frame.
        e.Step();
    }

    // Null while the bow is empty, as it is between a shot and the reload.
    ArrowFXController* Arrow() const {
        return fx->LoadedArrow() ? fx->LoadedArrow()->GetSceneObject()->GetComponent<ArrowFXController>() : nullptr;
    }
};

TEST_F(Bow, APressReleasedAtOnceShootsAtTheMinimumAndTheBowReloads) {
    ASSERT_TRUE(bow->CanExecute());
    // Remembered before the shot, because the bow no longer gives access to this arrow once it has
    // left.
    ArrowFXController* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(bow->ExecuteBow(player, true));
    EXPECT_FALSE(bow->ExecuteBow(player, true));  // already drawing
    e.Step();
    EXPECT_TRUE(bow->ExecuteBow(player, false));
    e.StepSeconds(0.1);
    EXPECT_EQ(arrow->State(), ArrowFXController::ArrowState::Flying);
    // Near the minimum of 5 and far from the maximum of 20, since the string was held for a single
    // frame.
    EXPECT_NEAR(arrow->Velocity().z, 5.0f, 0.5f);
    EXPECT_FALSE(bow->CanExecute());
    EXPECT_FALSE(bow->ExecuteBow(player, true));  // empty: refused
    EXPECT_TRUE(bow->ExecuteBow(player, false));  // the release is still taken
    // With the 0.1 s above, 0.7 s have passed since the release, enough for a new arrow to be
    // loaded.
    e.StepSeconds(0.6);
    EXPECT_TRUE(bow->CanExecute());
    EXPECT_NE(Arrow(), arrow);
}

TEST_F(Bow, ATrajectoryWithoutObstaclesCoversOneSecondOfFlight) {
    bow->ExecuteBow(player, true);
    e.Step();
    ASSERT_NE(fx->Trajectory(), nullptr);
    // One point for each fixed step, rounded up: a step of 0.03 s gives 33.3 and so 34 points.
    const int n = static_cast<int>(std::ceil(1.0f / e.FixedDeltaTime()));
    EXPECT_EQ(fx->Trajectory()->PositionCount(), n);
    bow->ExecuteBow(player, false);
    e.Step();
    EXPECT_EQ(fx->Trajectory(), nullptr);
}

// With an interactable the direct hit and the burst report once each, so 2. Without one a single
// report with null is expected.
TEST_F(Bow, ADirectHitInsideTheBurstIsReportedTwiceAndAnObjectWithoutInteractableOnceAsNone) {
    struct Case {
        bool withInteractable;
        size_t raised;
    } cases[] = {{true, 2}, {false, 1}};
    for (const Case& c : cases) {
        engine::SceneObject* target = engine::SceneObject::Create("Target");
        target->SetTag("Target");
        target->GetTransform()->SetPosition({0, 0, 1});
        target->AddComponent<engine::BoxCollider>();
        location::Enemy* enemy = c.withInteractable ? target->AddComponent<location::Enemy>() : nullptr;
        std::vector<location::IInteractable*> raised;
        ArrowFXController* arrow = Arrow();
        ASSERT_NE(arrow, nullptr);
        // Taken off the bow because the arrow is shot directly here, past ExecuteBow.
        arrow->GetTransform()->SetParent(nullptr, false);
        // At strength 30 the target one unit away is reached in about 0.03 s, well inside the 0.2
        // s that follow.
        arrow->Shoot(30, ArrowFXController::TargetHit(
                             [&](location::IInteractable* i) { raised.push_back(i); }));
        e.StepSeconds(0.2);
        EXPECT_EQ(raised.size(), c.raised);
        // In the second case enemy is null, so this also checks that the report carries no
        // interactable.
        for (location::IInteractable* i : raised) EXPECT_EQ(i, enemy);
        // The old target must not stand in the way of the next case, and since the bow did not
        // fire the arrow itself, a new one is loaded by hand.
        engine::Destroy(target);
        fx->LoadArrow();
        e.Step();
    }
}

TEST_F(Bow, ItsHitsKillAndReportOnlyMonstersAndNeverFriends) {
    auto* demon = test::MakeDemon("Demon");
    auto* friendly = engine::SceneObject::Create("Friend")->AddComponent<location::Friend>();
    int friendKilled = 0;
    friendly->OnKilled += [&](location::IInteractable*, location::IInteractable*) { ++friendKilled; };
    bow->DealDamageTo(friendly);
    // A null target, as an arrow reports for an object without interactable, must be ignored.
    bow->DealDamageTo(nullptr);
    bow->DealDamageTo(demon);
    EXPECT_EQ(friendKilled, 0);
    EXPECT_EQ(hits, std::vector<location::IInteractable*>{demon});
    EXPECT_EQ(bow->SpendableId(), "47d4245b-fab2-4643-8282-e2c7cfdaca8f");
}

}  // namespace
}  // namespace chapters
