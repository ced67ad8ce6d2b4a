// The bridge's soldiers: lanes, the throw, the tip, a death mid-throw, and the heroine's driver.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chapters/bridge/BridgeMonkeySoldierManager.h"
#include "chapters/bridge/NiraMovementBridge.h"
#include "chapters/core/BreakableFXController.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "location/core/FactoryPool.h"

namespace chapters {
namespace {

using test::MakeSoldier;
using test::Options;

// A soldier manager over `lanes` lanes of three points each: lane i starts at x = 10 i, takes its
// rock at z = 4 and ends at the tip, z = 16. Soldiers appear at the height of point 0.
struct SoldierField {
    // The pool is a plain factory pool that tests fill by hand, and `drops` records the soldier
    // and the other interactable of each drop event.
    BridgeMonkeySoldierManager* manager = nullptr;
    location::FactoryPool* pool = nullptr;
    engine::Transform* bridgeRoot = nullptr;
    std::vector<std::pair<location::IInteractable*, location::IInteractable*>> drops;

    explicit SoldierField(int lanes) {
        engine::SceneObject* root = engine::SceneObject::Create("Soldiers");
        manager = root->AddComponent<BridgeMonkeySoldierManager>();
        pool = root->AddComponent<location::FactoryPool>();
        manager->factoryPool = pool;
        manager->spawnOptions.MinSpawnHeight = manager->spawnOptions.MaxSpawnHeight = 0;
        engine::SceneObject* bridge = engine::SceneObject::Create("BridgeRoot");
        bridgeRoot = bridge->GetTransform();
        manager->BridgeRoot = bridgeRoot;
        for (int lane = 0; lane < lanes; ++lane) {
            location::LanePositions positions{.Lane = "Lane" + std::to_string(lane), .TargetTransform = {}};
            const float x = 10.0f * static_cast<float>(lane);
            for (float z : {0.0f, 4.0f, 16.0f}) {
                engine::SceneObject* point = engine::SceneObject::Create("Point");
                // Attached without keeping the world position, then placed locally, so the numbers
                // in the tests are positions under the manager, which is also what `TipZ` reads.
                point->GetTransform()->SetParent(root->GetTransform(), false);
                point->GetTransform()->SetLocalPosition({x, 0, z});
                positions.TargetTransform.emplace_back(point->GetTransform());
            }
            manager->lanePositions.push_back(positions);
        }
        // The handler captures `this`, so a field must stay where it was created for as long as
        // its manager can raise the event.
        manager->OnDropRock += [this](location::IInteractable* s, location::IInteractable* o) { drops.push_back({s, o}); };
        // The template `SoldierWithRock` draws from. Its breakable controller is what lets a test
        // listen for the burst.
        engine::Engine::Current().GetTemplates().Register(
            "Rock", [](engine::SceneObject& rock) { rock.AddComponent<BreakableFXController>(); });
    }

    float TipZ(int lane) const { return manager->lanePositions[static_cast<size_t>(lane)].TargetTransform.back()->LocalPosition().z; }

