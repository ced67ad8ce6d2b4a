#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace runner {

class DashvaleEnvironmentData;
class EnvironmentSegment;

// The scenery beside the track: a fixed number of segments laid end to end along the spawner's
// local z, moved toward the player at the track speed; the nearest one that has passed goes to
// the far end, at most one per pass. The run looks it up in the scene and skips it when absent.
class EnvironmentSpawner : public engine::Component {
public:
    static constexpr float StartOffset = 10;
    // How far behind the player the scenery starts, as a fraction of its total length.
    static constexpr float PlayerOffsetFraction = 0.2f;

    EnvironmentSpawner() = default;
    // A copy has no segments of its own until its Init.
    EnvironmentSpawner(const EnvironmentSpawner& other);

    std::string _environmentSegmentTemplate;  // template key
    float _refreshDespawnInterval = 0.1f;

    void Init(const DashvaleEnvironmentData& data);
    // Moves the spawner along its local z to PlayerOffsetFraction x TotalLength behind the
    // scene's first runner player; without a player it keeps its place (warned).
    void PlaceBehindPlayer();
    virtual void SetMoveSpeed(float speed);
    float TotalLength() const { return _totalLength; }
    float MoveSpeed() const { return _moveSpeed; }
    // Nearest first, farthest last; destroyed segments read null.
    const std::vector<engine::Ref<EnvironmentSegment>>& Segments() const { return _segmentsList; }

    void WhenCreated() override;
    void EachFrame() override;

private:
    void RecycleSegment();

    float _moveSpeed = 0;
    float _refreshDespawnTime = 0;
    float _totalLength = 0;
    std::vector<engine::Ref<EnvironmentSegment>> _segmentsList;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace runner
