/*
 * Runs a routine that spawns interactables in timed cycles and puts finished ones back into a
 * pool. SpawnInteractables fills the pool and starts the routine, whose cycles test the pause
 * flag, the limit and the lanes before calling Spawn. The routine handle carries the state:
 * pausing and resuming work only while it is set, and stopping empties it. Kills and reached
 * targets lead to recycling, and disabling stops the routine and cleans up the pool.
 */
#include "location/core/SpawningInteractableManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"
#include "location/core/IInteractable.h"

namespace location {

namespace {
engine::Random& Rng() {
    return engine::Engine::Current().GetRandom();
}
}  // namespace

void SpawningInteractableManager::SetFactoryFilter(std::vector<std::string> ids) {
    if (FactoryPool* pool = factoryPool.Get()) pool->SetFilter(std::move(ids));
}

void SpawningInteractableManager::PoolObjects(int count) {
    if (FactoryPool* pool = factoryPool.Get()) pool->PoolObjects(GetTransform(), count);
}

void SpawningInteractableManager::SpawnInteractables(bool resume) {
    if (!resume || !CR_SpawnRepeat) {
        PoolObjects(spawnOptions.MaxPooledCount);
        StartSpawn();
    } else {
        ResumeSpawn();
    }
}

void SpawningInteractableManager::StopSpawnInteractables(bool pause) {
    if (pause) {
        PauseSpawn();
        return;
    }
    StopSpawn();
    // Ends the manager's other routines too, before the pool is cleaned up, so none goes on using
    // it.
    if (IsAlive()) StopAllRoutines();
    if (FactoryPool* pool = factoryPool.Get()) pool->Cleanup();
}

void SpawningInteractableManager::StartSpawn() {
    // An existing routine is resumed, never doubled, so two cannot spawn side by side.
    if (CR_SpawnRepeat) {
        ResumeSpawn();
        return;
    }
    // On an inactive object the handle stays empty, so IsSpawningStarted() reports false and a
    // later call can try again.
    if (!IsAlive() || !GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) return;
    CR_SpawnRepeat = StartRoutine(SpawnRepeat());
}

void SpawningInteractableManager::StopSpawn() {
    if (CR_SpawnRepeat && IsAlive()) StopRoutine(CR_SpawnRepeat);
    CR_SpawnRepeat = {};
}

void SpawningInteractableManager::PauseSpawn() {
    // Only the flag changes and the routine keeps cycling. A pause before the start is ignored.
    if (CR_SpawnRepeat) _isPaused = true;
}

void SpawningInteractableManager::ResumeSpawn() {
    if (CR_SpawnRepeat) _isPaused = false;
}

int SpawningInteractableManager::GetRandomLaneIndex() {
    if (lanePositions.empty()) {
        host::DeveloperLog::LogError(GetSceneObject()->Name() + ": no lanes to spawn on");
        return -1;
    }
    if (_isTutorialSpawn) return 0;
    // The upper bound is exclusive: three lanes give 0, 1 or 2.
    return Rng().Range(0, static_cast<int>(lanePositions.size()));
}

int SpawningInteractableManager::DrawSpawnCount() {
    // The maximum is exclusive in the draw below, so equal bounds need this branch. Bounds of 1
    // and 3 give 1 or 2, while 2 and 2 give 2.
    if (spawnOptions.MinSpawnCount == spawnOptions.MaxSpawnCount) return spawnOptions.MaxSpawnCount;
    return Rng().Range(spawnOptions.MinSpawnCount, spawnOptions.MaxSpawnCount);
}

engine::Routine SpawningInteractableManager::SpawnRepeat() {
    bool warnedNoLanes = false;
    for (;;) {
        // A paused cycle keeps this value, so it looks at the flag again after the minimum
        // interval, 2.5 seconds by default.
        float wait = spawnOptions.MinSpawnInterval;
        if (!_isPaused) {
            int limit = MaxSimulatenousInteractables();
            // A limit of 0 lets a cycle spawn regardless of the count, and a negative one blocks
            // it. With a limit of 5 and 4 objects out, a draw of 2 still calls Spawn twice.
            if (limit == 0 || (limit > 0 && static_cast<int>(SpawnedObjects().size()) < limit)) {
                if (lanePositions.empty()) {
                    // Every spawn starts on a lane: without one nothing is spawned, said once.
                    if (!warnedNoLanes)
                        host::DeveloperLog::LogError(GetSceneObject()->Name() +
                                                     ": no lanes to spawn on; nothing spawns");
                    warnedNoLanes = true;
                } else {
                    // The count is drawn once, in the loop's initializer, and not again on each
                    // pass.
                    for (int i = DrawSpawnCount(); i > 0; --i) Spawn();
                }
            }
            wait = Rng().Range(spawnOptions.MinSpawnInterval, spawnOptions.MaxSpawnInterval);
        }
        // A wait of none or less resumes on the next frame, so a cycle never spins within a frame.
        if (wait > 0)
            co_await engine::WaitForSeconds{wait};
        else
            co_await engine::NextFrame{};
    }
}

void SpawningInteractableManager::RecycleInteractable(IInteractable* interactable) {
    FactoryPool* pool = factoryPool.Get();
    engine::SceneObject* object = interactable ? interactable->GetSceneObject() : nullptr;
    if (!pool || !object) return;
    // Taken off the handed-out list before it joins the pool, so it is not in both at once.
    pool->RemoveFromSpawnList(object);
    pool->AddToPool(object);
}

void SpawningInteractableManager::InteractableKilled(IInteractable* interactable, IInteractable* other) {
    // The base class handles the kill first, while the object is still active; recycling then
    // deactivates it.
    InteractableManager::InteractableKilled(interactable, other);
    RecycleInteractable(interactable);
}

void SpawningInteractableManager::InteractableTargetReached(IInteractable* interactable,
                                                            IInteractable* other) {
    InteractableManager::InteractableTargetReached(interactable, other);
    RecycleInteractable(interactable);
}

void SpawningInteractableManager::WhenDisabled() {
    InteractableManager::WhenDisabled();
    // Stopped before the cleanup, so that no later cycle draws from the emptied pool.
    StopSpawn();
    if (FactoryPool* pool = factoryPool.Get()) pool->Cleanup();
}

}  // namespace location