    // A soldier holding a rock, standing at `x` under the manager.
    MonkeySoldier* SoldierWithRock(float x) {
        // The soldier is built by hand and not through `Spawn`, so the kill event has to be bound
        // here; otherwise the manager would not hear of a death during the throw. At z = 16 he
        // stands level with the tip.
        MonkeySoldier* soldier = MakeSoldier("Soldier");
        soldier->GetTransform()->SetParent(manager->GetTransform(), false);
        soldier->GetTransform()->SetLocalPosition({x, 0, 16});
        soldier->rockTemplates = {"Rock"};
        soldier->SpawnRandomRock();
        soldier->OnKillInteractableStart() = engine::Bind(manager, &BridgeMonkeySoldierManager::DoKillInteractableStart);
        return soldier;
    }
};

TEST(BridgeSoldiers, OfFourLanesOnlyTheFirstThreeGetSoldiers) {
    // The engine comes first, because the field creates scene objects and registers a template in
    // the current engine.
    engine::Engine e(Options());
    SoldierField field(4);
    for (int i = 0; i < 40; ++i) field.pool->AddToPool(MakeSoldier("Soldier" + std::to_string(i))->GetSceneObject());
    std::set<int> lanes;
    // Forty spawns give the three allowed lanes ample chance to show up, and a single soldier in
    // the fourth would add a 3 to the set.
    for (int i = 0; i < 40; ++i) field.manager->Spawn();
    // Turns a position back into a lane number by rounding: lanes are 10 apart, so x = 10 gives
    // 1.5, cut to 1, and small offsets to either side do not change the result.
    for (engine::SceneObject* o : field.pool->SpawnedObjects())
        lanes.insert(static_cast<int>(o->GetTransform()->Position().x / 10.0f + 0.5f));
    EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
    // An empty pool aborts the spawn and adds nothing.
    SoldierField empty(3);
    empty.manager->Spawn();
    EXPECT_TRUE(empty.pool->SpawnedObjects().empty());
}

TEST(BridgeSoldiers, TheThrowSideFollowsTheSoldiersSideOfTheLane) {
    struct Case {
        float x;
        const char* state;
    };
    // The middle of the lane counts with the negative side: x = 0 and x = -1 throw right, and just
    // x = 1 throws left. Each case gets its own engine, so no animation carries over.
    for (const Case c : {Case{1, "AN_ThrowRockLeft"}, Case{0, "AN_ThrowRockRight"}, Case{-1, "AN_ThrowRockRight"}}) {
        engine::Engine e(Options());
        SoldierField field(3);
        MonkeySoldier* soldier = field.SoldierWithRock(c.x);
        field.manager->DoDropRock(soldier, nullptr);
        // The throw is started by the call, but the animator needs steps before the state can be
        // seen playing.
        e.Step(2);
        EXPECT_TRUE(soldier->IsAnimationPlaying(c.state)) << c.x;
    }
}

TEST(BridgeSoldiers, ThePlacedRockLandsTwoShortOfLaneTwosTipUnderTheBridgeAndScores) {
    engine::Engine e(Options());
    SoldierField field(3);
    MonkeySoldier* soldier = field.SoldierWithRock(0);
    engine::SceneObject* rock = soldier->GetRock();
    field.manager->DoDropRock(soldier, nullptr);
    // The tip moved on at once: 16 + 4.
    EXPECT_FLOAT_EQ(field.TipZ(2), 20);
    EXPECT_EQ(field.manager->BridgeRockCount(), 1);
    // The two waits bracket the landing: no drop after 1.2 seconds, exactly one by 1.8.
    e.StepSeconds(1.2);
    EXPECT_TRUE(field.drops.empty());  // still flying
    e.StepSeconds(0.6);
    ASSERT_EQ(field.drops.size(), 1u);
    EXPECT_EQ(field.drops[0].first, soldier);
    EXPECT_EQ(rock->GetTransform()->Parent(), field.bridgeRoot);
    // The rock is placed against the moved tip, half a rock length short of it: 20 - 2 = 18. The
    // bridge root was left at the origin, so local and world z agree.
    EXPECT_NEAR(rock->GetTransform()->LocalPosition().z, 18, 1e-4);
    // The bridge has the rock now, and the soldier no longer holds it.
    EXPECT_EQ(soldier->GetRock(), nullptr);
}

// The tip moves when the throw begins, not when the rock lands, so a death in between has to undo
// the move. The checks right after the kill run without a step, which shows that the undo happens
// at once.
TEST(BridgeSoldiers, ASoldierKilledMidThrowMovesTheTipBackAndHisRockBurstsWithHim) {
    engine::Engine e(Options());
    SoldierField field(3);
    MonkeySoldier* soldier = field.SoldierWithRock(0);
    engine::SceneObject* rock = soldier->GetRock();
    bool burst = false;
    rock->GetComponent<BreakableFXController>()->OnExplode += [&] { burst = true; };
    field.manager->DoDropRock(soldier, nullptr);
    // Well before the landing, which comes after more than 1.2 seconds.
    e.StepSeconds(0.3);
    soldier->KillInteractable(nullptr);
    EXPECT_EQ(field.manager->BridgeRockCount(), 0);
    // The tip went from 16 to 20 with the throw and is back at 16.
    EXPECT_FLOAT_EQ(field.TipZ(0), 16);
    EXPECT_FALSE(soldier->IsDroppingRock());
    EXPECT_EQ(soldier->GetRock(), rock);
    // Long enough for the throw to have landed had it gone on, so the empty drop list shows that
    // it was really interrupted.
    e.StepSeconds(2);
    EXPECT_TRUE(burst);
    EXPECT_TRUE(field.drops.empty());
    EXPECT_NE(rock->GetTransform()->Parent(), field.bridgeRoot);
}

TEST(BridgeSoldiers, TheTipStopsAtTheEleventhRockInBothDirections) {
    engine::Engine e(Options());
    SoldierField field(3);
    struct Step {
        int adds;
        int count;
        float tip;
    };
    // The steps add up on one field: ten adds give 16 + 10 * 4 = 56, one more gives 60, and the
    // twelfth changes neither the count nor the tip.
    for (const Step s : {Step{10, 10, 56}, Step{1, 11, 60}, Step{1, 11, 60}}) {
        for (int i = 0; i < s.adds; ++i) field.manager->AddBridgeTipPosition();
        EXPECT_EQ(field.manager->BridgeRockCount(), s.count);
        EXPECT_FLOAT_EQ(field.TipZ(1), s.tip);
    }
    // Once the bridge has all eleven rocks, taking one back is refused too, so a completed bridge
    // stays complete.
    field.manager->SubtractBridgeTipPosition();
    EXPECT_EQ(field.manager->BridgeRockCount(), 11);
    EXPECT_FLOAT_EQ(field.TipZ(1), 60);
}

TEST(NiraMovementBridge, SelectsOnlyTheLatestRequestASecondLaterAndNoneOnceStopped) {
    struct Case {
        bool second;
        bool stop;
        int selections;
    };
    for (const Case c : {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 0}}) {
        engine::Engine e(Options());
        engine::SceneObject* heroine = engine::SceneObject::Create("Nira");
        auto* driver = heroine->AddComponent<NiraMovementBridge>();
        std::vector<engine::Vector3> selected;
        // The heroine has no parent here, so the local point reported is the same as the world
        // point requested.
        driver->OnTargetSelected += [&](engine::Vector3 local, engine::Quaternion) { selected.push_back(local); };
        driver->MoveToBridgeTip({0, 0, 5}, heroine->GetTransform());
        // A second request at 0.5 seconds restarts the one-second wait, so its selection is due at
        // 1.5.
        e.StepSeconds(0.5);
        if (c.second) driver->MoveToBridgeTip({0, 0, 9}, heroine->GetTransform());
        if (c.stop) driver->StopMoveToBridgeTip();
        e.StepSeconds(0.7);
        // At 1.2 seconds the first request would have fired had it survived, while the second is
        // still waiting; an empty list shows that the first was cancelled.
        if (c.second) {
            EXPECT_TRUE(selected.empty());
        }
        e.StepSeconds(1);
        ASSERT_EQ(static_cast<int>(selected.size()), c.selections);
        if (c.selections) {
            EXPECT_FLOAT_EQ(selected[0].z, c.second ? 9 : 5);
        }
    }
}

}  // namespace
}  // namespace chapters
