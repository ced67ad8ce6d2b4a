#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "pathfinding/IAgent.h"

namespace Zarvo::Pathfinding::Agents {

// Moves its object along a path, one smoothing step per frame on scaled frame time, turning
// towards its velocity. It comes to rest at about the last point: the path gets one extra point
// `lookAheadDistance` beyond the end, and a point counts as reached within that distance.
class KinematicAgent : public engine::Component, public IAgent {
public:
    KinematicAgent() = default;
    // A copy takes the settings, not a running movement.
    KinematicAgent(const KinematicAgent& other);

    // Maximum speed of the smoothing, units per second.
    float speed = 1.0f;
    // Turning rate factor, per second.
    float rotationDamping = 5.0f;
    // A waypoint counts as reached within this distance.
    float lookAheadDistance = 0.4f;

    bool IsMoving() const override;
    // Replaces any running movement (whose task then never completes with true). A path of fewer
    // than two points gives a task that has already failed, and nothing moves.
    engine::Task<bool> StartMoving(std::vector<engine::Vector3> path) override;
    void StopMoving() override;

private:
    engine::Routine Movement(std::vector<engine::Vector3> path, engine::TaskCompletionSource<bool> source);

    engine::RoutineHandle _movement;
};

}  // namespace Zarvo::Pathfinding::Agents
