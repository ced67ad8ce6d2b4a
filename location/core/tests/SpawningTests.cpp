/*
 * Checks how objects move between a pool's queue and its list of spawned objects, and how a
 * manager's timed routine draws on them. The test pool makes numbered demons, so names reveal the
 * order of reuse. The test spawner records a lane for each Spawn call, takes a demon and binds
 * handlers to it; a kill sends the demon back to the pool. Log warnings and errors are collected
 * in the fixture, because misuse is reported there and not by exceptions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Text.h"
#include "host/log/DeveloperLog.h"
#include "location/core/Character.h"
#include "location/core/EnemyManager.h"
#include "location/core/FactoryPool.h"
#include "location/core/FriendManager.h"
#include "location/core/PopupMessageFactory.h"
#include "location/ui/PopupMessage.h"

namespace location::spawning_tests {

// Adds nothing to Enemy; a type of its own lets the tests find the component by exact type.
class Demon : public Enemy {};

// A stand-in that is an IInteractable but no Interactable.
class Stranger : public engine::Component, public IInteractable {
public:
    std::string TypeName() const override { return "Stranger"; }
    // The qualified call picks the component's version; an unqualified one would resolve to this
    // override and call itself without end.
    engine::SceneObject* GetSceneObject() const override { return engine::Component::GetSceneObject(); }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    // Returning null is the point of this class: the manager's outcome handlers have to cope with
    // an interactable that has no Interactable behind it.
    Interactable* GetInteractable() override { return nullptr; }
    std::string GetSceneObjectName() const override { return "Stranger"; }
    void OnEnterCollision(IInteractable*) override {}
    void OnExitCollision(IInteractable*) override {}
    bool CanExecute() const override { return false; }
    void Execute() override {}
    void TargetReached(IInteractable*) override {}
    void KillInteractable(IInteractable*) override {}
    // The callback is never called, so nothing that waits for the attack to finish will go on.
    void Attack(IInteractable*, Finished) override {}
    void Pause() override {}
    void Resume() override {}
    void OnAnimationFinished(const std::string&, bool, AnimationFinished) override {}
    void OnAnimationFinished(const std::string&, float, bool, AnimationFinished) override {}
    bool IsAnimationPlaying(const std::string&) const override { return false; }
    float GetAnimationProgress(const std::string&) const override { return 0; }

protected:
    engine::SceneObject* ComponentHost() const override { return engine::Component::GetSceneObject(); }
};

// A pool that fills itself with demons named after their order of making.
class DemonPool : public FactoryPool {
public:
    // Not reset between fills, so names within one pool stay unique. Each new pool starts again at
    // Demon0.
    int made = 0;
    void PoolObjects(engine::Transform* parent, int count) override {
        // Counts queued objects only, not those already spawned. With three queued and a count of
        // 3 nothing is made, but after one has been taken the same call makes a fourth demon.
        while (PooledObjectsCount() < count) {
            engine::SceneObject* o = engine::SceneObject::Create("Demon" + std::to_string(made++));
            o->GetTransform()->SetParent(parent, false);
            o->AddComponent<Demon>();
            AddToPool(o);
        }
    }
};

// A spawner whose `Spawn` hands out a pooled demon, watches its death as the chapters do and
// records the lane it drew.
class DemonSpawner : public EnemyManager {
public:
    // Left at 0 by most tests, where it does not hold the spawning back.
    int limit = 0;
    int damage = 0;
    // Gets one entry per Spawn call, even if the pool has nothing to give, so its size counts
    // attempts and not living demons.
    std::vector<int> lanes;
    int MaxSimulatenousInteractables() const override { return limit; }
    void Spawn() override {
        // The lane is drawn before the pool is asked, so that an empty pool still leaves a record.
        lanes.push_back(GetRandomLaneIndex());
        engine::SceneObject* o = factoryPool->GetNew();
        if (!o) return;
        auto* demon = o->GetComponent<Demon>();
        // This runs on every Spawn that gets an object, including a demon taken again while alive.
        // The reuse test relies on a single binding remaining afterwards; two would report each
        // death twice.
        demon->OnKilled += engine::Bind(this, &InteractableManager::InteractableKilled);
        demon->OnDamaged += engine::Bind(this, [this](IInteractable*) { ++damage; });
        // Raised only if someone has subscribed, and after the handlers are bound, so a listener
        // receives a demon that is ready to be killed.
        if (OnInteractableSpawned) OnInteractableSpawned(demon);
    }
};

class Spawning : public ::testing::Test {
public:
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    // Declared last, so it is destroyed before the two lists that the log handlers append to.
    engine::Engine e{engine::test::QuietOptions()};

    Spawning() {
        host::DeveloperLog::OnWarning() +=
            [this](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
        host::DeveloperLog::OnError() +=
            [this](const std::string& v, engine::SceneObject*) { errors.push_back(v); };
    }

    DemonPool* MakePool(int count) {
        auto* pool = engine::SceneObject::Create("Pool")->AddComponent<DemonPool>();
        // The objects become children of the pool's own transform. A count of 0 gives a pool that
        // is empty from the start.
        pool->PoolObjects(pool->GetTransform(), count);
        return pool;
    }

    DemonSpawner* MakeSpawner(int lanes = 3) {
        engine::SceneObject* o = engine::SceneObject::Create("Spawner");
        auto* spawner = o->AddComponent<DemonSpawner>();
        // The pool sits on the spawner's own object, so the two are destroyed together.
        spawner->factoryPool = o->AddComponent<DemonPool>();
        for (int i = 0; i < lanes; ++i) spawner->lanePositions.push_back({"Lane" + std::to_string(i), {}});
        // SpawnInteractables fills up to this number, which is why later checks expect queued and
        // living demons to add up to 3.
        spawner->spawnOptions.MaxPooledCount = 3;
        return spawner;
    }

    // Keeps the order of the list, since the order is what the pool tests compare.
    static std::vector<std::string> Names(const std::vector<engine::SceneObject*>& objects) {
        std::vector<std::string> names;
        for (auto* o : objects) names.push_back(o->Name());
        return names;
    }
};

TEST_F(Spawning, AnEmptyQueueHandsOutTheOldestSpawnedObjectAgainAsTheNewest) {
    DemonPool* pool = MakePool(3);
    for (int i = 0; i < 3; ++i) pool->GetNew();
    ASSERT_EQ(pool->PooledObjectsCount(), 0);
    EXPECT_EQ(Names(pool->SpawnedObjects()), (std::vector<std::string>{"Demon0", "Demon1", "Demon2"}));

    // With the queue empty, the object at the front of the spawned list is taken and put at its
    // back: 0, 1, 2 becomes 1, 2, 0.
    engine::SceneObject* again = pool->GetNew();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Demon0");
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(Names(pool->SpawnedObjects()), (std::vector<std::string>{"Demon1", "Demon2", "Demon0"}));

    pool->Cleanup();
    // After Cleanup neither the queue nor the spawned list has anything to reuse, so the result is
    // null, and this is not worth a warning.
    EXPECT_EQ(pool->GetNew(), nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Spawning, AReusedLiveObjectIsBoundOnceAndKilledOnce) {
    DemonSpawner* spawner = MakeSpawner();
    spawner->PoolObjects(1);
    int kills = 0;
    spawner->OnInteractableKilled += [&kills](IInteractable*, IInteractable*) { ++kills; };

    spawner->Spawn();  // the only demon, live
    spawner->Spawn();  // the same demon taken again while live
    // This is a copy of the list, so the demon can still be reached through it after the kill has
    // emptied the spawner's own list.
    auto spawned = spawner->SpawnedInteractables();
    ASSERT_EQ(spawned.size(), 1u);
    auto* demon = spawned[0]->GetComponent<Demon>();
    EXPECT_EQ(demon->OnKilled.Count(), 1u);
    demon->OnDamaged(nullptr);
    // The demon was spawned twice, yet one damage event counts once: the handlers of the first
    // spawn have not piled up.
    EXPECT_EQ(spawner->damage, 1);
    demon->KillInteractable(nullptr);

    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(spawner->SpawnedInteractables().empty());
    // A kill recycles: the demon leaves the spawned list, is queued again and is switched off.
    EXPECT_EQ(spawner->factoryPool->PooledObjectsCount(), 1);
    EXPECT_FALSE(spawned[0]->ActiveSelf());
}

TEST_F(Spawning, RecyclingOutsideTheListWarnsAndStillPoolsTwiceChangesNothing) {
    DemonSpawner* spawner = MakeSpawner();
    engine::SceneObject* stray = engine::SceneObject::Create("Stray");
    auto* demon = stray->AddComponent<Demon>();

    // The stray was never handed out by this spawner. Its removal from the spawned list fails with
    // a warning, but it is still queued and switched off.
    spawner->RecycleInteractable(demon);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Failed to remove object from 'spawnedActors': Stray"}));
    EXPECT_EQ(spawner->factoryPool->PooledObjectsCount(), 1);
    EXPECT_FALSE(stray->ActiveSelf());

    warnings.clear();
    // Now the stray is already queued, so adding it fails as well. That gives a second warning,
    // and the count stays at 1.
    spawner->RecycleInteractable(demon);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Failed to remove object from 'spawnedActors': Stray",
                                                  "Failed to add Stray to the pool."}));
    EXPECT_EQ(spawner->factoryPool->PooledObjectsCount(), 1);
}

TEST_F(Spawning, PoolMisusesAreWarnedAndYieldNone) {
    DemonPool* pool = MakePool(0);
    EXPECT_EQ(pool->RemoveFromPool(), nullptr);
    EXPECT_EQ(pool->RemoveFromSpawnList(), nullptr);
    engine::SceneObject* o = engine::SceneObject::Create("Once");
    pool->AddToSpawnList(o);
    // A duplicate is refused with a warning and is not listed twice.
    pool->AddToSpawnList(o);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Failed to remove from empty pool.",
                                                  "Failed to remove from empty 'spawnActors'.",
                                                  "Failed to add Once to 'spawnedActors'."}));
    // No filter at all is kept apart from a filter with entries, hence the optional.
    EXPECT_FALSE(pool->FactoryIdFilter().has_value());
    pool->SetFilter({"Flying"});
    EXPECT_EQ(pool->FactoryIdFilter(), (std::vector<std::string>{"Flying"}));
}

TEST_F(Spawning, EachCycleSpawnsTheDrawnCount) {
    struct Case {
        int min, max;
        std::set<int> allowed;
    };
    // The upper bound is exclusive unless both bounds are equal: 1 to 3 draws 1 or 2, while 3 to 3
    // draws 3.
    for (const Case& c : {Case{3, 3, {3}}, Case{1, 3, {1, 2}}}) {
        DemonSpawner* spawner = MakeSpawner();
        spawner->spawnOptions.MinSpawnCount = c.min;
        spawner->spawnOptions.MaxSpawnCount = c.max;
        // Equal bounds fix the interval at 1 s, so one pass of 30 frames covers one cycle.
        spawner->spawnOptions.MinSpawnInterval = spawner->spawnOptions.MaxSpawnInterval = 1;
        std::set<int> seen;
        spawner->StartSpawn();
        for (int cycle = 0; cycle < 40; ++cycle) {
            // The first spawns happen inside StartSpawn, before this count, so pass 0 adds a 0
            // that is erased later. The other 39 passes are enough to see each allowed count.
            size_t before = spawner->lanes.size();
            if (cycle > 0) e.Step(30);
            seen.insert(static_cast<int>(spawner->lanes.size() - before));
        }
        seen.erase(0);  // a frame between two cycles
        EXPECT_EQ(seen, c.allowed) << c.min << ".." << c.max;
        spawner->StopSpawnInteractables(false);
    }
}

TEST_F(Spawning, PauseResumeAndStartFollowTheRoutine) {
    DemonSpawner* spawner = MakeSpawner();
    // With no routine running there is nothing to pause, so the call must leave neither flag set.
    spawner->PauseSpawn();
    EXPECT_FALSE(spawner->IsPaused());
    EXPECT_FALSE(spawner->IsSpawningStarted());

    spawner->SpawnInteractables(false);
    EXPECT_TRUE(spawner->IsSpawningStarted());
    // Some demons may be out already, so the queue and the spawned list are added together: the
    // sum is the pool size of 3.
    EXPECT_EQ(
        spawner->factoryPool->PooledObjectsCount() + static_cast<int>(spawner->SpawnedInteractables().size()),
        3);
    // True only pauses. The routine counts as started, and 600 frames, or 20 s, pass without a
    // spawn.
    spawner->StopSpawnInteractables(true);
    EXPECT_TRUE(spawner->IsPaused());
    size_t spawned = spawner->lanes.size();
    e.Step(30 * 20);
    EXPECT_EQ(spawner->lanes.size(), spawned);

    spawner->StartSpawn();  // a running routine is only resumed
    EXPECT_FALSE(spawner->IsPaused());
    // Resuming does not spawn at once as a fresh start does; the next spawns come as the routine
    // runs on within the following 8 s.
    EXPECT_EQ(spawner->lanes.size(), spawned);
    e.Step(30 * 8);
    EXPECT_GT(spawner->lanes.size(), spawned);

    // False ends the routine and clears up: one frame later the queue and the spawned list are
    // both empty.
    spawner->StopSpawnInteractables(false);
    EXPECT_FALSE(spawner->IsSpawningStarted());
    e.Step();
    EXPECT_EQ(spawner->factoryPool->PooledObjectsCount(), 0);
    EXPECT_TRUE(spawner->SpawnedInteractables().empty());
}

TEST_F(Spawning, TheLimitIsTestedOncePerCycle) {
    DemonSpawner* spawner = MakeSpawner();
    spawner->limit = 2;
    spawner->spawnOptions.MinSpawnCount = spawner->spawnOptions.MaxSpawnCount = 2;
    spawner->PoolObjects(3);
    spawner->Spawn();
    spawner->StartSpawn();
    // One demon is alive, which is below the limit of 2, so the cycle starts and spawns its full
    // count of 2: 1 + 2 = 3. The limit is not tested again between the two spawns.
    EXPECT_EQ(spawner->SpawnedInteractables().size(), 3u);
    e.Step(30 * 8);
    EXPECT_EQ(spawner->SpawnedInteractables().size(), 3u);  // at the limit: no more cycles spawn
}

TEST_F(Spawning, LanesTutorialAlwaysZeroAndNoneLogsAndSpawnsNothing) {
    DemonSpawner* spawner = MakeSpawner(4);
    spawner->SetIsTutorialSpawn(true);
    for (int i = 0; i < 10; ++i) spawner->Spawn();
    // During a tutorial the draw is fixed at the first lane, although four exist.
    EXPECT_EQ(spawner->lanes, std::vector<int>(10, 0));
    spawner->SetIsTutorialSpawn(false);
    spawner->lanes.clear();
    // With 200 draws over four lanes, missing one is practically impossible.
    for (int i = 0; i < 200; ++i) spawner->Spawn();
    EXPECT_EQ(std::set<int>(spawner->lanes.begin(), spawner->lanes.end()), (std::set<int>{0, 1, 2, 3}));

    DemonSpawner* laneless = MakeSpawner(0);
    laneless->SpawnInteractables(false);
    e.Step(30 * 20);
    // Without lanes the routine never calls Spawn in 20 s, and the problem is logged once, not
    // once per cycle.
    EXPECT_TRUE(laneless->lanes.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Spawning, AWaitOfNoneResumesOnTheNextFrame) {
    DemonSpawner* spawner = MakeSpawner();
    spawner->spawnOptions.MinSpawnCount = spawner->spawnOptions.MaxSpawnCount = 1;
    spawner->spawnOptions.MinSpawnInterval = spawner->spawnOptions.MaxSpawnInterval = 0;
    spawner->StartSpawn();
    EXPECT_EQ(spawner->lanes.size(), 1u);
    e.Step(5);
    // One spawn comes from StartSpawn and one from each of the five frames, making 6. A zero
    // interval still gives up the frame, so the routine cannot spin inside one.
    EXPECT_EQ(spawner->lanes.size(), 6u);
}

TEST_F(Spawning, OutcomesRelayAndANonInteractableIsAConfigurationError) {
    DemonSpawner* spawner = MakeSpawner();
    std::vector<std::string> seen;
    spawner->OnInteractableReachedTarget +=
        [&seen](IInteractable* i, IInteractable*) { seen.push_back("reached " + i->GetSceneObjectName()); };
    spawner->OnInteractableTakeDamage +=
        [&seen](IInteractable* i, IInteractable*) { seen.push_back("damage " + i->GetSceneObjectName()); };
    spawner->OnInteractableKilled +=
        [&seen](IInteractable* i, IInteractable*) { seen.push_back("killed " + i->GetSceneObjectName()); };
    spawner->PoolObjects(1);
    spawner->Spawn();
    auto* demon = spawner->SpawnedInteractables()[0]->GetComponent<Demon>();
    // Spawn does not bind this event, so the test does. The handler unsubscribes itself when it
    // runs, which is why the second arrival leaves no entry.
    demon->OnTargetReached += engine::Bind(spawner, &InteractableManager::InteractableTargetReached);
    spawner->InteractableTakeDamage(demon, nullptr);
    demon->TargetReached(nullptr);
    demon->TargetReached(nullptr);  // unsubscribed by the first
    EXPECT_EQ(seen, (std::vector<std::string>{"damage Demon0", "reached Demon0"}));

    auto* stranger = engine::SceneObject::Create("S")->AddComponent<Stranger>();
    spawner->InteractableKilled(stranger, nullptr);
    spawner->InteractableTargetReached(stranger, nullptr);
    // Still the two entries from the demon: each call with the stranger logs one error and raises
    // no outcome.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Spawning, DisablingAManagerDestroysItAndItsPoolAndClearsOutcomesOnly) {
    DemonSpawner* spawner = MakeSpawner();
    spawner->SpawnInteractables(false);
    int spawnedEvents = 0, killed = 0;
    spawner->OnInteractableSpawned += [&spawnedEvents](IInteractable*) { ++spawnedEvents; };
    spawner->OnInteractableKilled += [&killed](IInteractable*, IInteractable*) { ++killed; };
    // These references read false once their object is destroyed, so they can show the destruction
    // where a raw pointer could not.
    engine::Ref<engine::SceneObject> object = spawner->GetSceneObject();
    engine::Ref<engine::SceneObject> demon = spawner->SpawnedInteractables()[0];

    spawner->SetEnabled(false);
    // Disabling clears the outcome events but leaves the subscription to new spawns in place. It
    // also destroys the spawner's object, whose reference is empty at once; the demon's is checked
    // a frame later.
    EXPECT_FALSE(spawner->OnInteractableKilled);
    EXPECT_TRUE(spawner->OnInteractableSpawned);
    EXPECT_FALSE(object);
    e.Step();
    EXPECT_FALSE(demon);
}

TEST_F(Spawning, FactoriesMakeByExactIdAndScorePopupsRiseAboveTheKill) {
    e.GetTemplates().Register("PopupMessageTemplate", [](engine::SceneObject& root) {
        root.AddComponent<PopupMessage>();
        // The label is a child of the popup, so the check at the end looks for the text among the
        // children.
        engine::SceneObject* label = engine::SceneObject::Create("Text");
        label->GetTransform()->SetParent(root.GetTransform(), false);
        label->AddComponent<engine::Text>();
    });
    engine::SceneObject* holder = engine::SceneObject::Create("Factories");
    auto* factory = holder->AddComponent<PopupMessageFactory>();
    // An entry that differs only in case stands ahead of the exact one, so a search that ignored
    // case would return index 0 and not 2.
    factory->Templates = {
        {"popupmessage", "PopupMessageTemplate"}, {"Empty", ""}, {"PopupMessage", "PopupMessageTemplate"}};
    // Compares addresses: the factory must return the entry itself and not a copy.
    EXPECT_EQ(factory->GetFactoryItem("PopupMessage"), &factory->Templates[2]);
    EXPECT_EQ(factory->GetFactoryItem("Missing"), nullptr);
    EXPECT_EQ(factory->GetInstance("Empty"), nullptr);
    EXPECT_EQ(factory->GetInstance("Missing"), nullptr);

    struct Case {
        bool enemy;
        std::string text;
    };
    // A killed enemy shows "+5" and a killed friend "-1".
    for (const Case& c : {Case{true, "+5"}, Case{false, "-1"}}) {
        engine::SceneObject* o = engine::SceneObject::Create(c.enemy ? "Enemies" : "Friends");
        engine::Transform* parent = o->GetTransform();
        if (c.enemy) {
            auto* m = o->AddComponent<EnemyManager>();
            m->popupMessageFactory = factory;
            // The enemy manager is given the position directly, while the friend manager below
            // takes it from the killed object. Both use the same point, so one expectation serves
            // both.
            m->SpawnEnemyKilledTextPopup({1, 2, 3});
        } else {
            auto* m = o->AddComponent<FriendManager>();
            m->popupMessageFactory = factory;
            engine::SceneObject* friendObject = engine::SceneObject::Create("Friend");
            friendObject->GetTransform()->SetPosition({1, 2, 3});
            m->FriendKilled(friendObject->AddComponent<Friend>(), nullptr);
        }
        // The popup is attached to the manager's own transform, which makes it the first and only
        // child.
        ASSERT_EQ(parent->ChildCount(), 1) << c.text;
        auto* popup = parent->GetChild(0)->GetSceneObject()->GetComponent<PopupMessage>();
        ASSERT_NE(popup, nullptr);
        // The popup starts 0.75 above the point of the kill: 2 + 0.75 = 2.75, with x and z
        // unchanged.
        EXPECT_EQ(popup->StartPosition(), (engine::Vector3{1, 2.75f, 3}));
        EXPECT_EQ(popup->GetComponentInChildren<engine::Text>()->GetText(), c.text);
    }
}

}  // namespace location::spawning_tests
