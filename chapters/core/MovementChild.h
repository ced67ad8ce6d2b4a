#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace chapters {

// The hover of a demon's visible body: it drifts about its rest position while the demon flies
// and glides home when told to stop.
class MovementChild : public engine::Component {
public:
    static constexpr float MIN_MOVE_SPEED = 0.1f;
    static constexpr float MAX_MOVE_SPEED = 1.0f;
    static constexpr float RANDOM_MOVEMENT_RADIUS = 0.7f;
    static constexpr float TARGET_REACHED_THRESHOLD = 0.1f;

    void StartRandomMovement();
    void StopRandomMovement();
    bool IsMoving() const { return _isMovingToTarget; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void NewTarget();

    engine::Vector3 _targetPos;
    bool _isMovingToTarget = false;
    float _moveSpeed = MIN_MOVE_SPEED;
    bool _isLastTarget = false;
};

}  // namespace chapters
