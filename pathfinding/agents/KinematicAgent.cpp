/*
 * Drives an object along a list of points with a per-frame routine and reports the end through a
 * task. `StartMoving` ends the earlier movement, starts `Movement` and keeps its handle in
 * `_movement`, which is what `IsMoving` and `StopMoving` work on.
 */
#include "pathfinding/agents/KinematicAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Zarvo::Pathfinding::Agents {

using engine::Quaternion;
using engine::Vector3;

KinematicAgent::KinematicAgent(const KinematicAgent& other)
    : engine::Component(other),
      IAgent(other),
      speed(other.speed),
      rotationDamping(other.rotationDamping),
      lookAheadDistance(other.lookAheadDistance) {}

bool KinematicAgent::IsMoving() const {
    return _movement.IsRunning();
}

engine::Task<bool> KinematicAgent::StartMoving(std::vector<Vector3> path) {
    engine::TaskCompletionSource<bool> source;
    // Checked before `StopMoving`, so a refused path leaves a running movement undisturbed.
    if (path.size() < 2) {
        source.TrySetError("Cannot move on path with less than two points");
        return source.GetTask();
    }
    StopMoving();
    // The task must be taken first, because the next line moves `source` into the routine.
    engine::Task<bool> task = source.GetTask();
    engine::RoutineHandle handle = StartRoutine(Movement(std::move(path), std::move(source)));
    // A path already within reach ends inside the first step; the handle is then stale.
    _movement = handle.IsRunning() ? handle : engine::RoutineHandle();
    return task;
}

void KinematicAgent::StopMoving() {
    StopRoutine(_movement);
    _movement = engine::RoutineHandle();
}

engine::Routine KinematicAgent::Movement(std::vector<Vector3> path,
                                         engine::TaskCompletionSource<bool> source) {
    // One extra point beyond the end, so that the agent settles at about the last point.
    const Vector3 last = path[path.size() - 1];
    const Vector3 prev = path[path.size() - 2];
    // With the last points at x = 1 and x = 2 and a distance of 0.4, the extra point is at x =
    // 2.4, and coming within 0.4 of it means stopping at about x = 2.
    path.push_back(last + (last - prev).Normalized() * lookAheadDistance);

    // Kept across waypoints, so the object carries its speed through a corner instead of starting
    // again from rest.
    Vector3 velocity = Vector3::Zero();
    const float reach = lookAheadDistance * lookAheadDistance;
    engine::Transform* transform = GetTransform();
    for (const Vector3& waypoint : path) {
        // Points already within reach are passed without waiting for a frame, so several can be
        // skipped in one step.
        while ((transform->Position() - waypoint).SqrMagnitude() > reach) {
            const float dt = engine::Time::DeltaTime();
            transform->SetPosition(
                Vector3::SmoothDamp(transform->Position(), waypoint, velocity, 0.3f, speed, dt));
            // Standing still gives no direction to look along: keep the rotation then.
            Quaternion current = transform->Rotation();
            Quaternion look =
                velocity.Normalized().SqrMagnitude() > 0.0f ? Quaternion::LookRotation(velocity) : current;
            // With a damping of 5 and a frame of 0.02 s the factor is 0.1, a tenth of the
            // remaining turn.
            transform->SetRotation(Quaternion::Slerp(current, look, rotationDamping * dt));
            co_await engine::NextFrame{};
        }
    }
    // Cleared before the result is set, so that code reacting to the result finds `IsMoving`
    // false.
    _movement = engine::RoutineHandle();
    source.TrySetResult(true);
}

}  // namespace Zarvo::Pathfinding::Agents
