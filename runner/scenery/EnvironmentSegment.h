#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "runner/data/DashvaleEnvironmentData.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace runner {

// One stretch of scenery, filled once with randomly chosen and placed pieces of the theme's
// groups, mirrored to the other side where a group asks for it.
class EnvironmentSegment : public engine::Component {
public:
    static constexpr const char* DetectionTag = "MarketEnvironment";
    static constexpr float DetectionDistance = 50;

    EnvironmentSegment() = default;
    EnvironmentSegment(const EnvironmentSegment& other);

    float Length = 0;

    void Init(const DashvaleEnvironmentData& data);
    // Makes the segment's "MarketEnvironment" pieces detectable for the next 50 m of travel.
    void TriggerEnvironmentCollisions();
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }
    const std::vector<engine::Ref<engine::Collider>>& DetectionColliders() const { return _detectionColliders; }

private:
    // The distance the placement covered; 0 and nothing placed without templates.
    float PlaceGroup(const DashvaleEnvironmentData::ThemeAssetsGroup& group, bool mirrored);
    engine::Routine CollidersRoutine();
    void SetDetectionCollidersEnabled(bool enabled);

    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<engine::Ref<engine::Collider>> _detectionColliders;
    engine::RoutineHandle _collidersCR;
};

}  // namespace runner
