#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "pathfinding/IAgent.h"

namespace Zarvo::Pathfinding {

// Read as bits: 1 minifies, 2 smooths (both: minify, then smooth).
enum class PathType {
    Default = 0,
    Minified = 1,
    Smooth = 2,
};

// Computes a path from its own object to `target` with the scene's `Pathfinder` and hands it to
// the `IAgent` on the same object.
class PathHandler : public engine::Component {
public:
    PathHandler() = default;
    // A copy takes the settings and handlers, not a computed path.
    PathHandler(const PathHandler& other);

    engine::Ref<engine::Transform> target;
    PathType pathType = PathType::Default;
    // Layer mask of the obstacles that minifying checks against.
    int obstacleLayer = 0;
    bool moveImmediately = false;
    // Raised when the agent has finished a path.
    engine::Delegate<void()> onMovementComplete;

    // The path to follow (raw, minified or smoothed); absent when there is none.
    const std::optional<std::vector<engine::Vector3>>& Path() const { return _path; }

    // Computes `Path` and, with `moveImmediately`, starts moving.
    void ComputePath();
    // Follows `Path` with the agent, without blocking the frame: `onMovementComplete` is raised
    // and the paths are cleared when the agent has finished. A failed move is logged and leaves
    // the paths set; a stopped or destroyed agent raises nothing.
    void StartMoving();

    // The path overlay: the raw path in green, the path to follow in white. Recorded in the
    // engine's debug drawing.
    void DrawGizmos() const;

    void WhenCreated() override;

private:
    engine::Routine FollowPath();

    engine::Ref<IAgent> _agent;
    std::optional<std::vector<engine::Vector3>> _rawPath;
    std::optional<std::vector<engine::Vector3>> _path;
};

}  // namespace Zarvo::Pathfinding
