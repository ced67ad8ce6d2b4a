/*
 * Moves a soldier along its targets, plays its animations and sounds, and takes it through rock
 * handling and death. EachFrame steps either towards a followed waypoint or towards a fixed point;
 * reaching one takes the next waypoint from the queue, or reports the final target when none is
 * left. Movement, pausing and resuming share `isMoving` and the recorded movement animation. Death
 * runs in stages on animation callbacks, with `isDying` blocking a second death and any resumption
 * until Clear resets the soldier for its next turn.
 */
#include "chapters/core/MonkeySoldier.h"

#include "chapters/core/CharacterSteps.h"
#include "chapters/core/BreakableFXController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"

namespace chapters {

namespace {

constexpr const char* DieState = "AN_Die";
constexpr float RockBurstsAt = 0.15f;

// Passes null through, so a death without a killer is allowed.
location::Interactable* InteractableOf(location::IInteractable* i) { return i ? i->GetInteractable() : nullptr; }

}  // namespace

MonkeySoldier::MonkeySoldier(const MonkeySoldier& other) = default;
MonkeySoldier::~MonkeySoldier() = default;

void MonkeySoldier::WhenCreatedCharacter() {
    Character::WhenCreatedCharacter();
    targetTransforms.clear();
    animator = GetSceneObject()->GetComponent<engine::Animator>();
    if (!_audioSource) _audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
    easeType = engine::Ease::Linear;
    moveSpeed = DEFAULT_MOVE_SPEED;
}

void MonkeySoldier::Clear() {
    Character::Clear();
    targetTransforms.clear();
    targetTransform = nullptr;
    lastTargetTransform = {};
    isFollowTransform = false;
    easeType = engine::Ease::Linear;
    moveSpeed = DEFAULT_MOVE_SPEED;
    // Pause switches the running movement's boolean off but keeps its record, so the next Resume
    // plays the same movement again.
    Pause();
    DestroyRock();
    hasEnteredInteractableDetector = false;
    isDying = false;
    _isDroppingRock = false;
    // Its last turn ended at the tip or in death, both with the collider off; a soldier taken from
    // the pool for a new turn must be met by the demons and the range detector again.
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void MonkeySoldier::SetPosition(engine::Vector3 position) {
    GetTransform()->SetPosition(position);
    // FollowStep advances from `currentPosition`, not from the transform; without this line its
    // next step would pull the soldier back to the old place.
    currentPosition = position;
}

void MonkeySoldier::SetLookAt(engine::Vector3 position) { GetTransform()->LookAt(position); }

void MonkeySoldier::SetSpeed(float speed, engine::Ease ease) {
    moveSpeed = speed;
    easeType = ease;
}

// Replaces the current goal at once but leaves the waypoint queue alone: waypoints still queued
// are taken up after this point is reached.
void MonkeySoldier::SetTarget(engine::Vector3 position, bool move, engine::Vector3 offset) {
    targetTransform = nullptr;
    isFollowTransform = false;
    targetPosition = position;
    offsetPosition = offset;
    if (!isMoving && move) Resume();
}

void MonkeySoldier::SetTarget(engine::Transform* target, bool move, engine::Vector3 offset,
                              Finished onNonFinalTargetReached) {
    // A refused waypoint is dropped together with its callback.
    if (!CanQueueWaypoint(target, targetTransform.Get())) return;
    targetTransforms.push_back(location::TargetTransform{.Transform = target,
                                                         .Offset = offset,
                                                         .OnNonFinalTargetReachedCallback = std::move(onNonFinalTargetReached),
                                                         .TargetReachedThreshold = COLLISION_DISTANCE});
    // A standing soldier takes the front of the queue right away. One already moving finishes its
    // present goal first, and with `move` false the waypoint just waits.
    if (!isMoving && move) {
        Resume();
        MoveToNextTarget();
    }
}

void MonkeySoldier::MoveToNextTarget() {
    if (targetTransforms.empty()) return;
    // Moved out before the pop, which would destroy it. The copy kept here supplies the goal, the
    // offset and the callback for as long as the soldier is on its way.
    lastTargetTransform = std::move(targetTransforms.front());
    targetTransforms.pop_front();
    targetTransform = lastTargetTransform.Transform;
    offsetPosition = lastTargetTransform.Offset;
    isFollowTransform = true;
    // Read afresh because PositionStep moves the transform without updating this field; a stale
    // value would make the first following step jump.
    currentPosition = GetTransform()->Position();
    engine::Transform* t = targetTransform.Get();
    distanceToNextTransform = t ? engine::Vector3::Distance(currentPosition, t->Position() + offsetPosition) : 0;
}

void MonkeySoldier::NonFinalTargetReached() {
    // Calls a copy, because the callback may lead to Clear or a new target, which overwrites
    // `lastTargetTransform` while the callback is still running. The next waypoint is taken
    // afterwards, so one queued by the callback still counts.
    Finished callback = lastTargetTransform.OnNonFinalTargetReachedCallback;
    if (callback) callback(this);
    MoveToNextTarget();
}


void MonkeySoldier::EachFrame() {
    if (!isMoving) return;
    const float dt = engine::Engine::Current().DeltaTime();
    if (isFollowTransform) FollowStep(dt);
    else PositionStep(dt);
}

// Reads the waypoint's position anew on each step, so a moving waypoint is chased rather than its
// old place.
void MonkeySoldier::FollowStep(float dt) {
    engine::Transform* self = GetTransform();
    engine::Transform* waypoint = lastTargetTransform.Transform.Get();
    // A waypoint destroyed on the way counts as reached.
    bool reached = waypoint == nullptr;
    if (waypoint) {
        const engine::Vector3 goal = waypoint->Position() + lastTargetTransform.Offset;
        currentPosition = engine::Vector3::MoveTowards(currentPosition, goal, EasedStep(easeType, moveSpeed, dt));
        self->SetPosition(currentPosition);
        const engine::Vector3 to = goal - self->Position();
        // Standing exactly on the goal leaves no direction to look in, so the turn is skipped.
        if (to != engine::Vector3::Zero()) {
            // Keeps just the turn about the vertical axis, so the soldier stays upright when its
            // goal lies higher or lower.
            const float yaw = engine::Quaternion::LookRotation(to).EulerAngles().y;
            self->SetRotation(
                engine::Quaternion::Slerp(self->Rotation(), engine::Quaternion::Euler(0, yaw, 0), dt * ROT_SPEED));
        }
        reached = engine::Vector3::Distance(self->Position(), goal) < COLLISION_DISTANCE;
    }
    if (!reached) return;
    if (!targetTransforms.empty()) {
        NonFinalTargetReached();
        return;
    }
    // Pausing comes before the report, so the soldier already counts as standing when
    // TargetReached runs.
    Pause();
    TargetReached(nullptr);
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
}

// Works from the transform's own position and does not turn the soldier. With waypoints queued,
// arrival switches it over to following them.
void MonkeySoldier::PositionStep(float dt) {
    engine::Transform* self = GetTransform();
    const engine::Vector3 goal = targetPosition + offsetPosition;
    self->SetPosition(engine::Vector3::MoveTowards(self->Position(), goal, EasedStep(easeType, moveSpeed, dt)));
    if (engine::Vector3::Distance(self->Position(), goal) >= COLLISION_DISTANCE) return;
    if (!targetTransforms.empty()) {
        NonFinalTargetReached();
        return;
    }
    TargetReached(nullptr);
    Pause();
}

// Leaves `currentMovementAnimation` as it is: a soldier paused while running has "Run" switched
// off, and Resume switches it on again.
void MonkeySoldier::Pause() {
    isMoving = false;
    // Standing has no boolean of its own.
    if (currentMovementAnimation == MovementAnimation::Idle) return;
    if (engine::Animator* a = animator.Get()) a->SetBool(ParameterOf(currentMovementAnimation), false);
}

void MonkeySoldier::Resume() {
    // A dying soldier must not be set walking by a late SetTarget or StartMove-like request.
    if (isDying) return;
    isMoving = true;
    const MovementAnimation recorded = currentMovementAnimation;
    if (recorded != MovementAnimation::Idle) PlayMovementAnimation(recorded);
}

// Idle yields an empty name that is no parameter, so the callers test for Idle before using the
// result.
const char* MonkeySoldier::ParameterOf(MovementAnimation movement) {
    switch (movement) {
    case MovementAnimation::Walk: return "Walk";
    case MovementAnimation::Run: return "Run";
    case MovementAnimation::Idle: break;
    }
    return "";
}

// Switches the old movement off before the new one on, so "Walk" and "Run" are not both left set.
// Idle just ends the old one. The movement is recorded even without an animator.
void MonkeySoldier::PlayMovementAnimation(MovementAnimation movement) {
    engine::Animator* a = animator.Get();
    if (currentMovementAnimation != MovementAnimation::Idle && a)
        a->SetBool(ParameterOf(currentMovementAnimation), false);
    currentMovementAnimation = MovementAnimation::Idle;
    if (movement != MovementAnimation::Idle && a && !a->GetBool(ParameterOf(movement)))
        a->SetBool(ParameterOf(movement), true);
    currentMovementAnimation = movement;
}

// With `updateCurrentMovementAnimation` false the record stays, and a later Resume brings the
// recorded movement back; with true the soldier is remembered as idle.
void MonkeySoldier::StopMovementAnimation(MovementAnimation movement, bool updateCurrentMovementAnimation) {
    if (movement != MovementAnimation::Idle)
        if (engine::Animator* a = animator.Get()) a->SetBool(ParameterOf(movement), false);
    if (updateCurrentMovementAnimation) currentMovementAnimation = MovementAnimation::Idle;
}

// Names other than "Walk" and "Run" are ignored, "Idle" among them, and leave the present movement
// running.
void MonkeySoldier::PlayMovementAnimation(const std::string& name) {
    if (name == "Walk") PlayMovementAnimation(MovementAnimation::Walk);
    else if (name == "Run") PlayMovementAnimation(MovementAnimation::Run);
}

void MonkeySoldier::StopMovementAnimation(const std::string& name, bool updateCurrentMovementAnimation) {
    if (name == "Walk") StopMovementAnimation(MovementAnimation::Walk, updateCurrentMovementAnimation);
    else if (name == "Run") StopMovementAnimation(MovementAnimation::Run, updateCurrentMovementAnimation);
}

void MonkeySoldier::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source || !clip) return;
    // The pitch stays on the source between clips, so it is set for each one; otherwise a throw
    // after a lift would still play at pitch 2.
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
}

