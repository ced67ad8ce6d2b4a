/*
 * Spawns demons from a pool and moves them between flying down a lane, circling above the bridge
 * tip and going for a soldier. Spawn binds DoTargetReached to the demon, which decides on arrival
 * whether it attacks, waits for the player or circles. The gameplay class picks a demon through
 * the searches and hands it to TargetInteractable; a finished attack leads back to StartCircling.
 * Lane order matters: lane 0 supplies the tip and the last lane is kept for the tutorial.
 */
#include "chapters/bridge/BridgeDemonManager.h"

#include <string>

#include "chapters/bridge/BridgeConstants.h"
#include "chapters/core/Demon.h"
#include "chapters/core/IDemon.h"
#include "chapters/core/IMonkeySoldier.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"
#include "location/core/OffscreenIndicatorManager.h"

namespace chapters {

namespace {

engine::Random& BridgeRandom() { return engine::Engine::Current().GetRandom(); }

float CirclingHeight() {
    return BridgeRandom().Range(BridgeConstants::MinDemonCirclingHeight, BridgeConstants::MaxDemonCirclingHeight);
}

IDemon* DemonOn(engine::SceneObject* object) { return object ? object->GetComponent<Demon>() : nullptr; }

}  // namespace

int BridgeDemonManager::MaxSimulatenousInteractables() const { return BridgeConstants::MaxSimulatenousDemons; }

int BridgeDemonManager::killPoints() const { return BridgeConstants::ScoreAdd; }

void BridgeDemonManager::StartSpawn() {
    // A new start replaces a running spawn routine instead of resuming it.
    StopSpawn();
    // Cleared before the base start, so that the new run does not begin with an old pause still
    // set.
    _isPaused = false;
    DemonManager::StartSpawn();
}

// Returns -1 when there are fewer than two lanes, and Spawn then gives up. The draw relies on an
// excluded upper bound: with three lanes, Range(0, 2) must give 0 or 1, because lane 2 belongs to
// the tutorial.
int BridgeDemonManager::GetRandomLaneIndex() {
    const int count = static_cast<int>(lanePositions.size());
    if (count < 2) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": the demons need at least two lanes");
        return -1;
    }
    // The last lane is the tutorial demon's.
    if (IsTutorialSpawn()) return count - 1;
    return BridgeRandom().Range(0, count - 1);
}

// Null when lane 0 is absent or has no points, so callers have to check the result.
engine::Transform* BridgeDemonManager::BridgeTip() const {
    if (lanePositions.empty() || lanePositions[0].TargetTransform.empty()) return nullptr;
    return lanePositions[0].TargetTransform.back().Get();
}

// Draws a new height between 3.5 and 4.5 on each call, so one demon's lane target and its later
// circle can lie at different heights.
engine::Vector3 BridgeDemonManager::CirclingOffset() const { return {0, CirclingHeight(), DemonCirclingOffsetZ()}; }

// Both ends of the lane and the pooled demon are checked before anything is changed, so a failed
// spawn logs an error and raises no event.
void BridgeDemonManager::Spawn() {
    const int lane = GetRandomLaneIndex();
    if (lane < 0) return;
    const auto& points = lanePositions[static_cast<size_t>(lane)].TargetTransform;
    if (points.empty() || !points.front() || !points.back()) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": lane " + std::to_string(lane) + " has no points");
        return;
    }
    location::FactoryPool* pool = factoryPool.Get();
    engine::SceneObject* object = pool ? pool->GetNew() : nullptr;
    Demon* demon = object ? object->GetComponent<Demon>() : nullptr;
    if (!demon) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": the pool gave no demon; the spawn is aborted");
        return;
    }
    engine::Random& random = BridgeRandom();
    const float height = random.Range(spawnOptions.MinSpawnHeight, spawnOptions.MaxSpawnHeight);
    engine::Transform* end = points.back().Get();

    // The pool may hand back a demon that has flown before, so its old state and indicator go
    // before the new target is set.
    demon->Clear();
    demon->HideSpendablesIndicator();
    demon->SetPosition(points.front()->Position() + engine::Vector3{0, height, 0});
    demon->SetTarget(end, true, CirclingOffset(), LaneEndReach, {});
    // The look point takes the lane end's x and z but the drawn height as its world y. With the
    // first point at y 0 and a height of 5, demon and look point are both at 5 and it faces level.
    engine::Vector3 look = end->Position();
    look.y = height;
    demon->SetLookAt(look);
    demon->PlayMovementAnimation(std::string("Fly"));
    demon->SetSpeed(MOVE_TO_BRIDGE_TIP_SPEED_MULTIPLIER * random.Range(spawnOptions.MinMoveSpeed, spawnOptions.MaxMoveSpeed),
                    engine::Ease::Linear);
    // Plain assignment replaces the handlers of an earlier use, so a reused demon does not report
    // twice.
    demon->OnKilled = engine::Bind(this, &BridgeDemonManager::DoKilled);
    demon->OnTargetReached = engine::Bind(this, &BridgeDemonManager::DoTargetReached);
    PlaySpawnFX(demon->GetTransform()->Position());
    // Raised last, so listeners receive a demon that already has its position, target and
    // handlers.
    if (OnInteractableSpawned) OnInteractableSpawned(demon);
}

