/*
 * Declares an enemy that keeps its movement, attack, pause and animation state in one object,
 * which the inline getters read. Targets come in through SetTarget, either as a point or as a
 * transform, and a deque holds the waiting ones apart from the current target. Attacking and
 * resuming an attack are routines, with one handle each. A contact with the DemonChild also ends
 * up here: the part looks up its demon among its parents and hands the contact on to
 * OnEnterCollision.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "chapters/core/DemonChild.h"
#include "chapters/core/IDemon.h"
#include "chapters/data/Monster.h"
#include "chapters/core/MovementChild.h"
#include "location/core/Character.h"
#include "location/core/InteractableDetector.h"

namespace core {
// A forward declaration is enough because the class only holds a Ref to the bubble. Code that
// copies or destroys that Ref may need the full type, so keep such code out of this header.
class AttachedSpeechBubble;
}

namespace chapters {


// An enemy of the chapters: it follows its waypoints (flying, walking, crawling or climbing),
// may leap on its last stretch, attacks its final target in a loop, and can be pushed back,
// stunned, hidden and revealed. Its behaviours decide about damage and death.
class Demon : public location::Enemy, public IDemon {
public:
    // A demon has one of these states at a time, so circling and being locked on a target exclude
    // each other.
    enum class State { Paused = 0, NewlySpawned = 1, TargetLess = 2, TargetLocked = 3, Circling = 4 };
    enum class MovementAnimation { Fly = 0, Idle = 1, Walk = 2, Crawl = 3, ClimbTree = 4 };
    enum class ActionAnimation { Attack = 0, Leap = 1 };

    static constexpr float TARGET_REACHED_THRESHOLD = 0.2f;
    static constexpr float DEFAULT_MOVE_SPEED = 1;
    static constexpr float ROT_SPEED = 2;
    static constexpr float CIRCLING_SPEED = 20;
    static constexpr float BLOWBACK_SPEED = 10;
    static constexpr float BLOWBACK_DISTANCE = 2;
    // Lower and upper end of the attack interval; keep the minimum at or below the maximum when
    // tuning.
    static constexpr float MIN_ATTACK_INTERVAL = 3;
    static constexpr float MAX_ATTACK_INTERVAL = 5;
    // On a scale from JUMP_PERCENTAGE_MIN to JUMP_PERCENTAGE_MAX, so 50 out of 0 to 100 is the
    // midpoint.
    static constexpr float JUMP_PERCENTAGE = 50;
    static constexpr float JUMP_PERCENTAGE_MIN = 0;
    static constexpr float JUMP_PERCENTAGE_MAX = 100;

    // Relies on the initialisers beside the fields, so a new field of a plain type needs one too,
    // or it starts with an indeterminate value.
    Demon() = default;
    // Defined where the referenced types are complete (clones copy the references).
    Demon(const Demon& other);
    ~Demon() override;

    // Set on the template.
    std::shared_ptr<Monster> _monster;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::AudioSource> audio_attack;
    std::vector<engine::Ref<engine::Renderer>> Renderers_Geometry;
    std::vector<engine::Ref<engine::ParticleSystem>> Renderers_Particles;
    std::vector<engine::Ref<engine::Collider>> Colliders;
    // Shared ownership: GetSpriteIndicator returns another shared_ptr, so a caller that keeps it
    // also keeps the sprite alive.
    std::shared_ptr<engine::Sprite> spriteOffscreenIndicator;
    engine::Ref<core::AttachedSpeechBubble> _attachedSpeechBubble;
    engine::AnimationCurve jumpCurve;
    engine::Ref<MovementChild> _movementChild;

    bool IsAttacking() const { return _isAttacking; }
    DemonChild* GetDemonChild() const { return _demonChild.Get(); }
    State ActiveState() const { return _activeState; }
    MovementAnimation CurrentMovementAnimation() const { return currentMovementAnimation; }
    float MoveSpeed() const { return _moveSpeed; }
    bool IsMoving() const { return _isMoving; }
    bool IsJumping() const { return _isJumping; }
    // Reads the _isPaused flag, not State::Paused. The two are separate fields, so code that
    // changes one must consider the other.
    bool IsPaused() const { return _isPaused; }
    bool IsInBlowbackState() const { return _isInBlowbackState; }
    // Counts just the deque. The current target in _targetTransform is a separate field, so with
    // two entries waiting this returns 2 whether or not a current target is set.
    size_t QueuedTargetCount() const { return _targetTransforms.size(); }

    // IMonster
    void Clear() override;
    void SetPosition(engine::Vector3 position) override;
    void SetLookAt(engine::Vector3 position) override;
    void SetSpeed(float speed, engine::Ease easeType) override;
    void SetTarget(engine::Vector3 position, bool move, engine::Vector3 offset, float threshold) override;
    // Only this overload takes a callback for waypoints reached before the final one; the overload
    // for a fixed point has none.
    void SetTarget(engine::Transform* target, bool move, engine::Vector3 offset, float threshold,
                   Finished onNonFinalTargetReached) override;
    void StartCircling(engine::Transform* origin, engine::Vector3 offset, float radius) override;
    void StopCircling() override;
    void StartMove() override;
    void StopMove() override;
    void PlayMovementAnimation(const std::string& name) override;
    void StopMovementAnimation(const std::string& name, bool updateCurrentMovementAnimation) override;
    void PlayActionAnimation(const std::string& name) override;
    // The enum overloads share their names with the string versions. A subclass that overrides
    // just one of them hides the others from calls made through the subclass type, unless it adds
    // a using declaration.
    virtual void PlayMovementAnimation(MovementAnimation movement);
    virtual void StopMovementAnimation(MovementAnimation movement, bool updateCurrentMovementAnimation);
    virtual void PlayActionAnimation(ActionAnimation action);
    std::shared_ptr<Monster> GetMonster() const override { return _monster; }
    IInteractable* GetTargetInteractable() const override;
    std::shared_ptr<engine::Sprite> GetSpriteIndicator() const override { return spriteOffscreenIndicator; }
    // This and the next two compare the same field, so at most one is true: in State::Circling
    // this returns true and the other two false, and in State::Paused all three return false.
    bool IsCircling() const override { return _activeState == State::Circling; }
    bool IsNewlySpawned() const override { return _activeState == State::NewlySpawned; }
    bool IsTargetLocked() const override { return _activeState == State::TargetLocked; }
    bool IsTargetless() override;

    // IDemon
    Demon* GetDemon() override { return this; }
    void ShowSpendablesIndicator() override;
    void HideSpendablesIndicator() override;

    // Interactable
    void Attack(IInteractable* other, Finished onFinished) override;
    // A kill aimed at the DemonChild does not arrive here, because the part passes it to the
    // demon's OnEnterCollision instead.
    void KillInteractable(IInteractable* other) override;
    void Pause() override;
    void Resume() override;
    void DoBehavior(const std::string& action, IInteractable* other) override;

    void Show();
    void Hide();
    void Blowback(IInteractable* other);
    void BlowbackDone();
    void ClearTargetTransforms();
    void StopAttack();
    void StopAttackRoutine();
    void ResumeAttack();
    void StopResumeAttack();
    void EnableRandomMovement();
    void DisableRandomMovement();
    void OnAttackLandedOn(IInteractable* other);
    void CheckJump();
    void MoveToNextTarget();
    void NonFinalTargetReached();
    void EnableCollider();
    void DisableCollider();
    // Fly, walk, crawl and climb each have a play and a stop method. Idle has no pair of its own,
    // so a new MovementAnimation value needs a decision on whether it gets one.
    void PlayFlyAnimation();
    void StopFlyAnimation(bool updateCurrentMovementAnimation);
    void PlayWalkAnimation();
    void StopWalkAnimation(bool updateCurrentMovementAnimation);
    void PlayCrawlAnimation();
    void StopCrawlAnimation(bool updateCurrentMovementAnimation);
    void PlayClimbTreeAnimation();
    void StopClimbTreeAnimation(bool updateCurrentMovementAnimation);
    // Attack and leap have no stop counterpart, unlike the movement animations above.
    void PlayAttackAnimation();
    void PlayLeapAnimation();
    void StunStart();
    void StunDone();
    void TeleportStart();
    void TeleportDone();

protected:
    void WhenCreatedCharacter() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    // A temporary speed change (stun, teleport, push-back) that is running.
    enum class SpeedChange { Stun, Teleport, Blowback };
    void BeginSpeedChange(SpeedChange change, float speed);
    // Takes only the kind of change, so a caller cannot tell apart two running changes of the same
    // kind.
    void EndSpeedChange(SpeedChange change);
    void WaypointStep(float dt);
    void PositionStep(float dt);
    void CirclingStep(float dt);
    void FaceTowards(engine::Vector3 goal, float dt);
    void StopMovingAndClearGroundAnimations();
    // Target and callback are passed by value so that the routine has its own copies; references
    // could dangle once the caller that started it has returned.
    engine::Routine AttackRoutine(engine::Ref<location::Interactable> target, Finished onFinished);
    void PlayHoveringAnimation(const char* parameter);
    void PlayGroundAnimation(const char* parameter);
    void StopAnimationBool(const char* parameter, bool updateCurrentMovementAnimation);
    void PlayTriggerWithSound(const char* trigger);
    engine::Routine ResumeAttackRoutine();
    void WarnMissingOnce(const char* what);

    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _targetTransformBeforeBlowback;
    engine::Vector3 _targetPosition;
    engine::Vector3 _offsetPosition;
    std::deque<location::TargetTransform> _targetTransforms;
    location::TargetTransform _lastTargetTransform;
    engine::Ref<location::Interactable> _blowbackInteractable;
    engine::Ref<location::Interactable> _targetInteractable;
    engine::Ref<location::Interactable> _currentAttackTarget;
    Finished _currentAttackOnFinished;
    engine::Ease _easeType = engine::Ease::Linear;
    engine::RoutineHandle _crAttack;
    // Kept apart from _crAttack so that a pending resume and a running attack can be stopped
    // independently.
    engine::RoutineHandle _crResumeAttack;
    float _moveSpeed = DEFAULT_MOVE_SPEED;
    float _moveSpeedBeforeTempChange = DEFAULT_MOVE_SPEED;
    // A list rather than a single value, so a stun and a push-back can be recorded together, each
    // with its own speed.
    std::vector<std::pair<SpeedChange, float>> _speedChanges;
    bool _isPaused = false;
    bool _isMoving = false;
    bool _isJumping = false;
    bool _lastIsMoving = false;
    bool _lastIsAttacking = false;
    bool _canJump = false;
    bool _isFollowTransform = false;
    bool _isInBlowbackState = false;
    bool _isAttacking = false;
    float _distanceToNextTransform = 0;
    float _targetReachedThreshold = TARGET_REACHED_THRESHOLD;
    float _circlingRadius = 0;
    engine::Ref<engine::Transform> _circlingOrigin;
    engine::Vector3 _circlingOffset;
    engine::Vector3 _circlingOriginPosition;
    MovementAnimation currentMovementAnimation = MovementAnimation::Idle;
    // A fresh demon therefore answers true to IsNewlySpawned until its state changes.
    State _activeState = State::NewlySpawned;
    // The opposite link is DemonChild::_demon, which the part looks up when it starts, or earlier
    // if a contact comes first, so it does not depend on this field being set.
    engine::Ref<DemonChild> _demonChild;
    // Belongs to the instance and is not static, so a warning noted by one demon does not silence
    // another.
    std::vector<std::string> _warned;
};

}  // namespace chapters
