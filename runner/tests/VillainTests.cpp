/*
 * Plays the rickshaw villain's attack in simulated time and checks its projectiles, first with a
 * small hand-made projectile and finally with the game's registered templates. A villain reads the
 * controller's track speed and count of defeated villains, throws while it goes through its
 * sequences, then leaves and raises OnDefeated. The tests set the controller first, call Init and
 * step the engine. Projectiles come from an object pool, so one test checks that a reused one
 * starts fresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "runner/content/RunnerTemplates.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/tests/RunnerTestSupport.h"
#include "runner/track/TrackObject.h"
#include "runner/villain/RickshawProjectile.h"
#include "runner/villain/RickshawVillain.h"

namespace {

using runner::RickshawProjectile;
using runner::RickshawVillain;

// The builder runs for each instance, so _spinningBody points to that instance's own child. An
// engine must exist already, since the template is registered with the current one. The spinner's
// height of 0.5 is the rest position that the pool test expects back.
void RegisterProjectile() {
    engine::Engine::Current().GetTemplates().Register("Projectile", [](engine::SceneObject& root) {
        root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        root.AddComponent<runner::TrackObject>()->Type = runner::TrackObject::TrackObjectType::Projectile;
        engine::SceneObject* spinner = engine::SceneObject::Create("Spinner");
        spinner->GetTransform()->SetParent(root.GetTransform(), false);
        spinner->GetTransform()->SetLocalPosition({0, 0.5f, 0});
        auto* spin = spinner->AddComponent<engine::Rigidbody>();
        spin->SetUseGravity(false);
        auto* p = root.AddComponent<RickshawProjectile>();
        p->_spinningBody = spin;
        p->_rotationSpeed = {1, 0, 0};
    });
}

// The engine has to stay the first member: the initialisers of controller and bar create scene
// objects and need it running.
struct VillainFixture {
    engine::Engine e{engine::test::QuietOptions()};
    runner::DashvaleGameController* controller =
        engine::SceneObject::Create("Game")->AddComponent<runner::DashvaleGameController>();
    engine::Slider* bar = engine::SceneObject::Create("Bar")->AddComponent<engine::Slider>();

    // Leaves Init to the caller, because the attack's values are worked out there from the defeat
    // count, and a test may still change the villain's fields before it.
    RickshawVillain* Make(int defeated) {
        controller->DefeatedVillainCount = defeated;
        controller->TrackSpeed = 10;
        auto* v = engine::SceneObject::Create("Villain")->AddComponent<RickshawVillain>();
        v->GetTransform()->SetLocalPosition({0, 0, 20});
        v->_projectilesTemplates = {"Projectile"};
        v->_objectiveSlider = bar;
        return v;
    }

    // A first villain of the run, attacking with projectiles, its defeats counted.
    RickshawVillain* Attack() {
        RegisterProjectile();
        RickshawVillain* v = Make(0);
        v->OnDefeated += [this] { ++defeats; };
        v->Init(controller);
        return v;
    }
    int defeats = 0;
};

TEST(RickshawVillain, EveryDefeatLengthensTheAttackAndSpeedsTheThrowsUpToTheCap) {
    struct Case {
        int defeated;
        float duration, extraSpeed, stepTime;
    };
    const std::vector<Case> cases = {{0, 25, 3, 0.6f},    {1, 31.25f, 3.75f, 0.5f}, {2, 37.5f, 4.5f, 0.4f},
                                     {3, 43.75f, 5.25f, 0.3f}, {5, 56.25f, 6.75f, 0.3f}, {6, 62.5f, 7, 0.3f},
                                     {9, 81.25f, 7, 0.3f}};
    VillainFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defeated);
        RickshawVillain* v = f.Make(c.defeated);
        v->Init(f.controller);
        EXPECT_FLOAT_EQ(v->_duration, c.duration);
        EXPECT_FLOAT_EQ(v->_projectilesSpawnSpeed, c.extraSpeed);
        EXPECT_FLOAT_EQ(v->StepTime(), c.stepTime);
        // Squared because the villain may start on either side, at x = 7 or x = -7.
        EXPECT_EQ(v->GetTransform()->LocalPosition().x * v->GetTransform()->LocalPosition().x, 49);
        v->Stop();
    }
}

TEST(RickshawVillain, RunsItsThreeSequencesThenLeavesAndIsDefeated) {
    VillainFixture f;
    RickshawVillain* v = f.Attack();
    const int& defeats = f.defeats;
    std::vector<std::pair<char, double>> changes;
    double defeatedAt = -1;
    // The frame limit makes a villain that is never defeated fail the test instead of hanging it.
    for (int frame = 0; frame < 30 * 40 && defeatedAt < 0; ++frame) {
        f.e.Step();
        // Records a letter only when it changes, with the time. The first entry is the state
        // before the attack, so sequence A is at index 1.
        if (changes.empty() || changes.back().first != v->CurrentSequence())
            changes.emplace_back(v->CurrentSequence(), f.e.GameTime());
        if (defeats) defeatedAt = f.e.GameTime();
    }
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[1].first, 'A');
    EXPECT_EQ(changes[2].first, 'B');
    EXPECT_GE(changes[2].second, 10);
    EXPECT_LE(changes[2].second, 12.1);
    EXPECT_EQ(changes[3].first, 'C');
    EXPECT_GE(changes[3].second, 20);
    EXPECT_LE(changes[3].second, 21.6);
    EXPECT_EQ(changes[4].first, 'O');
    // The first villain's duration is 25, and the attack must not end before it. The defeat is
    // raised about 4 seconds later, once the villain has moved from z 20 to 70.
    EXPECT_GE(changes[4].second, 25);
    EXPECT_EQ(defeats, 1);
    EXPECT_NEAR(defeatedAt, changes[4].second + 4, 0.2);
    EXPECT_NEAR(v->GetTransform()->LocalPosition().z, 70, 1e-3);
    EXPECT_FLOAT_EQ(f.bar->Value(), 0);

    ASSERT_FALSE(v->Projectiles().empty());
    RickshawProjectile* p = v->Projectiles().front().Get();
    ASSERT_TRUE(p);
    // Thrown projectiles hang under the controller and not the villain, so they do not move along
    // with it when it leaves.
    EXPECT_EQ(p->GetTransform()->Parent(), f.controller->GetTransform());
    EXPECT_NEAR(p->Body()->Velocity().z, -13, 1e-4);  // toward the player: track speed plus 3
}

// Stops the villain at 12 seconds, in the middle of its attack, then waits 40 more, well past the
// 29 or so at which it would have been defeated. Even a direct call to Defeat has no effect after
// Stop.
TEST(RickshawVillain, AStoppedVillainFreezesAndIsNeverDefeated) {
    VillainFixture f;
    RickshawVillain* v = f.Attack();
    const int& defeats = f.defeats;
    f.e.StepSeconds(12);
    v->Stop();
    const float bar = f.bar->Value();
    const size_t thrown = v->Projectiles().size();
    const engine::Vector3 at = v->GetTransform()->LocalPosition();
    f.e.StepSeconds(40);
    EXPECT_EQ(defeats, 0);
    EXPECT_FALSE(v->IsAttacking());
    EXPECT_EQ(f.bar->Value(), bar);
    EXPECT_EQ(v->Projectiles().size(), thrown);
    EXPECT_EQ(v->GetTransform()->LocalPosition(), at);
    v->Defeat();
    EXPECT_EQ(defeats, 0);
}

// Six seconds cover about ten throws at a step of 0.6, yet the error is logged once. The attack
// itself goes on without projectiles.
TEST(RickshawVillain, WithoutProjectileTemplatesItThrowsNothing) {
    VillainFixture f;
    RickshawVillain* v = f.Make(0);
    v->_projectilesTemplates.clear();
    v->Init(f.controller);
    f.e.StepSeconds(6);
    EXPECT_TRUE(v->IsAttacking());
    EXPECT_TRUE(v->Projectiles().empty());
    EXPECT_EQ(runnertest::ErrorsContaining(f.e, "no projectile templates"), 1);
}

TEST(RickshawProjectile, ASpawnPutsItsChildrenBackAndStartsAFreshTimer) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterProjectile();
    engine::SceneObject* prefab = engine::InstantiateTemplate("Projectile");
    // Switched off so that the prefab serves as a source for copies and does not act as a
    // projectile itself.
    prefab->SetActive(false);
    engine::SceneObject* o = core::SimplePool::Spawn(prefab, {}, engine::Quaternion::Identity());
    ASSERT_TRUE(o);
    auto* p = o->GetComponent<RickshawProjectile>();
    p->Fire({0, 0, -1}, 10, 3);
    engine::Transform* spinner = o->GetTransform()->GetChild(0);
    spinner->SetLocalPosition({1, 1, 1});
    e.StepSeconds(3);
    core::SimplePool::Despawn(o);
    engine::SceneObject* again = core::SimplePool::Spawn(prefab, {}, engine::Quaternion::Identity());
    // The checks below use p and spinner from the first spawn, so they mean something only if the
    // pool returned the same object.
    ASSERT_EQ(again, o);
    EXPECT_EQ(spinner->LocalPosition(), engine::Vector3(0, 0.5f, 0));
    EXPECT_EQ(p->_spinningBody.Get()->Velocity(), engine::Vector3());
    // Four seconds after the second spawn the projectile is still active, though it has been
    // active for 3 + 4 = 7 in total. It goes at some point before 5.2, so the timer counts from
    // the latest spawn.
    e.StepSeconds(4);
    EXPECT_TRUE(o->ActiveSelf());
    e.StepSeconds(1.2);
    EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace

namespace {

// Uses the registered game templates instead of the hand-made projectile, so a broken reference
// between villain and projectile shows up here. With a track speed of 8 the projectile flies at 8
// + 3 = 11 toward the player.
TEST(RunnerContent, TheVillainTemplateThrowsItsProjectilesAndIsDefeated) {
    engine::Engine e(engine::test::QuietOptions());
    runner::RegisterRunnerTemplates();
    auto* controller = engine::SceneObject::Create("Game")->AddComponent<runner::DashvaleGameController>();
    controller->TrackSpeed = 8;
    engine::SceneObject* o = engine::InstantiateTemplate("DashvaleRickshawVillain");
    auto* villain = o->GetComponentInChildren<RickshawVillain>(true);
    ASSERT_TRUE(villain);
    ASSERT_TRUE(villain->_projectilesSpawnPosition.Get());
    EXPECT_NE(villain->_projectilesSpawnPosition.Get()->GetSceneObject()->Name(), "");
    int defeats = 0;
    villain->OnDefeated += [&] { ++defeats; };
    villain->Init(controller);
    for (int i = 0; i < 30 * 40 && !defeats; ++i) e.Step();
    EXPECT_EQ(defeats, 1);
    ASSERT_GE(villain->Projectiles().size(), 10u);
    RickshawProjectile* p = villain->Projectiles().back().Get();
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->Body()->Velocity().z, -11, 1e-4);
    EXPECT_EQ(runnertest::ErrorsContaining(e, "RickshawVillain"), 0);
}

}  // namespace
