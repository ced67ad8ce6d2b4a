/*
 * Drives one demon: its movement each frame, its attack loop and the effects that interrupt them.
 * SetTarget either sets a fixed position or queues waypoints. EachFrame then runs the circling,
 * waypoint or position step, but only while `_isMoving` is set. Attacks run beside this as a
 * coroutine that plays an animation, lands the hit and waits, until the target is gone. Pause,
 * stun, teleport and blowback work by changing the shared speed, flags and target, so the order in
 * which those are saved, cleared and set matters throughout.
 */
#include "chapters/core/Demon.h"

#include <algorithm>
#include <optional>

#include "chapters/core/CharacterSteps.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/Nira.h"
#include "core/ui/widgets/AttachedSpeechBubble.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"

namespace chapters {

namespace {

// These names must match the animator graph. The booleans hold a movement until they are cleared,
// the triggers start an action once, and the AN_ names are the states the attack loop waits for.
constexpr const char* FlyBool = "Fly";
constexpr const char* WalkBool = "Walk";
constexpr const char* CrawlBool = "Crawl";
constexpr const char* ClimbTreeBool = "ClimbTree";
constexpr const char* AttackTrigger = "Attack";
constexpr const char* LeapTrigger = "Leap";
constexpr const char* AttackState = "AN_Attack";
constexpr const char* LeapState = "AN_Leap";
// Progress through the attack or leap state at which the hit counts: 0.65 means that 65 percent of
// it has played.
constexpr float AttackLandsAt = 0.65f;
constexpr float LeapLandsAt = 0.75f;

engine::Random& DemonRandom() { return engine::Engine::Current().GetRandom(); }
float DemonFrameTime() { return engine::Engine::Current().DeltaTime(); }

location::Interactable* InteractableOn(engine::Transform* t) {
    if (!t) return nullptr;
    auto* found = t->GetSceneObject()->GetComponent<location::IInteractable>();
    return found ? found->GetInteractable() : nullptr;
}

// A destroyed target and one switched off by itself or through a parent both count as gone.
bool ObjectActive(const engine::Ref<location::Interactable>& i) {
    location::Interactable* target = i.Get();
    return target && target->GetSceneObject()->ActiveInHierarchy();
}

}  // namespace

Demon::Demon(const Demon& other) = default;
Demon::~Demon() = default;

// The attack loop comes back to the same missing part again and again, so each one is logged a
// single time per demon.
void Demon::WarnMissingOnce(const char* what) {
    if (std::find(_warned.begin(), _warned.end(), what) != _warned.end()) return;
    _warned.emplace_back(what);
    engine::Debug::LogWarning(GetSceneObjectName() + ": the demon has no " + what + "; that step is skipped");
}

// The movement child, the animator and the hit part are optional. Code that uses them tests for
// their absence, so a demon can run without them.
void Demon::WhenCreatedCharacter() {
    Character::WhenCreatedCharacter();
    _movementChild = GetComponentInChildren<MovementChild>(true);
    _targetTransforms.clear();
    animator = GetComponentInChildren<engine::Animator>(true);
    _demonChild = GetComponentInChildren<DemonChild>(true);
    _moveSpeed = DEFAULT_MOVE_SPEED;
}

// Resets the state for a demon that is switched on again. NewlySpawned differs from TargetLess, so
// a demon that has not yet been given a target is not reported as targetless.
void Demon::WhenEnabled() {
    _isInBlowbackState = false;
    _activeState = State::NewlySpawned;
    _isAttacking = false;
    EnableCollider();
}

void Demon::WhenDisabled() {
    Character::WhenDisabled();
    StopAttack();
}

// The walk and crawl booleans are cleared with `false`, so `currentMovementAnimation` is
// remembered and the next StartMove can play it again.
void Demon::Clear() {
    Character::Clear();
    ClearTargetTransforms();
    StopAttack();
    _isMoving = false;
    StopCrawlAnimation(false);
    StopWalkAnimation(false);
    _speedChanges.clear();
}

void Demon::SetPosition(engine::Vector3 position) { GetTransform()->SetPosition(position); }

void Demon::SetLookAt(engine::Vector3 position) { GetTransform()->LookAt(position); }

void Demon::SetSpeed(float speed, engine::Ease easeType) {
    _moveSpeed = speed;
    _easeType = easeType;
}

// Leaves the waypoint queue untouched: on arrival, PositionStep goes on with any waypoints still
// queued. A demon already on the move simply heads for the new position from its next frame.
void Demon::SetTarget(engine::Vector3 position, bool move, engine::Vector3 offset, float threshold) {
    _targetTransform = nullptr;
    _isFollowTransform = false;
    _targetPosition = position;
    _offsetPosition = offset;
    _targetReachedThreshold = threshold;
    if (!_isMoving && move) StartMove();
}

// Appends a waypoint without interrupting the present leg. If the demon is already moving but has
// no leg in hand, the next WaypointStep finds an empty one, treats it as reached and takes this
// waypoint from the queue.
void Demon::SetTarget(engine::Transform* target, bool move, engine::Vector3 offset, float threshold,
                      Finished onNonFinalTargetReached) {
    if (!CanQueueWaypoint(target, _targetTransform.Get())) return;
    _isFollowTransform = true;
    _targetTransforms.push_back(location::TargetTransform{.Transform = target,
                                                          .Offset = offset,
                                                          .OnNonFinalTargetReachedCallback = std::move(onNonFinalTargetReached),
                                                          .TargetReachedThreshold = threshold});
    // Only a target with an interactable locks the state. IsTargetless later watches that object
    // to notice when it disappears.
    if (location::Interactable* interactable = InteractableOn(target)) {
        _targetInteractable = interactable;
        _activeState = State::TargetLocked;
    }
    if (!_isMoving && move) {
        // StartMove has to come first. Its animation sets `_canJump` and may start the random
        // hover, while MoveToNextTarget reads `_canJump` and stops the hover on the last leg.
        StartMove();
        MoveToNextTarget();
    }
}

void Demon::MoveToNextTarget() {
    if (_targetTransforms.empty()) return;
    _lastTargetTransform = std::move(_targetTransforms.front());
    _targetTransforms.pop_front();
    _targetTransform = _lastTargetTransform.Transform;
    _offsetPosition = _lastTargetTransform.Offset;
    engine::Transform* t = _targetTransform.Get();
    // The length of the whole leg, kept as the reference from which WaypointStep works out the
    // jump's progress.
    _distanceToNextTransform =
        t ? engine::Vector3::Distance(GetTransform()->Position(), t->Position() + _offsetPosition) : 0;
    // Only the last leg goes on from here: the hover stops so that it does not disturb the
    // arrival, and a ground demon may decide to jump.
    if (!_targetTransforms.empty()) return;
    if (MovementChild* hover = _movementChild.Get()) hover->StopRandomMovement();
    if (_canJump) CheckJump();
}

void Demon::CheckJump() {
    // Only a roll above JUMP_PERCENTAGE leads to a jump. Playing Fly also clears `_canJump`, so
    // there is no further roll until a ground animation sets it again.
    if (DemonRandom().Range(JUMP_PERCENTAGE_MIN, JUMP_PERCENTAGE_MAX) <= JUMP_PERCENTAGE) return;
    _isJumping = true;
    PlayMovementAnimation(MovementAnimation::Fly);
}

void Demon::ClearTargetTransforms() {
    _targetTransforms.clear();
    _targetTransform = nullptr;
    _lastTargetTransform = {};
    _isFollowTransform = false;
    _activeState = State::TargetLess;
}

location::IInteractable* Demon::GetTargetInteractable() const { return _targetInteractable.Get(); }

// More than a query: when the answer is yes, the queue and the current target are dropped as well.
// A newly spawned or circling demon never counts as targetless.
bool Demon::IsTargetless() {
    const bool targetless = _activeState == State::TargetLess ||
                            (_activeState == State::TargetLocked && !ObjectActive(_targetInteractable));
    if (targetless) ClearTargetTransforms();
    return targetless;
}

void Demon::StartCircling(engine::Transform* origin, engine::Vector3 offset, float radius) {
    if (IsCircling()) return;
    // Clear resets the state to TargetLess and stops the movement, so the circling values have to
    // be set after it.
    Clear();
    HideSpendablesIndicator();
    EnableRandomMovement();
    _circlingOrigin = origin;
    if (origin) _circlingOriginPosition = origin->Position();
    _circlingOffset = offset;
    _circlingRadius = radius;
    _activeState = State::Circling;
    _isMoving = true;
}

void Demon::StopCircling() {
    Clear();
    // Has to follow Clear, whose StopAttack switches the random movement on again.
    DisableRandomMovement();
    ShowSpendablesIndicator();
    _isMoving = false;
    _activeState = State::TargetLess;
}

void Demon::StartMove() {
    _isMoving = true;
    PlayMovementAnimation(currentMovementAnimation);
}

// Fly and ClimbTree keep playing. Walk and crawl stop but stay remembered as the current movement,
// so StartMove can resume them.
void Demon::StopMove() {
    _isMoving = false;
    StopCrawlAnimation(false);
    StopWalkAnimation(false);
}

void Demon::StopMovingAndClearGroundAnimations() { StopMove(); }


void Demon::EachFrame() {
    if (!_isMoving) return;
    const float dt = DemonFrameTime();
    // Circling is tested first, so it wins over any target while that state lasts.
    if (_activeState == State::Circling) {
        CirclingStep(dt);
    } else if (_isFollowTransform) {
        WaypointStep(dt);
    } else {
        PositionStep(dt);
    }
}

void Demon::FaceTowards(engine::Vector3 goal, float dt) {
    engine::Transform* self = GetTransform();
    const engine::Vector3 to = goal - self->Position();
    // With no distance to the goal there is no direction to look in, so the demon keeps its
    // rotation.
    if (to == engine::Vector3::Zero()) return;
    const float yaw = engine::Quaternion::LookRotation(to).EulerAngles().y;
    // Only the yaw is used, so a goal higher or lower than the demon does not make it tilt.
    self->SetRotation(engine::Quaternion::Slerp(self->Rotation(), engine::Quaternion::Euler(0, yaw, 0), ROT_SPEED * dt));
}

// Tests for arrival before moving, so a waypoint that is already within its threshold is finished
// without another step.
void Demon::WaypointStep(float dt) {
    engine::Transform* self = GetTransform();
    engine::Transform* waypoint = _lastTargetTransform.Transform.Get();
    // A waypoint destroyed on the way counts as reached.
    bool reached = waypoint == nullptr;
    engine::Vector3 goal = self->Position();
    if (waypoint) {
        goal = waypoint->Position() + _lastTargetTransform.Offset;
        if (_isJumping) {
            const float distance = engine::Vector3::Distance(self->Position(), goal);
            // Turns the remaining distance into progress from 0 to 1. On a leg of 10 with 4 left,
            // t is (4 - 10) / (0 - 10) = 0.6.
            const float t = engine::Mathf::InverseLerp(_distanceToNextTransform, 0, distance);
            engine::Vector3 raised = self->Position();
            raised.y += jumpCurve.Evaluate(t);
            self->SetPosition(raised);
        }
        reached = engine::Vector3::Distance(self->Position(), goal) < _lastTargetTransform.TargetReachedThreshold;
        FaceTowards(goal, dt);
    }
    if (!reached) {
        self->SetPosition(engine::Vector3::MoveTowards(self->Position(), goal, EasedStep(_easeType, _moveSpeed, dt)));
        return;
    }
    // A jump belongs to one leg, so it ends on arrival whether or not more waypoints follow.
    _isJumping = false;
    if (_targetTransforms.empty()) {
        StopMovingAndClearGroundAnimations();
        location::Interactable* reachedInteractable = InteractableOn(waypoint);
        // Reached once: the next frame must not report it again.
        _lastTargetTransform = {};
        _isFollowTransform = false;
        // Makes the demon's own place its goal, so a later position step holds it there instead of
        // pulling it to an older target.
        _targetPosition = self->Position();
        _offsetPosition = engine::Vector3::Zero();
        // Called last, after the old target is cleared, so that a new target set from inside it is
        // not wiped out. The interactable is null when the waypoint had none or was destroyed.
        TargetReached(reachedInteractable);
        return;
    }
    NonFinalTargetReached();
}

void Demon::NonFinalTargetReached() {
    // The copy keeps the function alive while it runs, because the callback may clear or replace
    // `_lastTargetTransform`. If it empties the queue, MoveToNextTarget does nothing.
    Finished callback = _lastTargetTransform.OnNonFinalTargetReachedCallback;
    if (callback) callback(this);
    MoveToNextTarget();
}

// Moves first and tests afterwards, so the demon can arrive in the same frame as its last step.
// MoveTowards does not overshoot the goal.
void Demon::PositionStep(float dt) {
    engine::Transform* self = GetTransform();
    const engine::Vector3 goal = _targetPosition + _offsetPosition;
    self->SetPosition(engine::Vector3::MoveTowards(self->Position(), goal, EasedStep(_easeType, _moveSpeed, dt)));
    if (engine::Vector3::Distance(self->Position(), goal) >= _targetReachedThreshold) return;
    if (_isInBlowbackState) {
        // Movement must be stopped before BlowbackDone, because SetTarget starts the next leg only
        // for a demon that is not moving. The blowback's end is not reported as a reached target.
        StopMovingAndClearGroundAnimations();
        BlowbackDone();
    } else if (_targetTransforms.empty()) {
        StopMovingAndClearGroundAnimations();
        TargetReached(nullptr);
    } else {
        NonFinalTargetReached();
    }
}

void Demon::CirclingStep(float dt) {
    engine::Transform* self = GetTransform();
    // An origin destroyed while circling leaves the circle where it last was.
    if (engine::Transform* origin = _circlingOrigin.Get()) _circlingOriginPosition = origin->Position();
    const engine::Vector3 centre{_circlingOriginPosition.x + _circlingOffset.x, _circlingOffset.y,
                                 _circlingOriginPosition.z + _circlingOffset.z};
    engine::Vector3 flat = self->Position();
    // Levels the demon's position with the centre so that the radius is measured horizontally.
    // With the centre at (0, 2, 0), radius 3 and the demon at (6, 5, 0), the point on the circle
    // is (3, 2, 0).
    flat.y = centre.y;
    const engine::Vector3 point = centre + (flat - centre).Normalized() * _circlingRadius;
    self->SetPosition(engine::Vector3::MoveTowards(self->Position(), point, _moveSpeed * dt));
    const engine::Quaternion look = engine::Quaternion::LookRotation(centre - self->Position());
    engine::Quaternion wanted = look;
    // Until it is on the circle, the demon flies to it facing the centre. Once there it turns 75
    // degrees away, to look roughly along its path, and starts to orbit.
    if (engine::Vector3::Distance(self->Position(), point) < TARGET_REACHED_THRESHOLD) {
        wanted = look * engine::Quaternion::AngleAxis(-75, engine::Vector3::Up());
        self->RotateAround(centre, engine::Vector3::Up(), CIRCLING_SPEED * dt);
    }
    self->SetRotation(engine::Quaternion::Slerp(self->Rotation(), wanted, ROT_SPEED * dt));
}

void Demon::ShowSpendablesIndicator() {
    if (core::AttachedSpeechBubble* bubble = _attachedSpeechBubble.Get()) bubble->GetSceneObject()->SetActive(true);
}

void Demon::HideSpendablesIndicator() {
    if (core::AttachedSpeechBubble* bubble = _attachedSpeechBubble.Get()) bubble->GetSceneObject()->SetActive(false);
}

// --- the attack loop ---

void Demon::Attack(IInteractable* other, Finished onFinished) {
    // A request during a running attack or a pause is dropped, and its `onFinished` is not called.
    if (_crAttack || _isPaused) return;
    StopAttack();
    // StopAttack switches the random movement on, so it has to be switched off after that call.
    DisableRandomMovement();
    location::Interactable* target = other ? other->GetInteractable() : nullptr;
    if (!target) return;
    _crAttack = StartRoutine(AttackRoutine(target, std::move(onFinished)));
}

// Holds the target through a Ref, so a target destroyed during one of the waits is noticed instead
// of leaving a dangling pointer.
engine::Routine Demon::AttackRoutine(engine::Ref<location::Interactable> target, Finished onFinished) {
    auto stunned = [this] { return _moveSpeed <= 0; };
    // A stunned demon has speed 0 and does not begin its attack until the speed is positive again.
    co_await engine::WaitWhile(stunned);
    // Remembered outside the coroutine because Pause stops the coroutine, and ResumeAttackRoutine
    // needs both values to start again.
    _currentAttackTarget = target;
    _currentAttackOnFinished = onFinished;
    while (ObjectActive(target)) {
        _isAttacking = true;
        const char* lands = nullptr;
        float at = 0;
        switch (currentMovementAnimation) {
        case MovementAnimation::Fly:
            PlayAttackAnimation();
            lands = AttackState;
            at = AttackLandsAt;
            break;
        case MovementAnimation::Idle:
        case MovementAnimation::Walk:
        case MovementAnimation::Crawl:
            PlayLeapAnimation();
            lands = LeapState;
            at = LeapLandsAt;
            break;
        // Climbing has no attack animation, so `lands` stays null and the hit follows at once.
        case MovementAnimation::ClimbTree:
            break;
        }
        if (lands) {
            if (animator) {
                // The string and the lambdas live in the coroutine's frame, so capturing them by
                // reference stays valid across the waits.
                const std::string state = lands;
                auto started = [this, &state] { return IsAnimationPlaying(state); };
                // Setting a trigger does not enter the state at once. Without this wait the
                // progress would be read before the animation has begun.
                co_await engine::WaitUntil(started);
                auto reaching = [this, &state, at] { return GetAnimationProgress(state) < at; };
                co_await engine::WaitWhile(reaching);
            } else {
                WarnMissingOnce("animator");
            }
        }
        // The target may have vanished or been switched off during the animation; the called
        // method checks for both.
        OnAttackLandedOn(target.Get());
        _isMoving = true;
        co_await engine::WaitForSeconds{DemonRandom().Range(MIN_ATTACK_INTERVAL, MAX_ATTACK_INTERVAL)};
    }
    // The callback runs while `_crAttack` is still set, so an Attack call made directly from it is
    // ignored.
    if (onFinished) onFinished(this);
    _currentAttackTarget = nullptr;
    _currentAttackOnFinished = {};
    _isAttacking = false;
    _crAttack = {};
}

void Demon::OnAttackLandedOn(IInteractable* other) {
    if (!other || !other->GetSceneObject()->ActiveInHierarchy() || _isPaused) return;
    if (auto* nira = dynamic_cast<Nira*>(other)) {
        DemonChild* part = _demonChild.Get();
        if (!part) WarnMissingOnce("hit part");
        // The heroine is told which part struck her, with the demon itself standing in when it has
        // no such part. A soldier, by contrast, is killed by a single hit.
        nira->DamageNira(part ? static_cast<IInteractable*>(part) : this);
    } else if (auto* soldier = dynamic_cast<MonkeySoldier*>(other)) {
        soldier->KillInteractable(this);
    }
}

void Demon::StopAttackRoutine() {
    if (_crAttack && IsAlive()) StopRoutine(_crAttack);
    // The handle is dropped even when the routine was not stopped here, since Attack refuses to
    // start while it is set.
    _crAttack = {};
}

void Demon::StopAttack() {
    StopAttackRoutine();
    _isAttacking = false;
    EnableRandomMovement();
}

void Demon::ResumeAttack() {
    // Cancels a restart that is still waiting, so repeated resumes do not lead to several attacks.
    StopResumeAttack();
    _crResumeAttack = StartRoutine(ResumeAttackRoutine());
}

engine::Routine Demon::ResumeAttackRoutine() {
    co_await engine::WaitForSeconds{DemonRandom().Range(MIN_ATTACK_INTERVAL, MAX_ATTACK_INTERVAL)};
    // Cleared before the attack starts, because this routine is about to end and its handle must
    // not be stopped later.
    _crResumeAttack = {};
    // Attack itself copes with a target that has since been destroyed: it receives null and
    // returns.
    Attack(_currentAttackTarget.Get(), _currentAttackOnFinished);
}

void Demon::StopResumeAttack() {
    if (_crResumeAttack && IsAlive()) StopRoutine(_crResumeAttack);
    _crResumeAttack = {};
}

void Demon::Pause() {
    if (engine::Animator* a = animator.Get()) a->SetSpeed(0);
    // Both flags have to be saved before the lines below clear them.
    _lastIsMoving = _isMoving;
    _lastIsAttacking = _isAttacking;
    if (MovementChild* hover = _movementChild.Get()) hover->SetEnabled(false);
    _isPaused = true;
    _isMoving = false;
    // StopAttack would not do here, because it switches the random movement on again, which the
    // pause has just switched off.
    StopAttackRoutine();
    _isAttacking = false;
}

void Demon::Resume() {
    _isPaused = false;
    if (engine::Animator* a = animator.Get()) a->SetSpeed(1);
    if (MovementChild* hover = _movementChild.Get()) hover->SetEnabled(true);
    _isMoving = _lastIsMoving;
    const bool wasAttacking = _lastIsAttacking;
    // What the pause remembered is given back once: a later resume without a pause (the Bridge's
    // demons are resumed on reaching a soldier) must not restart a flight that has since ended.
    _lastIsMoving = false;
    _lastIsAttacking = false;
    // The attack does not continue at once but after a random interval, and from the start of its
    // animation.
    if (wasAttacking) ResumeAttack();
}

// --- behaviours ---

void Demon::DoBehavior(const std::string& action, IInteractable* other) {
    // Names that match none of these are ignored. `other` matters only to "kill" and "blowback".
    if (action == "stun_start") {
        StunStart();
    } else if (action == "stun_done") {
        StunDone();
    } else if (action == "teleport_start") {
        TeleportStart();
    } else if (action == "teleport_done") {
        TeleportDone();
    } else if (action == "hide") {
        Hide();
    } else if (action == "show") {
        Show();
    } else if (action == "kill") {
        KillInteractable(other);
    } else if (action == "blowback") {
        Blowback(other);
    }
}

// Temporary speed changes nest: the first remembers the demon's own speed; when one ends, the
// speed is that of the latest change still running, or the remembered one when none runs. (A
// single remembered speed would let a teleport ending inside a stun free the demon.)
void Demon::BeginSpeedChange(SpeedChange change, float speed) {
    if (_speedChanges.empty()) _moveSpeedBeforeTempChange = _moveSpeed;
    _speedChanges.emplace_back(change, speed);
    _moveSpeed = speed;
}

// Takes out the latest change of that kind, and does nothing if none is running. With an own speed
// of 2, a teleport gives 20 and a stun then gives 0. If the teleport ends first, the speed stays
// 0, and when the stun ends it returns to 2.
void Demon::EndSpeedChange(SpeedChange change) {
    auto running = std::find_if(_speedChanges.rbegin(), _speedChanges.rend(),
                                [change](const auto& entry) { return entry.first == change; });
    if (running == _speedChanges.rend()) return;
    // Erase needs a forward iterator, and the base of a reverse iterator lies one element further
    // on; stepping once before taking it lands on the found entry.
    _speedChanges.erase(std::next(running).base());
    _moveSpeed = _speedChanges.empty() ? _moveSpeedBeforeTempChange : _speedChanges.back().second;
}

void Demon::StunStart() { BeginSpeedChange(SpeedChange::Stun, 0); }
void Demon::StunDone() { EndSpeedChange(SpeedChange::Stun); }

void Demon::TeleportStart() {
    Hide();
    // Ten times the speed of the moment, so a teleport that begins during a stun stays at 0.
    BeginSpeedChange(SpeedChange::Teleport, _moveSpeed * 10);
}

void Demon::TeleportDone() {
    EndSpeedChange(SpeedChange::Teleport);
    Show();
}

void Demon::Hide() {
    for (const auto& renderer : Renderers_Geometry)
        if (engine::Renderer* r = renderer.Get()) r->SetEnabled(false);
    for (const auto& particles : Renderers_Particles)
        if (engine::ParticleSystem* p = particles.Get()) p->Stop();
}

void Demon::Show() {
    for (const auto& renderer : Renderers_Geometry)
        if (engine::Renderer* r = renderer.Get()) r->SetEnabled(true);
    for (const auto& collider : Colliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    for (const auto& particles : Renderers_Particles)
        if (engine::ParticleSystem* p = particles.Get()) p->Play();
}

void Demon::Blowback(IInteractable* other) {
    if (_isInBlowbackState || !other) return;
    // Saved first, because the SetTarget call below clears `_targetTransform`.
    _targetTransformBeforeBlowback = _targetTransform;
    StopAttack();
    _isMoving = false;
    StopCrawlAnimation(false);
    StopWalkAnimation(false);
    _isInBlowbackState = true;
    _blowbackInteractable = other->GetInteractable();
    engine::Transform* pusher = other->GetTransform();
    // A pusher that is a child, such as a part of a character, pushes along its parent's forward
    // direction instead of its own.
    engine::Transform* axis = pusher->Parent() ? pusher->Parent() : pusher;
    // `_isMoving` was cleared above, so this call also starts the movement. The flight is an
    // ordinary position step; only `_isInBlowbackState` makes its arrival different.
    SetTarget(GetTransform()->Position() + axis->Forward() * BLOWBACK_DISTANCE, true, engine::Vector3::Zero(),
              TARGET_REACHED_THRESHOLD);
    _easeType = engine::Ease::OutQuad;
    BeginSpeedChange(SpeedChange::Blowback, BLOWBACK_SPEED);
}

void Demon::BlowbackDone() {
    // A demon killed in flight must not pick up its old target again.
    if (_isDead) return;
    _easeType = engine::Ease::Linear;
    EndSpeedChange(SpeedChange::Blowback);
    // Drops waypoints queued before the push. The demon then returns only to the target it was
    // following, without that waypoint's offset or callback.
    ClearTargetTransforms();
    SetTarget(_targetTransformBeforeBlowback.Get(), true, engine::Vector3::Zero(), TARGET_REACHED_THRESHOLD, {});
    _isInBlowbackState = false;
    _isMoving = true;
    PlayMovementAnimation(currentMovementAnimation);
}

void Demon::KillInteractable(IInteractable* other) {
    // Switched off before the base class handles the death, so that the dying demon takes part in
    // no more contacts.
    DisableCollider();
    Character::KillInteractable(other);
}

void Demon::EnableCollider() {
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void Demon::DisableCollider() {
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
}

void Demon::EnableRandomMovement() {
    MovementChild* hover = _movementChild.Get();
    if (!hover) return;
    // The component is enabled before its movement starts; DisableRandomMovement undoes the two
    // steps in reverse order.
    hover->SetEnabled(true);
    hover->StartRandomMovement();
}

void Demon::DisableRandomMovement() {
    MovementChild* hover = _movementChild.Get();
    if (!hover) return;
    hover->StopRandomMovement();
    hover->SetEnabled(false);
}

// --- animations ---

namespace {

// A missing animator reads as "not set", so the Play methods still go on to update the hover and
// `_canJump`.
bool BoolSet(engine::Animator* a, const char* name) { return a && a->GetBool(name); }

}  // namespace

void Demon::PlayMovementAnimation(MovementAnimation movement) {
    // Stopping sets `currentMovementAnimation` to Idle. The argument is passed by value, so
    // replaying the current movement still works. The stop also clears the boolean, without which
    // the Play method would return early.
    StopMovementAnimation(currentMovementAnimation, true);
    switch (movement) {
    case MovementAnimation::Fly: PlayFlyAnimation(); break;
    case MovementAnimation::Walk: PlayWalkAnimation(); break;
    case MovementAnimation::Crawl: PlayCrawlAnimation(); break;
    case MovementAnimation::ClimbTree: PlayClimbTreeAnimation(); break;
    case MovementAnimation::Idle: break;
    }
    currentMovementAnimation = movement;
}

// With the flag set, the current movement becomes Idle; without it the movement stays remembered
// for a later StartMove.
void Demon::StopMovementAnimation(MovementAnimation movement, bool updateCurrentMovementAnimation) {
    switch (movement) {
    case MovementAnimation::Fly: StopFlyAnimation(updateCurrentMovementAnimation); break;
    case MovementAnimation::Walk: StopWalkAnimation(updateCurrentMovementAnimation); break;
    case MovementAnimation::Crawl: StopCrawlAnimation(updateCurrentMovementAnimation); break;
    case MovementAnimation::ClimbTree: StopClimbTreeAnimation(updateCurrentMovementAnimation); break;
    case MovementAnimation::Idle: break;
    }
}

void Demon::PlayActionAnimation(ActionAnimation action) {
    if (action == ActionAnimation::Attack) PlayAttackAnimation();
    else PlayLeapAnimation();
}

namespace {

// Idle has no boolean and so no name. Unknown names give no value, and the string overloads then
// do nothing.
std::optional<Demon::MovementAnimation> MovementNamed(const std::string& name) {
    if (name == FlyBool) return Demon::MovementAnimation::Fly;
    if (name == WalkBool) return Demon::MovementAnimation::Walk;
    if (name == CrawlBool) return Demon::MovementAnimation::Crawl;
    if (name == ClimbTreeBool) return Demon::MovementAnimation::ClimbTree;
    return std::nullopt;
}

}  // namespace

void Demon::PlayMovementAnimation(const std::string& name) {
    if (auto movement = MovementNamed(name)) PlayMovementAnimation(*movement);
}

void Demon::StopMovementAnimation(const std::string& name, bool updateCurrentMovementAnimation) {
    if (auto movement = MovementNamed(name)) StopMovementAnimation(*movement, updateCurrentMovementAnimation);
}

void Demon::PlayActionAnimation(const std::string& name) {
    if (name == AttackTrigger) PlayAttackAnimation();
    else if (name == LeapTrigger) PlayLeapAnimation();
}

void Demon::PlayHoveringAnimation(const char* parameter) {
    // Already playing: the random movement is not started a second time.
    if (BoolSet(animator.Get(), parameter)) return;
    if (engine::Animator* a = animator.Get()) a->SetBool(parameter, true);
    EnableRandomMovement();
    // A demon in the air has no use for a jump, so MoveToNextTarget will not roll for one.
    _canJump = false;
}

void Demon::PlayGroundAnimation(const char* parameter) {
    if (BoolSet(animator.Get(), parameter)) return;
    if (engine::Animator* a = animator.Get()) a->SetBool(parameter, true);
    // On the ground the random hover would lift or shift the demon, so it is switched off, and
    // jumping becomes possible.
    DisableRandomMovement();
    _canJump = true;
}

void Demon::StopAnimationBool(const char* parameter, bool updateCurrentMovementAnimation) {
    if (engine::Animator* a = animator.Get(); a && a->GetBool(parameter)) a->SetBool(parameter, false);
    // Applies even when the boolean was not set or there is no animator, so the remembered
    // movement is reset in those cases too.
    if (updateCurrentMovementAnimation) currentMovementAnimation = MovementAnimation::Idle;
}

void Demon::PlayFlyAnimation() { PlayHoveringAnimation(FlyBool); }
void Demon::StopFlyAnimation(bool update) { StopAnimationBool(FlyBool, update); }
void Demon::PlayWalkAnimation() { PlayGroundAnimation(WalkBool); }
void Demon::StopWalkAnimation(bool update) { StopAnimationBool(WalkBool, update); }
void Demon::PlayCrawlAnimation() { PlayGroundAnimation(CrawlBool); }
void Demon::StopCrawlAnimation(bool update) { StopAnimationBool(CrawlBool, update); }
void Demon::PlayClimbTreeAnimation() { PlayHoveringAnimation(ClimbTreeBool); }
void Demon::StopClimbTreeAnimation(bool update) { StopAnimationBool(ClimbTreeBool, update); }

void Demon::PlayAttackAnimation() { PlayTriggerWithSound(AttackTrigger); }
void Demon::PlayLeapAnimation() { PlayTriggerWithSound(LeapTrigger); }

void Demon::PlayTriggerWithSound(const char* trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
    // Independent of the animator, so the sound is played even for a demon without one.
    if (engine::AudioSource* source = audio_attack.Get()) source->Play();
}

}  // namespace chapters
