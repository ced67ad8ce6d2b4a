/*
 * Moves a child's local position along random straight legs: each arrival in EachFrame asks
 * NewTarget for the next, until StopRandomMovement makes home the last one.
 */
#include "chapters/core/MovementChild.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace chapters {

void MovementChild::WhenEnabled() {
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    StartRandomMovement();
}

void MovementChild::WhenDisabled() { StopRandomMovement(); }

void MovementChild::StartRandomMovement() {
    _isLastTarget = false;
    NewTarget();
}

void MovementChild::StopRandomMovement() {
    // _isMovingToTarget is left alone, so a leg under way bends towards home, and the flag below
    // keeps another from following.
    _targetPos = engine::Vector3::Zero();
    _isLastTarget = true;
}

void MovementChild::NewTarget() {
    if (_isMovingToTarget || _isLastTarget) return;
    engine::Random& random = engine::Engine::Current().GetRandom();
    _isMovingToTarget = true;
    _moveSpeed = random.Range(MIN_MOVE_SPEED, MAX_MOVE_SPEED);
    // Normalizing puts the target on the rim, 0.7 from rest, not inside it. At speed 1 a leg from
    // the centre ends after about 0.6 s, once within 0.1.
    const engine::Vector2 direction = random.InsideUnitCircle().Normalized();
    _targetPos = engine::Vector3{direction.x, direction.y, 0} * RANDOM_MOVEMENT_RADIUS;
}

void MovementChild::EachFrame() {
    if (!_isMovingToTarget) return;
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->LocalPosition(), _targetPos,
                                                     _moveSpeed * engine::Engine::Current().DeltaTime()));
    if (engine::Vector3::Distance(t->LocalPosition(), _targetPos) >= TARGET_REACHED_THRESHOLD) return;
    _isMovingToTarget = false;
    NewTarget();
}

}  // namespace chapters
