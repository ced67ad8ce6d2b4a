/*
 * Takes a path from query to finished movement. `ComputePath` finds a pathfinder in the loaded
 * scenes, stores its answer as the raw path, and reworks a second copy according to the bits of
 * `pathType`. `StartMoving` hands that second copy to the agent and leaves the waiting to the
 * `FollowPath` routine. Both copies stay set until a move succeeds, so the overlay can show them
 * side by side meanwhile.
 */
#include "pathfinding/PathHandler.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "pathfinding/Pathfinder.h"
#include "pathfinding/paths/MinifiedPath.h"
#include "pathfinding/paths/SmoothPath.h"

namespace Zarvo::Pathfinding {

using engine::Vector3;

namespace {

// The first pathfinder component on an active object of the loaded scenes.
Pathfinder* FindPathfinder() {
    // Scenes are searched in load-list order and roots in the order their scene gives them, so
    // with several pathfinders the first one met is used.
    for (const engine::Scene& scene : engine::Scenes().LoadedScenes()) {
        for (engine::SceneObject* root : scene.GetRootGameObjects()) {
            if (auto* p = root->GetComponentInChildren<Pathfinder>()) return p;
        }
    }
    return nullptr;
}

void DrawPolyline(const std::optional<std::vector<Vector3>>& points, const engine::Color& color) {
    if (!points) return;
    auto& draw = engine::DebugDraw::Current();
    // Starting at 1 keeps `i - 1` valid; a list of one point or none draws nothing.
    for (size_t i = 1; i < points->size(); ++i) draw.Line((*points)[i - 1], (*points)[i], color);
}

}  // namespace

PathHandler::PathHandler(const PathHandler& other)
    : engine::Component(other),
      target(other.target),
      pathType(other.pathType),
      obstacleLayer(other.obstacleLayer),
      moveImmediately(other.moveImmediately),
      onMovementComplete(other.onMovementComplete) {}

void PathHandler::WhenCreated() {
    _agent = GetComponent<IAgent>();
}

void PathHandler::ComputePath() {
    engine::Transform* goal = target.Get();
    if (!goal) {
        engine::Debug::LogError("No target assigned");
        return;
    }
    Pathfinder* finder = FindPathfinder();
    if (!finder || !finder->GetPathfinder()) {
        engine::Debug::LogError("No pathfinder available");
        return;
    }
    auto raw = finder->GetPathfinder()->Waypoints(GetTransform()->Position(), goal->Position());
    // Both are overwritten even when the query found nothing, so an earlier path does not outlive
    // a failed search. The error returns above come before this and leave the earlier path in
    // place.
    _rawPath = raw;
    _path = raw;
    if (!raw) return;

    // A value of 3 has no enumerator of its own but sets both bits, so both steps run.
    const int bits = static_cast<int>(pathType);
    if (bits & 1) {
        Paths::MinifiedPath minified(*_path, obstacleLayer, 0.1f);
        // `emplace` destroys the old points before it copies the new ones. That works because
        // `minified` holds its own list and does not view `_path`.
        _path.emplace(minified.begin(), minified.end());
    }
    // Smoothing has to come second: it multiplies the points, and minifying afterwards would thin
    // the curve out again. Four points become 3 segments of 10 samples, 30 points.
    if (bits & 2) {
        Paths::SmoothPath smooth(*_path, 10, Paths::SmoothPath::SplineType::CentripetalCatmullRom);
        // Rejected (logged by the smoothing): the path stays as it was and nothing moves.
        if (!smooth.IsValid()) return;
        _path.emplace(smooth.begin(), smooth.end());
    }
    if (moveImmediately) StartMoving();
}

void PathHandler::StartMoving() {
    if (!_path) {
        _rawPath.reset();
        _path.reset();
        return;
    }
    if (!_agent) {
        engine::Debug::LogError("No agent on '" + Name() + "' to move on the path");
        return;
    }
    StartRoutine(FollowPath());
}

// A routine of this component, so the wait ends with the handler; it also ends when the agent
// goes away.
engine::Routine PathHandler::FollowPath() {
    engine::Task<bool> task = _agent->StartMoving(*_path);
    // A task can be complete already, for example when the agent refuses a path that is too short;
    // the wait is then skipped.
    if (!task.IsCompleted()) {
        engine::Ref<IAgent> agent = _agent;
        // The lambda refers to locals of this routine, which live in its frame and so outlast the
        // suspension.
        co_await engine::WaitUntil([&] { return task.IsCompleted() || !agent; });
    }
    if (!task.IsCompleted() || task.IsCanceled()) co_return;  // stopped, replaced or destroyed agent
    if (task.IsFaulted()) {
        engine::Debug::LogError(task.ErrorMessage());
        co_return;
    }
    // Handlers run before the paths are cleared, so they can still read the finished path through
    // `Path`.
    if (onMovementComplete) onMovementComplete();
    _rawPath.reset();
    _path.reset();
}

void PathHandler::DrawGizmos() const {
    DrawPolyline(_rawPath, engine::Color::Green());
    DrawPolyline(_path, engine::Color::White());
}

}  // namespace Zarvo::Pathfinding
