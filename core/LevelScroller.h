#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace core {

// Moves its object toward a target at a fixed speed: a local position (stops there and reports
// once) or a node's world position (follows it and reports every frame while within reach).
class LevelScroller : public engine::Component {
public:
    enum class TargetType { None = 0, Transform = 1, Position = 2 };
    static constexpr float TARGET_REACHED_THRESHOLD = 0.1f;

    float moveSpeed = 1;  // units per second
    TargetType currentTargetType = TargetType::None;
    engine::Delegate<void()> OnTargetReached;

    void SetTarget(engine::Transform* target);
    void SetTarget(const engine::Vector3& localPosition);
    void SetTargetX(float x);
    void SetTargetY(float y);
    void SetTargetZ(float z);
    void SetSpeed(float speed) { moveSpeed = speed; }
    void SetEnvironmentTransform(engine::Transform* environment) { _transformEnvironment = environment; }
    // Needs a speed above zero and a target (warnings otherwise, and no movement).
    void StartMove();
    // Stops; the target stays.
    void StopMove() { _isMoving = false; }
    // Target = the current local position, no target node, type None.
    void ClearTarget();

    bool IsMoving() const { return _isMoving; }

    void WhenStarted() override;
    void EachFrame() override;

private:
    void FollowEnvironment();

    bool _isMoving = false;
    engine::Vector3 _targetLocalPosition;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _transformEnvironment;
};

}  // namespace core