// A living soldier is attacked. With no soldier, or one already dying, the demon waits in tutorial
// mode and circles otherwise.
void BridgeDemonManager::DoTargetReached(location::IInteractable* interactable, location::IInteractable* other) {
    auto* demon = dynamic_cast<IDemon*>(interactable);
    if (!demon) return;
    auto* soldier = dynamic_cast<IMonkeySoldier*>(other);
    if (soldier && !soldier->GetIsDying()) {
        // The attack ends later, and the demon may be gone by then; the callback tests this
        // reference instead of using a raw pointer.
        engine::Ref<Demon> held(demon->GetDemon());
        interactable->Resume();
        interactable->Attack(other, engine::Bind(this, [this, held](location::IInteractable*) {
                                 if (held) StartCircling(held.Get());
                             }));
        return;
    }
    // A tutorial demon waits for the player above the tip.
    if (IsTutorialMode())
        demon->ShowSpendablesIndicator();
    else
        StartCircling(demon);
}

void BridgeDemonManager::StartCircling(IDemon* demon) {
    if (demon) demon->StartCircling(BridgeTip(), CirclingOffset(), CirclingRadius);
}

// Walks the spawned objects in their list order and returns the first match, skipping objects
// without a Demon. Null means that none fits at the moment.
template <class Pred>
IDemon* BridgeDemonManager::FirstDemon(Pred pred) const {
    for (engine::SceneObject* object : SpawnedObjects())
        if (IDemon* demon = DemonOn(object); demon && pred(*demon)) return demon;
    return nullptr;
}

IDemon* BridgeDemonManager::GetCirclingDemon() const {
    return FirstDemon([](IDemon& d) { return d.IsCircling(); });
}

IDemon* BridgeDemonManager::GetNewlySpawnedDemon() const {
    return FirstDemon([](IDemon& d) { return d.IsNewlySpawned(); });
}

IDemon* BridgeDemonManager::GetTargetlessDemon() const {
    return FirstDemon([](IDemon& d) { return d.IsTargetless(); });
}

// Circling stops first, so that it does not compete with the flight to the soldier. The aim is one
// unit above his origin, and arrival leads to DoTargetReached. A speed draw of 2 gives 2.8 here,
// against 4 on the way to the tip.
void BridgeDemonManager::TargetInteractable(IDemon* demon, location::IInteractable* soldier) {
    if (!demon || !soldier) return;
    demon->StopCircling();
    demon->SetTarget(soldier->GetTransform(), true, engine::Vector3{0, 1, 0}, SoldierReach, {});
    demon->SetSpeed(MOVE_TO_MONKEY_SOLDIER_SPEED_MULTIPLIER *
                        BridgeRandom().Range(spawnOptions.MinMoveSpeed, spawnOptions.MaxMoveSpeed),
                    engine::Ease::Linear);
    ShowSpendablesIndicator(demon);
}

void BridgeDemonManager::ShowSpendablesIndicator(IDemon* demon) {
    if (demon) demon->ShowSpendablesIndicator();
}

void BridgeDemonManager::HideSpendablesIndicator(IDemon* demon) {
    if (demon) demon->HideSpendablesIndicator();
}

// FindDemonToTargetMonkeySoldier may have put this transform under the offscreen indicators. It is
// taken out before the base class recycles the object, or an indicator would go on following a
// recycled demon.
void BridgeDemonManager::RecycleInteractable(location::IInteractable* interactable) {
    if (auto* indicators = location::OffscreenIndicatorManager::Instance(); indicators && interactable)
        indicators->RemoveTransformToTrack(interactable->GetTransform());
    DemonManager::RecycleInteractable(interactable);
}

}  // namespace chapters
