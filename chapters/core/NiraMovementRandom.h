#pragma once
#include "chapters/core/NiraMovement.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace chapters {

// Picks a random point in front of the heroine to stroll to while nothing threatens her.
class NiraMovementRandom : public NiraMovement {
public:
    static constexpr float MIN_MOVE_RADIUS = 0;
    static constexpr float MAX_MOVE_RADIUS = 2;
    static constexpr float MIN_MOVE_ANGLE = -90;
    static constexpr float MAX_MOVE_ANGLE = 90;
    static constexpr float FIND_NEXT_TARGET_DELAY = 1;

    engine::Ref<engine::Transform> niraTransform;

    void SetTransform(engine::Transform* transform) { niraTransform = transform; }
    // After a second, takes the transform and announces a stroll; each call runs out on its own.
    void StartFindNextTarget(engine::Transform* transform);
    void FindNextTarget();
    // The stroll target for an angle and radius, in the heroine's parent's space.
    static engine::Vector3 LocalTarget(float angle, float radius);

private:
    engine::Routine FindNextTargetDelayed(engine::Ref<engine::Transform> transform);
};

}  // namespace chapters
