/*
 * Draws a random angle and radius, turns them into a point and a heading, and announces both
 * through the base class. A delayed start stores the transform first, while a direct
 * FindNextTarget call needs it set beforehand.
 */
#include "chapters/core/NiraMovementRandom.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

void NiraMovementRandom::StartFindNextTarget(engine::Transform* transform) {
    StartRoutine(FindNextTargetDelayed(transform));
}

// The reference is a by-value parameter, so the coroutine keeps its own copy across the wait.
engine::Routine NiraMovementRandom::FindNextTargetDelayed(engine::Ref<engine::Transform> transform) {
    co_await engine::WaitForSeconds{FIND_NEXT_TARGET_DELAY};
    niraTransform = transform;
    FindNextTarget();
}

// Turning about the up axis keeps y at 0: angle 0 with radius 2 gives (0, 0, 2).
engine::Vector3 NiraMovementRandom::LocalTarget(float angle, float radius) {
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * engine::Vector3{0, 0, 1} * radius;
}

void NiraMovementRandom::FindNextTarget() {
    if (!niraTransform) {
        host::DeveloperLog::LogWarning("NiraMovementRandom: no heroine to move.");
        return;
    }
    engine::Random& random = engine::Engine::Current().GetRandom();
    const float angle = random.Range(MIN_MOVE_ANGLE, MAX_MOVE_ANGLE);
    const float radius = random.Range(MIN_MOVE_RADIUS, MAX_MOVE_RADIUS);
    const engine::Vector3 local = LocalTarget(angle, radius);
    engine::Transform* parent = niraTransform->Parent();
    engine::Transform* area = parent ? parent->Parent() : nullptr;
    const engine::Vector3 world = area ? area->TransformPoint(local) : local;
    engine::Vector3 direction = world - niraTransform->Position();
    // Height is dropped so that she turns without tilting. A point straight above, below or at her
    // leaves no direction, and she keeps her present rotation.
    direction.y = 0;
    const engine::Quaternion rotation =
        direction.SqrMagnitude() > 0 ? engine::Quaternion::LookRotation(direction) : niraTransform->Rotation();
    TargetSelected(local, rotation);
}

}  // namespace chapters
