/*
 * Drives soldiers, the demon manager and the registered templates through short scripted scenes
 * and compares the events and state that result. A test creates an engine first, since the scene
 * objects live in it, then places its objects, attaches listeners, and acts. Game time moves only
 * through Step and StepSeconds, so a check made before any step covers what happened inside the
 * call itself. Soldiers are followed through a whole turn: walk, pause, arrival or death, and
 * Clear for reuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/DemonManager.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"
#include "chapters/core/MonkeySoldierManager.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"

namespace chapters {
namespace {

using test::MakeSoldier;
using test::TestShield;

using test::Options;

// A blow that gets through works in two stages: the call marks the soldier as dying and raises the
// start event, and the killed event follows between 0.5 s and 1.5 s later. The cases are a shield
// that blocks, a shield that lets the blow through, and no assigned shield.
TEST(MonkeySoldier, ABlowTheShieldBlocksLeavesItAndAnUnblockedOneKillsItAfterItsDeath) {
    struct Case {
        bool withShield;
        bool blocks;
        bool dies;
    };
    for (const Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, false, true}}) {
        engine::Engine e(Options());
        MonkeySoldier* soldier = MakeSoldier("Soldier");
        auto* collider = soldier->GetSceneObject()->AddComponent<engine::BoxCollider>();
        soldier->_collider = collider;
        auto* shield = soldier->GetSceneObject()->AddComponent<TestShield>();
        shield->blocks = c.blocks;
        if (c.withShield) soldier->AssignShield(shield);
        std::vector<std::string> log;
        soldier->OnKillInteractableStart() += [&](location::IInteractable*) { log.push_back("start"); };
        soldier->OnKilled += [&](location::IInteractable*, location::IInteractable*) { log.push_back("killed"); };
        soldier->KillInteractable(nullptr);
        EXPECT_EQ(soldier->GetIsDying(), c.dies);
        EXPECT_EQ(log, c.dies ? std::vector<std::string>{"start"} : std::vector<std::string>{});
        soldier->KillInteractable(nullptr);  // a second blow while dying is ignored
        e.StepSeconds(0.5);
        // One entry at 0.5 s rules out two errors at once: a second start from the repeated blow,
        // and a killed event raised before the death has played.
        EXPECT_EQ(log.size(), c.dies ? 1u : 0u);
        e.StepSeconds(1);
        EXPECT_EQ(log, c.dies ? (std::vector<std::string>{"start", "killed"}) : std::vector<std::string>{});
        EXPECT_EQ(collider->Enabled(), !c.dies);
    }
}

// Resume must not set a dying soldier walking again. With no animator there is no death animation
// to wait for, so the killed event comes inside KillInteractable; no step follows that call before
// the count is checked.
TEST(MonkeySoldier, ADyingSoldierDoesNotResumeAndOneWithoutAnimatorDiesAtOnce) {
    engine::Engine e(Options());
    MonkeySoldier* soldier = MakeSoldier("Soldier");
    soldier->SetTarget(engine::Vector3{0, 0, 10}, true, engine::Vector3::Zero());
    EXPECT_TRUE(soldier->IsMoving());
    soldier->KillInteractable(nullptr);
    soldier->Resume();
    EXPECT_FALSE(soldier->IsMoving());

    MonkeySoldier* bare = MakeSoldier("Bare", false);
    int killed = 0;
    bare->OnKilled += [&](location::IInteractable*, location::IInteractable*) { ++killed; };
    bare->KillInteractable(nullptr);
    EXPECT_EQ(killed, 1);
}

// Pausing a soldier with no movement animation must log no warning. With Walk playing, Pause
// clears the boolean and Resume sets it again without being given the name, so the soldier has to
// remember it across the pause.
TEST(MonkeySoldier, APauseClearsItsWalkAndAStandingSoldierHasNoneToClear) {
    engine::Engine e(Options());
    MonkeySoldier* soldier = MakeSoldier("Soldier");
    soldier->Pause();
    EXPECT_TRUE(engine::test::LoggedWarnings(e).empty());
    soldier->PlayMovementAnimation("Walk");
    soldier->Pause();
    EXPECT_FALSE(soldier->animator->GetBool("Walk"));
    soldier->Resume();
    EXPECT_TRUE(soldier->animator->GetBool("Walk"));
    EXPECT_TRUE(engine::test::LoggedWarnings(e).empty());
}

// The second SetTarget queues B behind A; if it replaced A, A's callback would not be logged.
// Passing A runs just that callback, while OnTargetReached is kept for the end of the path and is
// raised once, although time runs on after it.
TEST(MonkeySoldier, AtItsLastWaypointItStopsReportsOnceAndSwitchesItsColliderOff) {
    engine::Engine e(Options());
    MonkeySoldier* soldier = MakeSoldier("Soldier");
    auto* collider = soldier->GetSceneObject()->AddComponent<engine::BoxCollider>();
    soldier->_collider = collider;
    soldier->SetSpeed(2, engine::Ease::Linear);
    soldier->PlayMovementAnimation("Walk");
    engine::SceneObject* a = engine::SceneObject::Create("A");
    a->GetTransform()->SetPosition({0, 0, 1});
    engine::SceneObject* b = engine::SceneObject::Create("B");
    b->GetTransform()->SetPosition({1, 0, 1});
    std::vector<std::string> log;
    soldier->OnTargetReached += [&](location::IInteractable*, location::IInteractable*) { log.push_back("reached"); };
    soldier->SetTarget(a->GetTransform(), true, engine::Vector3::Zero(), [&](location::IInteractable*) { log.push_back("A"); });
    soldier->SetTarget(b->GetTransform(), true, engine::Vector3::Zero(), {});
    EXPECT_TRUE(soldier->animator->GetBool("Walk"));
    e.StepSeconds(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "reached"}));
    EXPECT_FALSE(soldier->IsMoving());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(soldier->animator->GetBool("Walk"));
    // The soldier may stop a little short of its waypoint, so the position is compared with the
    // arrival distance and not for equality.
    EXPECT_LT(engine::Vector3::Distance(soldier->GetTransform()->Position(), b->GetTransform()->Position()),
              MonkeySoldier::COLLISION_DISTANCE);
}

// A pooled soldier's turn ends at the tip or in death, both with its collider off; the next turn
// must be met again by the demons and the range detector.
TEST(MonkeySoldier, ASoldierClearedForANewTurnHasItsColliderOnAgain) {
    for (const bool dies : {false, true}) {
        engine::Engine e(Options());
        MonkeySoldier* soldier = MakeSoldier("Soldier");
        auto* collider = soldier->GetSceneObject()->AddComponent<engine::BoxCollider>();
        soldier->_collider = collider;
        if (dies) {
            soldier->KillInteractable(nullptr);
            e.StepSeconds(2);
        } else {
            engine::SceneObject* tip = engine::SceneObject::Create("Tip");
            tip->GetTransform()->SetPosition({0, 0, 1});
            soldier->SetSpeed(2, engine::Ease::Linear);
            soldier->SetTarget(tip->GetTransform(), true, engine::Vector3::Zero(), {});
            e.StepSeconds(2);
        }
        // Without this check the test could pass for the wrong reason: if the turn had left the
        // collider on, Clear would have nothing to restore.
        ASSERT_FALSE(collider->Enabled()) << dies;
        soldier->Clear();
        EXPECT_TRUE(collider->Enabled()) << dies;
        EXPECT_FALSE(soldier->GetIsDying()) << dies;
    }
}

// ClearRock puts the rock aside but leaves it under rockRoot, and Clear then spares it.
// ReassignClearedRock makes it the held rock again, so the next Clear removes it: the child count
// is 1 after the first Clear and 0 after the second.
TEST(MonkeySoldier, ClearRemovesTheRocksUnderItsRootOnlyWhileItHoldsOne) {
    engine::Engine e(Options());
    e.GetTemplates().Register("Rock", [](engine::SceneObject&) {});
    MonkeySoldier* soldier = MakeSoldier("Soldier");
    soldier->rockTemplates = {"Rock"};
    soldier->SpawnRandomRock();
    ASSERT_NE(soldier->GetRock(), nullptr);
    EXPECT_EQ(soldier->GetRock()->GetTransform()->Parent(), soldier->rockRoot.Get());
    soldier->ClearRock();
    soldier->Clear();
    EXPECT_EQ(soldier->rockRoot->ChildCount(), 1);  // put aside: kept
    soldier->ReassignClearedRock();
    soldier->Clear();
    EXPECT_EQ(soldier->rockRoot->ChildCount(), 0);
}

TEST(MonkeySoldier, ItsRockBurstsAt015OfItsDeathAndASoldierWithoutOneBurstsNothing) {
    for (bool withRock : {true, false}) {
        engine::Engine e(Options());
        e.GetTemplates().Register("Rock", [](engine::SceneObject& root) { root.AddComponent<BreakableFXController>(); });
        MonkeySoldier* soldier = MakeSoldier("Soldier");
        soldier->rockTemplates = {"Rock"};
        soldier->SpawnRandomRock();
        auto* breakable = soldier->GetRock()->GetComponent<BreakableFXController>();
        double burstAt = -1;
        // The listener is attached while the soldier still holds the rock, so a rock that is put
        // aside afterwards would still report a burst. Without one, burstAt keeps its negative
        // start value.
        breakable->OnExplode += [&] { burstAt = e.GameTime(); };
        if (!withRock) soldier->ClearRock();
        const double start = e.GameTime();
        soldier->KillInteractable(nullptr);
        e.StepSeconds(1.5);
        if (withRock) {
            // 0.15 of a 1 s death is 0.15 s. With frames of 1/30 s the expected moment is one
            // frame later, about 0.183 s, and two frames of tolerance accept 0.117 s to 0.25 s.
            EXPECT_NEAR(burstAt - start, 0.15 + 1.0 / 30, 2.0 / 30);
        } else {
            EXPECT_LT(burstAt, 0);
        }
    }
}

// The managers' spawn sounds take their audio sources in turn, starting with the first.
TEST(ChapterCharacterManagers, SpawnSoundsTakeTheSourcesInTurn) {
    for (int sources : {0, 1, 2}) {
        engine::Engine e(Options());
        auto* manager = engine::SceneObject::Create("Demons")->AddComponent<DemonManager>();
        std::vector<engine::AudioSource*> all;
        for (int i = 0; i < sources; ++i) {
            all.push_back(engine::SceneObject::Create("Source" + std::to_string(i))->AddComponent<engine::AudioSource>());
            manager->_audioSources.push_back(all.back());
        }
        std::vector<engine::AudioSource*> used;
        for (int i = 0; i < 3; ++i) used.push_back(manager->NextAvailableAudioSource());
        // The row index is the number of sources, but all three rows are built on each pass, so
        // the guards keep all[0] and all[1] from being read out of range. With two sources the
        // calls give first, second, first.
        const std::vector<std::vector<engine::AudioSource*>> expected = {
            {nullptr, nullptr, nullptr},
            {all.empty() ? nullptr : all[0], all.empty() ? nullptr : all[0], all.empty() ? nullptr : all[0]},
            {all.empty() ? nullptr : all[0], all.size() < 2 ? nullptr : all[1], all.empty() ? nullptr : all[0]}};
        EXPECT_EQ(used, expected[static_cast<size_t>(sources)]);
        manager->PlaySpawnFX({1, 2, 3});  // no effect factory: only the sound, when there is a source
    }
}

// The effect becomes a child of the root that carries the factory and the manager, at the demon's
// world position. The demon stands away from the origin so that an effect left at the root's own
// place would fail.
TEST(ChapterCharacterManagers, AKilledDemonGetsADeathEffectWhereItFell) {
    engine::Engine e(Options());
    e.GetTemplates().Register("DemonDeathFX", [](engine::SceneObject&) {});
    engine::SceneObject* root = engine::SceneObject::Create("Demons");
    auto* effects = root->AddComponent<DemonDeathFxFactory>();
    effects->Templates = {{.Type = "DemonDeathFX", .Template = "DemonDeathFX"}};
    auto* manager = root->AddComponent<DemonManager>();
    manager->deathFxFactory = effects;
    Demon* demon = test::MakeDemon("Demon");
    demon->SetPosition({4, 0, 2});
    int killed = 0;
    manager->OnInteractableKilled += [&](location::IInteractable*, location::IInteractable*) { ++killed; };
    manager->DoKilled(demon, nullptr);
    EXPECT_EQ(killed, 1);
    ASSERT_EQ(root->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(root->GetTransform()->GetChild(0)->Position(), (engine::Vector3{4, 0, 2}));
}

}  // namespace
}  // namespace chapters

namespace chapters {
namespace {

// A monster's Id becomes a template key of its own: "Imp" builds a demon bound to that monster,
// while plain "Demon" builds one with none. The child must point back to its demon in both. Null
// animators are accepted.
TEST(DemonTemplates, EachTemplateBuildsItsWorkingParts) {
    engine::Engine e(test::Options());
    auto monster = std::make_shared<Monster>();
    monster->Id = "Imp";
    RegisterDemonTemplates({.demonAnimator = nullptr, .soldierAnimator = nullptr, .monsters = {monster}, .killedBy = {}});
    for (const char* key : {"Demon", "Imp"}) {
        engine::SceneObject* o = engine::InstantiateTemplate(key);
        ASSERT_NE(o, nullptr) << key;
        auto* demon = o->GetComponent<Demon>();
        ASSERT_NE(demon, nullptr) << key;
        ASSERT_NE(demon->GetDemonChild(), nullptr) << key;
        EXPECT_EQ(demon->GetDemonChild()->GetOwnerMonster(), demon) << key;
        EXPECT_NE(demon->_movementChild.Get(), nullptr) << key;
        EXPECT_EQ(demon->GetMonster(), std::string(key) == "Imp" ? monster : nullptr) << key;
    }
    auto* soldier = engine::InstantiateTemplate("MonkeySoldier")->GetComponent<MonkeySoldier>();
    ASSERT_NE(soldier, nullptr);
    // No rock list is set here, unlike in the tests above, so the template itself must supply one,
    // and its rocks must carry the controller that bursts them.
    soldier->SpawnRandomRock();
    ASSERT_NE(soldier->GetRock(), nullptr);
    EXPECT_NE(soldier->GetRock()->GetComponent<BreakableFXController>(), nullptr);
    auto* bolt = engine::InstantiateTemplate("LightningBolt")->GetComponent<LightningBoltSpendableAbility>();
    ASSERT_NE(bolt, nullptr);
    // One frame passes before the bolt is asked, so this shows that it is ready from then on, not
    // at the moment of creation.
    e.Step();
    EXPECT_TRUE(bolt->CanExecute());
    for (const char* key : {"DemonSpawnFX", "DemonDeathFX", "DemonSelfDestructFX"})
        EXPECT_NE(engine::InstantiateTemplate(key), nullptr) << key;
}

}  // namespace
}  // namespace chapters
