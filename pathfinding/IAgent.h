#pragma once
#include <vector>

#include "engine/core/Task.h"
#include "engine/math/Vector3.h"

namespace Zarvo::Pathfinding {

// An object that follows a path. The task completes with true once the path has been followed;
// it fails when the path cannot be followed at all.
class IAgent {
public:
    virtual ~IAgent() = default;

    virtual engine::Task<bool> StartMoving(std::vector<engine::Vector3> path) = 0;
    virtual void StopMoving() = 0;
    virtual bool IsMoving() const = 0;
};

}  // namespace Zarvo::Pathfinding