void MonkeySoldier::PlayActionAnimation(ActionAnimation action) {
    engine::Animator* a = animator.Get();
    switch (action) {
    case ActionAnimation::LiftRock:
        if (a) a->SetTrigger("LiftRock");
        PlayClip(clip_breakRock, 2);
        break;
    case ActionAnimation::ThrowRockLeft:
    case ActionAnimation::ThrowRockRight: {
        const std::string trigger = action == ActionAnimation::ThrowRockLeft ? "ThrowRockLeft" : "ThrowRockRight";
        if (a) a->SetTrigger(trigger);
        PlayClip(clip_throwRock, 1);
        // The state name is the trigger with a prefix: "ThrowRockLeft" waits on
        // "AN_ThrowRockLeft". The drop sound hangs on that wait, so renaming a state in the
        // animator graph silences it.
        OnAnimationFinished("AN_" + trigger, true, engine::Bind(this, [this] { PlayClip(clip_dropRock, 1); }));
        break;
    }
    case ActionAnimation::Die:
        if (a) a->SetTrigger("Die");
        PlayClip(clip_die, 1);
        break;
    }
}

void MonkeySoldier::PlayActionAnimation(const std::string& name) {
    if (name == "LiftRock") PlayActionAnimation(ActionAnimation::LiftRock);
    else if (name == "ThrowRockLeft") PlayActionAnimation(ActionAnimation::ThrowRockLeft);
    else if (name == "ThrowRockRight") PlayActionAnimation(ActionAnimation::ThrowRockRight);
    else if (name == "Die") PlayActionAnimation(ActionAnimation::Die);
}

