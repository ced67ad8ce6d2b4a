/*
 * Moves a level node towards a fixed local position or a followed node, a little each frame. A
 * SetTarget call picks the mode, and StartMove must come after it, since it refuses to run without
 * a target or a positive speed. EachFrame then does the moving and raises OnTargetReached within
 * the threshold. An optional environment node is carried along.
 */
#include "core/LevelScroller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace core {

namespace {
// The start position is taken one frame late, once the scene has placed the level; a target set
// in the meantime is kept rather than overwritten.
engine::Routine TakeStartPosition(engine::Ref<LevelScroller> self, engine::Vector3* target) {
    co_await engine::NextFrame{};
    LevelScroller* s = self.Get();
    // The pointer leads into the component, so it is written only once the reference still
    // resolves.
    if (s && s->currentTargetType == LevelScroller::TargetType::None)
        *target = s->GetTransform()->LocalPosition();
}
}  // namespace

void LevelScroller::WhenStarted() {
    StartRoutine(TakeStartPosition(this, &_targetLocalPosition));
}

void LevelScroller::SetTarget(engine::Transform* target) {
    _targetTransform = target;
    currentTargetType = TargetType::Transform;
}

void LevelScroller::SetTarget(const engine::Vector3& localPosition) {
    _targetLocalPosition = localPosition;
    currentTargetType = TargetType::Position;
}

void LevelScroller::SetTargetX(float x) {
    // The other axes come from the current position, not a pending target, so SetTargetX followed
    // by SetTargetY aims along y alone.
    engine::Vector3 p = GetTransform()->LocalPosition();
    SetTarget(engine::Vector3{x, p.y, p.z});
}

void LevelScroller::SetTargetY(float y) {
    engine::Vector3 p = GetTransform()->LocalPosition();
    SetTarget(engine::Vector3{p.x, y, p.z});
}

void LevelScroller::SetTargetZ(float z) {
    engine::Vector3 p = GetTransform()->LocalPosition();
    SetTarget(engine::Vector3{p.x, p.y, z});
}

void LevelScroller::StartMove() {
    if (moveSpeed <= 0) {
        engine::Debug::LogWarning("Please set a speed greater than zero!");
        return;
    }
    if (currentTargetType == TargetType::None) {
        engine::Debug::LogWarning("Target is not assigned!");
        return;
    }
    _isMoving = true;
}

void LevelScroller::ClearTarget() {
    _targetLocalPosition = GetTransform()->LocalPosition();
    _targetTransform = nullptr;
    currentTargetType = TargetType::None;
}

void LevelScroller::FollowEnvironment() {
    if (engine::Transform* env = _transformEnvironment.Get()) env->SetPosition(GetTransform()->Position());
}

void LevelScroller::EachFrame() {
    if (!_isMoving) return;
    engine::Transform* t = GetTransform();
    // Scaling by frame time keeps the speed independent of frame rate: speed 2 over 0.02 s moves
    // 0.04.
    float step = moveSpeed * engine::Time::DeltaTime();
    switch (currentTargetType) {
        case TargetType::Position:
            if (engine::Vector3::Distance(t->LocalPosition(), _targetLocalPosition) <
                TARGET_REACHED_THRESHOLD) {
                // The state is reset before the callback so that a handler can set a new target
                // and call StartMove; resetting afterwards would undo both.
                ClearTarget();
                _isMoving = false;
                if (OnTargetReached) OnTargetReached();
                return;
            }
            t->SetLocalPosition(engine::Vector3::MoveTowards(t->LocalPosition(), _targetLocalPosition, step));
            FollowEnvironment();
            break;
        case TargetType::Transform: {
            engine::Transform* target = _targetTransform.Get();
            if (!target) {
                // The followed node was destroyed: nothing left to move toward.
                engine::Debug::LogWarning("Target is not assigned!");
                ClearTarget();
                _isMoving = false;
                return;
            }
            // Unlike a fixed position, a followed node stays the target after arrival: the
            // callback is raised on each frame spent within the threshold, and movement resumes if
            // the node moves away.
            if (engine::Vector3::Distance(t->Position(), target->Position()) < TARGET_REACHED_THRESHOLD) {
                if (OnTargetReached) OnTargetReached();
                return;
            }
            t->SetPosition(engine::Vector3::MoveTowards(t->Position(), target->Position(), step));
            FollowEnvironment();
            break;
        }
        case TargetType::None:
            _isMoving = false;
            break;
    }
}

}  // namespace core
