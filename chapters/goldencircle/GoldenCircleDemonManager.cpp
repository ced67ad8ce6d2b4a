/*
 * Spawns the chapter's demons from a pool, gives each a lane to follow and the heroine as its last
 * target, and handles their kills and their return. Spawn does all the preparation and raises
 * OnInteractableSpawned at the end, when the demon is placed and on its way. Kills and arrivals
 * come back through the handlers of the base manager. Spawn and RecycleInteractable must stay a
 * pair: what one adds to the offscreen indicators the other removes.
 */
#include "chapters/goldencircle/GoldenCircleDemonManager.h"

#include "chapters/core/IDemon.h"
#include "chapters/core/Nira.h"
#include "chapters/core/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/core/SpendableAbility.h"

namespace chapters {

namespace {
// Distances at which a target counts as reached: a waypoint, the heroine for a flying demon, and
// the heroine for one on the ground, which stops further away.
constexpr float kWaypointReach = 0.2f;
constexpr float kFlyingReach = 0.5f;
constexpr float kGroundReach = 1.5f;
}  // namespace

// Both casts give null for a null or unrelated object, so a missing killer, one that is no
// ability, or an ability with another owner all count as no player kill.
bool GoldenCircleDemonManager::IsPlayerKill(location::IInteractable* killer) {
    auto* ability = dynamic_cast<location::SpendableAbility*>(killer);
    return ability && dynamic_cast<Player*>(ability->GetOwner());
}

void GoldenCircleDemonManager::Spawn() {
    engine::SceneObject* object = factoryPool ? factoryPool->GetNew() : nullptr;
    if (!object) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": the pool gave no scene object; the spawn is aborted.");
        return;
    }
    const int lane = GetRandomLaneIndex();
    auto* demon = object->GetComponent<IDemon>();
    // The lane index is checked on both sides before it is used, and the lane needs a first point,
    // since the demon starts there.
    if (!demon || lane < 0 || lane >= static_cast<int>(lanePositions.size()) ||
        lanePositions[static_cast<size_t>(lane)].TargetTransform.empty() ||
        !lanePositions[static_cast<size_t>(lane)].TargetTransform.front()) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": no demon or no lane to spawn on.");
        // The object has already been taken from the pool, so it is handed back. Without a demon
        // the cast gives null, which RecycleInteractable ignores.
        RecycleInteractable(dynamic_cast<location::IInteractable*>(demon));
        return;
    }
    // A pooled demon may have run before, so it is cleared before new targets are given to it.
    demon->Clear();
    const auto& points = lanePositions[static_cast<size_t>(lane)].TargetTransform;

    engine::Random& random = engine::Engine::Current().GetRandom();
    engine::Vector3 start = points.front()->Position();
    float height = 0;
    // The demon flies if a draw between the two bounds falls below flyPercentage: with bounds 0
    // and 100 and a percentage of 30, a draw of 12 flies and one of 45 stays on the ground.
    const bool flying = random.Range(static_cast<float>(flyChanceMin), static_cast<float>(flyChanceMax)) < flyPercentage;
    if (flying) {
        height = random.Range(spawnOptions.MinSpawnHeight, spawnOptions.MaxSpawnHeight);
        demon->PlayMovementAnimation("Fly");
        start.y += height;
    } else {
        const bool walks =
            random.Range(static_cast<float>(walkChanceMin), static_cast<float>(walkChanceMax)) < walkPercentage;
        demon->PlayMovementAnimation(walks ? "Walk" : "Crawl");
    }
    demon->SetPosition(start);
    if (points.size() > 1 && points[1]) {
        engine::Vector3 look = points[1]->Position();
        // The look target is raised to the demon's own height, so it faces along the lane without
        // tilting up or down.
        look.y = start.y;
        demon->SetLookAt(look);
    }
    // Point 0 is the start, so the targets begin at 1: a lane of four points gives three waypoints
    // and then the heroine. The spawn height is added to each waypoint, which keeps a flying demon
    // at its level until it heads for her.
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i]) demon->SetTarget(points[i].Get(), false, {0, height, 0}, kWaypointReach, {});
    if (Nira* heroine = engine::FindObjectOfType<Nira>())
        demon->SetTarget(heroine->GetTransform(), true, flying ? engine::Vector3{0, 1, 0} : engine::Vector3::Zero(),
                         flying ? kFlyingReach : kGroundReach, {});
    demon->SetSpeed(random.Range(spawnOptions.MinMoveSpeed, spawnOptions.MaxMoveSpeed), engine::Ease::Linear);

    if (auto* interactable = dynamic_cast<location::Interactable*>(demon)) {
        // The manager is passed as a DemonManager so that the object matches the class the handler
        // belongs to.
        interactable->OnKilled += engine::Bind(static_cast<DemonManager*>(this), &DemonManager::DoKilled);
        interactable->OnTargetReached += engine::Bind(static_cast<DemonManager*>(this), &DemonManager::DoTargetReached);
    }
    PlaySpawnFX(object->GetTransform()->Position());
    if (location::OffscreenIndicatorManager* indicators = location::OffscreenIndicatorManager::Instance())
        indicators->AddTransformToTrack(object->GetTransform(), location::OffscreenIndicatorManager::Classification::Hostile,
                                        demon->GetSpriteIndicator(), 0);
    if (OnInteractableSpawned) OnInteractableSpawned(dynamic_cast<location::IInteractable*>(demon));
}

void GoldenCircleDemonManager::EnemyKilled(location::IInteractable* killed, location::IInteractable* killer) {
    engine::Transform* t = killed ? killed->GetTransform() : nullptr;
    // The position is read before the base class handles the kill, because the demon may be
    // recycled there and the popup belongs where it died.
    const engine::Vector3 position = t ? t->Position() : engine::Vector3::Zero();
    DemonManager::EnemyKilled(killed, killer);
    if (IsPlayerKill(killer)) SpawnEnemyKilledTextPopup(position);
}

// Stops tracking the demon before the base class takes it back, so no indicator points at a pooled
// object. Null is accepted, and Spawn's error path relies on that.
void GoldenCircleDemonManager::RecycleInteractable(location::IInteractable* interactable) {
    if (!interactable) return;
    if (location::OffscreenIndicatorManager* indicators = location::OffscreenIndicatorManager::Instance())
        indicators->RemoveTransformToTrack(interactable->GetTransform());
    DemonManager::RecycleInteractable(interactable);
}

}  // namespace chapters
