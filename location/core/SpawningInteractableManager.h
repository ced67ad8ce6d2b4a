#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "location/core/InteractableManager.h"
#include "location/core/LanePositions.h"
#include "location/core/SpawnOptions.h"

namespace location {

// Spawns interactables on a timer along lanes: idle (no routine), spawning, or paused (routine
// alive, paused flag set). Each cycle spawns a drawn count through `Spawn` (the chapters' own),
// then waits a drawn interval of game time; the limit of simultaneous objects is tested once per
// cycle, so a cycle may pass it. Recycled interactables go back into the pool.
class SpawningInteractableManager : public InteractableManager {
public:
    SpawnOptions spawnOptions;
    std::vector<LanePositions> lanePositions;

    bool IsTutorialSpawn() const { return _isTutorialSpawn; }
    void SetIsTutorialSpawn(bool value) { _isTutorialSpawn = value; }
    bool IsTutorialMode() const { return _isTutorialMode; }
    void SetIsTutorialMode(bool value) { _isTutorialMode = value; }

    std::vector<engine::SceneObject*> SpawnedInteractables() const { return SpawnedObjects(); }
    const std::vector<LanePositions>& LanePositionsList() const { return lanePositions; }
    bool IsPaused() const { return _isPaused; }
    bool IsSpawningStarted() const { return static_cast<bool>(CR_SpawnRepeat); }

    // The pool's filter (the level's roster of monster ids).
    void SetFactoryFilter(std::vector<std::string> ids);
    // The pool filled under this manager's transform up to `count`.
    void PoolObjects(int count);
    // Without `resume` (or without a routine): fills the pool to `MaxPooledCount` and starts;
    // otherwise resumes.
    void SpawnInteractables(bool resume);
    // With `pause`: pauses. Otherwise stops every routine of this manager and destroys everything
    // its pool holds.
    void StopSpawnInteractables(bool pause);
    void StopSpawn();

    // 0 means no limit.
    virtual int MaxSimulatenousInteractables() const { return 0; }
    // 0 for tutorial spawns, else a lane drawn uniformly; -1 (logged) without lanes.
    virtual int GetRandomLaneIndex();
    virtual void PauseSpawn();
    virtual void ResumeSpawn();
    virtual void StartSpawn();
    virtual void Spawn() {}
    // Out of the handed-out list and into the pool (deactivated).
    virtual void RecycleInteractable(IInteractable* interactable);

    void InteractableKilled(IInteractable* interactable, IInteractable* other) override;
    void InteractableTargetReached(IInteractable* interactable, IInteractable* other) override;
    void WhenDisabled() override;

protected:
    engine::RoutineHandle CR_SpawnRepeat;
    bool _isPaused = false;

private:
    engine::Routine SpawnRepeat();
    int DrawSpawnCount();

    bool _isTutorialSpawn = false;
    bool _isTutorialMode = false;
};

}  // namespace location
