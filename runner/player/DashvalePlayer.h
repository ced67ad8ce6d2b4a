#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "runner/powerups/DashvaleDataSpendable.h"
#include "runner/track/TrackObject.h"

namespace core {
class SwipeDirectionDetector;
}
namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace runner {

class CoinMagnet;
class DashvaleGameController;
class MultiplierText;
class SlideDustFX;
class SpeedBoostFX;

// The runner's character: stays at the near end of the moving track, changes lanes, jumps and
// slides over fixed lengths of track (driven by the metres of each physics step), stumbles and
// blinks when hit, shows the power-up effects, and reports what it touches as events.
class DashvalePlayer : public engine::Component {
public:
    enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    using PowerupType = DashvaleDataSpendable::Type;
    using TutorialKind = TrackObject::TutorialKind;

    DashvalePlayer() = default;
    // A copy keeps the scene values (handles inside a cloned hierarchy point at the copies) but
    // no subscribers, no game and no run state.
    DashvalePlayer(const DashvalePlayer& other);

    // The object that carries the player's avatar: the player's parent; none without one.
    engine::SceneObject* AvatarObject() const;
    // A copy of `avatarObject` under `parent` for a screen to show: its runner player stays
    // switched off with every power-up effect off. None without an avatar object.
    static engine::SceneObject* InstantiateDisplayCopy(engine::SceneObject* avatarObject, engine::Transform* parent);

    // Scene values.
    engine::Ref<engine::SceneObject> _renderer;  // the model: leans and blinks
    engine::Ref<engine::Animator> _animator;
    engine::AnimationCurve _jumpCurve;
    float _jumpDistance = 5;
    float _jumpHeight = 1;
    engine::AnimationCurve _fallCurve;
    float _fallDistance = 1;
    float _crouchDistance = 5;
    float _standDistance = 1;
    float _changeLaneSpeed = 5;
    float _forceLandingSpeed = 10;
    float _normalHeight = 1;
    float _crouchHeight = 0.5f;
    float _stumbleDuration = 2;
    float _blinkRate = 0.15f;
    std::string _destroyFXTemplate;  // template key
    float _amountLeanIntoLaneShift = 90;
    float _speedLeanIntoLaneShift = 300;
    engine::Ref<CoinMagnet> _coinMagnet;
    engine::Ref<SpeedBoostFX> _speedBoostIndicatorFX;
    engine::Ref<SlideDustFX> _slideDustFX;
    engine::Ref<runner::MultiplierText> _multiplierText;

    engine::Delegate<void(engine::SceneObject*, const std::string&, const std::string&)> OnObstacleCollision;
    engine::Delegate<void(engine::SceneObject*)> OnProjectileCollision;
    engine::Delegate<void(engine::SceneObject*)> OnObstacleDespawn;
    engine::Delegate<void(engine::SceneObject*)> OnCoinCollision;
    engine::Delegate<void(engine::SceneObject*)> OnLifeCollision;
    engine::Delegate<void(PowerupType, engine::SceneObject*)> OnPowerupCollision;
    engine::Delegate<void(const std::string&, const std::string&)> OnSpeedLaneCollision;
    engine::Delegate<void(runner::ComboChain, std::shared_ptr<const ComboData>, engine::SceneObject*)> OnComboCollision;
    engine::Delegate<void(TutorialKind)> OnTutorialCollision;
    engine::Delegate<void()> OnTutorialInput;

    bool IsOnTutorial = false;
    bool IsAnyPowerupActive = false;
    bool IsSpeedBoostPowerupActive = false;
    int CurrentLane = 2;
    float StumbleDuration() const { return _stumbleDuration; }
    runner::MultiplierText* MultiplierText() const { return _multiplierText.Get(); }
    engine::Transform* RendererTransform() const;

    void WhenCreated() override;
    void WhenStarted() override;
    void EachFixedStep() override;
    void WhenTriggerEntered(engine::Collider& other) override;

    void Init(DashvaleGameController* gameController);
    void Walk();
    void Run();
    void ToggleAllDirectionsInput(bool on);
    void EnableOneDirectionInput(Direction direction);
    void EnableTapInput();
    void SetMoveSpeed(float speed);
    void SetLaneSpeed(float speed);
    void Stumble();
    void TogglePowerup(PowerupType type, bool on);
    void DisableAllPowerups();
    void TransitionOutOfPowerup(PowerupType type, float duration);
    void ToggleCollisions(bool on) { _allowCollisions = on; }
    void ResetPosition();
    void RotateTowardsCamera(float duration);
    void RotateTowardsTrack();
    void StopJumping();
    void StartAnimationMove();
    void PlayCelebrationAnimation();
    float GetHorizontalPosition() const;

    // Moves n toward target by speed * deltaTime * friction^2, landing on the target instead of
    // passing it; within 0.001 it stays.
    static float IncrementTowards(float n, float target, float speed, float deltaTime, float friction);

    bool IsJumping() const { return _jumping; }
    bool IsCrouching() const { return _crouching; }
    bool IsStumblingAnimation() const { return _stumblingAnimation; }
    bool IsInvincible() const { return _invincibleStumble; }
    bool CollisionsAllowed() const { return _allowCollisions; }
    core::SwipeDirectionDetector* SwipeDetector() const { return _swipeDirectionDetector.Get(); }
    const engine::Vector3& CurrentPosition() const { return _currentPosition; }

    // The swipe detector's callbacks.
    void DoSwipeUp();
    void DoSwipeDown();
    void DoSwipeLeft();
    void DoSwipeRight();
    void DoSwipeEnded();

private:
    void TutorialInput();
    void MoveLeft();
    void MoveRight();
    void ChangeLane(int step);
    void Jump();
    void Crouch();
    void StopCrouching();
    void StumbleAnimation();
    void StopStumblingAnimation();
    void DoStumbleEnded();
    void DoGameStopped();
    void Smash(engine::Collider& other, TrackObject& trackObject);
    void Trigger(int id);
    void ResetTrigger(int id);
    float MetersRanThisTick() const;
    void TurnToward(const engine::Vector3& worldPoint, float duration);

    engine::Routine JumpRoutine();
    engine::Routine CrouchRoutine();
    engine::Routine StumbleRoutine();
    engine::Routine BlinkRoutine(engine::Ref<engine::SceneObject> target, float duration, bool activeState);

    engine::Ref<DashvaleGameController> _gameController;
    engine::Ref<core::SwipeDirectionDetector> _swipeDirectionDetector;
    engine::Vector3 _currentPosition;
    float _currentPositionY = 0;
    engine::Vector3 _startPosition;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::CapsuleCollider> _capsuleCollider;
    bool _jumping = false, _crouching = false, _stumblingAnimation = false, _invincibleStumble = false,
         _allowCollisions = false;
    engine::RoutineHandle _jumpRoutine, _crouchRoutine, _stumbleRoutine, _blinkRoutine;
};

}  // namespace runner