// Makes the rock as a child of the rock root and then zeroes its local place and turn, so it sits
// exactly there. If nothing could be made, `_rock` keeps its former value.
void MonkeySoldier::SpawnRandomRock() {
    if (rockTemplates.empty()) return;
    const std::string& key =
        rockTemplates[static_cast<size_t>(engine::Engine::Current().GetRandom().Range(0, static_cast<int>(rockTemplates.size())))];
    engine::SceneObject* rock = engine::InstantiateTemplate(key, rockRoot.Get());
    if (!rock) return;
    rock->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    rock->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    _rock = rock;
}

// Lets go of the rock without destroying it. With `_rock` empty, neither DestroyRock nor BurstRock
// touches the released rock, which stays reachable through `_lastRock`.
void MonkeySoldier::ClearRock() {
    _lastRock = _rock;
    _rock = nullptr;
}

void MonkeySoldier::DestroyRock() {
    if (!_rock) return;
    engine::Transform* root = rockRoot.Get();
    if (!root) return;
    // Goes through a copy of the child list, since destroying children may change the original.
    // Whatever else hangs under the rock root goes with the rock.
    for (engine::Transform* child : std::vector<engine::Transform*>(root->Children()))
        engine::Destroy(child->GetSceneObject());
}

// The order matters: a soldier already dying ignores further hits without spending a block, and
// the shield is asked before any state changes, so a blocked hit leaves the soldier as it was.
void MonkeySoldier::KillInteractable(IInteractable* other) {
    if (isDying) return;
    if (IShieldSpendableAbility* shield = _shieldSpendable.Get(); shield && shield->TryBlock()) return;
    isDying = true;
    // Off from the first moment of dying, so the body takes no more contacts during the animation.
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    Pause();
    PlayActionAnimation(ActionAnimation::Die);
    // Held as a Ref because the killer may be destroyed while the animation plays; FinishDying
    // then gets null instead of a dangling pointer.
    engine::Ref<location::Interactable> killer = InteractableOf(other);
    // First stage of the death: the rock bursts early in the die state, and the second wait, for
    // the end of that state, completes the death.
    auto dying = engine::Bind(this, [this, killer] {
        BurstRock();
        OnAnimationFinished(DieState, false, engine::Bind(this, [this, killer] { FinishDying(killer.Get()); }));
    });
    if (animator) {
        OnAnimationFinished(DieState, RockBurstsAt, true, dying);
    }
    // Raised with `isDying` already set and, when there is no animator, before the death
    // completes, so listeners still meet a soldier that has not finished dying.
    if (_onKillInteractableStart) _onKillInteractableStart(this);
    // Without an animator nothing would ever end the waits: the death completes at once.
    if (!animator) {
        engine::Debug::LogWarning(GetSceneObjectName() + ": the soldier has no animator; it dies at once");
        BurstRock();
        FinishDying(killer.Get());
    }
}

// Leaves `_rock` set, so the DestroyRock in a later Clear still removes what remains. The sound
// plays even when the rock has no breakable part.
void MonkeySoldier::BurstRock() {
    engine::SceneObject* rock = _rock.Get();
    if (!rock) return;
    if (auto* breakable = rock->GetComponentInChildren<BreakableFXController>(true))
        breakable->Explode(ROCK_BREAK_FORCE, rock->GetTransform()->Position(), ROCK_BREAK_RADIUS);
    PlayClip(clip_breakRock, 1);
}

void MonkeySoldier::FinishDying(location::Interactable* killer) {
    // Played at a point in the world rather than on the soldier's own source, so the sound does
    // not depend on what happens to the soldier next.
    if (clip_explosion) engine::AudioSource::PlayClipAtPoint(clip_explosion, GetTransform()->Position());
    // Names the base class on purpose: this class's own KillInteractable would return at once,
    // because `isDying` is set.
    Character::KillInteractable(killer);
}

}  // namespace chapters
