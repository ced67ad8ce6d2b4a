#pragma once
#include <memory>

namespace engine {
class Transform;
}

namespace runner {

class DashvaleGameplayData;
class DashvaleLevelData;

// What the track spawner reads of the run that owns it (the game controller).
class TrackSpawnerSource {
public:
    virtual ~TrackSpawnerSource() = default;
    virtual std::shared_ptr<const DashvaleGameplayData> GetGameplayDataShared() const = 0;
    // The level whose data applies to segments spawned now; null when there is none.
    virtual const DashvaleLevelData* GetLevelDataForTrackSpawner() const = 0;
    // Straight-line distance from the player to the target; 0 without a player.
    virtual float GetDistanceToPlayer(const engine::Transform* target) const = 0;
    virtual int GetLives() const = 0;
};

}  // namespace runner
