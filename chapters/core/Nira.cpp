/*
 * Runs the heroine through targets and flags: callers and routines say where to stand and face,
 * EachFrame moves and turns her and marks each goal as reached, and the walk and speech routines
 * wait for those marks. Attacks start an animation and take effect in the callback given to
 * OnAnimationFinished, so InterruptAttack can cancel a strike before it lands. _isActive gates the
 * whole frame step: a hit clears it, and recovery, a walk or a speech sets it again. The last
 * movement and action are remembered, and asking for the same one again does nothing until that
 * memory is reset.
 */
#include "chapters/core/Nira.h"

#include <algorithm>
#include <cmath>

#include "chapters/core/HealthDeduct.h"
#include "chapters/data/ILocationGameData.h"
#include "core/WaitForSecondsOrDoubleInput.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"
#include "engine/ui/Text.h"
#include "host/log/DeveloperLog.h"
#include "location/core/IMonster.h"
#include "location/core/InteractableDetector.h"
#include "location/core/LocationGameplay.h"
#include "location/core/OffscreenIndicatorItem.h"
#include "location/core/OffscreenIndicatorManager.h"
#include "location/core/PopupMessageFactory.h"
#include "location/ui/PopupMessage.h"

namespace chapters {

namespace {
// The strings must match the animator's parameters: ShieldIdleBool is set as a bool, the others
// are fired as triggers. PlayActionAnimation returns before it would use the empty name of None.
const char* ActionName(ActionAnimation a) {
    switch (a) {
    case ActionAnimation::Attack: return "Attack";
    case ActionAnimation::TakeDamage: return "TakeDamage";
    case ActionAnimation::Fall: return "Fall";
    case ActionAnimation::Jump: return "Jump";
    case ActionAnimation::Defend: return "Defend";
    case ActionAnimation::ShieldRun: return "ShieldRun";
    case ActionAnimation::ShieldIdle: return "ShieldIdle";
    case ActionAnimation::ShieldIdleBool: return "ShieldIdleBool";
    case ActionAnimation::None: break;
    }
    return "";
}
// Each face is an animator bool of this name, so it stays on until StopFaceAnimation clears it.
const char* FaceName(FaceAnimation f) {
    switch (f) {
    case FaceAnimation::Angry: return "Angry";
    case FaceAnimation::Confused: return "Confused";
    case FaceAnimation::Determined: return "Determined";
    case FaceAnimation::Disgust: return "Disgust";
    case FaceAnimation::Fear: return "Fear";
    case FaceAnimation::Happy: return "Happy";
    case FaceAnimation::Sad: return "Sad";
    case FaceAnimation::Surprised: return "Surprised";
    case FaceAnimation::None: break;
    }
    return "";
}
// Height is dropped, so steps and slopes do not count: from (0, 0, 0) to (3, 5, 4) gives 5, not
// about 7.07.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}
}  // namespace

// Yields a turn about the vertical only. If nothing is left once y is dropped, as for a point
// straight overhead, it returns false and leaves rotation untouched, so callers keep their former
// facing.
bool Nira::FlatLookRotation(engine::Vector3 direction, engine::Quaternion& rotation) {
    direction.y = 0;
    if (direction.SqrMagnitude() == 0) return false;
    rotation = engine::Quaternion::LookRotation(direction);
    return true;
}

void Nira::WhenCreated() {
    // A second pass would empty _damageTable again and lose the entries added since the first.
    if (_isAlreadyCreated) return;
    _isAlreadyCreated = true;
    WhenCreatedCharacter();
    if (!animator) animator = GetSceneObject()->GetComponent<engine::Animator>();
    if (handFireballParticle) _handParticleFX = handFireballParticle->GetComponent<engine::ParticleSystem>();
    _damageTable.clear();
    FindHeadJoint();
    _bubbleMessageOffset = {0, BUBBLE_MESSAGE_OFFSET_Y, BUBBLE_MESSAGE_OFFSET_Z};
}

void Nira::FindHeadJoint() {
    if (engine::SceneObject* head = engine::SceneObject::Find(HEAD_JOINT_PATH)) _bubbleMessageParent = head->GetTransform();
}

void Nira::WhenEnabled() {
    // Paired with the removal in WhenDisabled, so the arrow tracker is registered while she is
    // enabled and dropped when she is not.
    if (auto* manager = location::OffscreenIndicatorManager::Instance(); manager && offscreenArrowTracker)
        manager->AddTransformToTrack(offscreenArrowTracker.Get(),
                                     location::OffscreenIndicatorItem::IndicatorClassification::Friendly,
                                     spriteOffscreenIndicator, 100);
}

void Nira::WhenDisabled() {
    StopAllRoutines();
    // The handles are emptied along with their routines; a stale _crSpeakToPlayer would make
    // StopSpeakToPlayer act on a speech that no longer runs.
    _crHandParticleFX = {};
    _crResetFaceAnimationDelayed = {};
    _crSpeakToPlayer = {};
    if (auto* manager = location::OffscreenIndicatorManager::Instance(); manager && offscreenArrowTracker)
        manager->RemoveTransformToTrack(offscreenArrowTracker.Get());
    Friend::WhenDisabled();
}

// ---- Targets ----

void Nira::SetFlagPosition(bool state, bool run) {
    // EachFrame moves her only while this flag is on. The animation chosen below also sets the
    // pace, since PlayRunAnimation and PlayWalkAnimation assign _moveSpeed.
    _flagPosition = state;
    if (state)
        PlayMovementAnimation(run ? MovementAnimation::Run : MovementAnimation::Walk);
    else
        StopActiveMovementLoopAnimation();
}

void Nira::SetTargetLocalPosition(const engine::Vector3& localPosition) {
    _targetLocalPosition = localPosition;
    _isTargetPositionReached = false;
}

void Nira::SetTargetWorldRotation(const engine::Quaternion& rotation) {
    _targetWorldRotation = rotation;
    _isTargetRotationReached = false;
    // A followed transform would win over the fixed rotation, because EachFrame recomputes
    // _targetWorldRotation from it.
    _targetTransform = nullptr;
}

void Nira::SetTargetRotation(engine::Transform* target) {
    _targetTransform = target;
    _isTargetRotationReached = false;
}

void Nira::ClearTarget() {
    engine::Transform* t = GetTransform();
    if (!t) return;
    // Her present pose becomes the target, so EachFrame has nowhere to move or turn her even if
    // its flags are still on.
    _targetLocalPosition = t->LocalPosition();
    _targetWorldRotation = t->Rotation();
    _targetTransform = nullptr;
    StopActiveMovementLoopAnimation();
    StopSpeakToPlayer();
}

// Measured in the parent's space with height included, while the world version below ignores
// height and has its own threshold.
bool Nira::IsTargetPositionReachedFromLocalPosition(const engine::Vector3& localPoint) const {
    return engine::Vector3::Distance(GetTransform()->LocalPosition(), localPoint) <= TARGET_THRESHOLD_LOCAL;
}

bool Nira::IsTargetPositionReachedFromWorldPosition(const engine::Vector3& worldPoint) const {
    return FlatDistance(GetTransform()->Position(), worldPoint) <= TARGET_THRESHOLD_WORLD;
}

location::InteractableDetector* Nira::InteractableDetector() const { return interactableDetector.Get(); }

void Nira::Cleanup() {
    StopAllRoutines();
    _crHandParticleFX = {};
    _crResetFaceAnimationDelayed = {};
    _crSpeakToPlayer = {};
    StopOnAnimationFinished();
    ClearTarget();
}

// ---- Each frame ----

void Nira::EachFrame() {
    if (!_isActive) return;
    engine::Transform* t = GetTransform();
    const float dt = engine::Engine::Current().DeltaTime();
    // The target is relative to the parent, so she keeps her place on a parent that moves.
    // MoveTowards stops at the target, so a long frame cannot carry her past it.
    if (_flagPosition) t->SetLocalPosition(engine::Vector3::MoveTowards(t->LocalPosition(), _targetLocalPosition, _moveSpeed * dt));
    // Checked even when _flagPosition is off: a new target already within the threshold is
    // reported on the next active frame without a step. The flag makes each target report once.
    if (!_isTargetPositionReached && IsTargetPositionReachedFromLocalPosition(_targetLocalPosition)) {
        if (OnTargetPositionReached) OnTargetPositionReached();
        _isTargetPositionReached = true;
        StopActiveMovementLoopAnimation();
    }
    if (_flagRotation) {
        if (_targetTransform) {
            engine::Quaternion look;
            // Recomputed on every active frame so that she keeps facing a target that moves; with
            // the target straight above or below, the last rotation stands.
            if (FlatLookRotation(_targetTransform->Position() - t->Position(), look)) _targetWorldRotation = look;
        }
        // Each frame covers a share of the angle that is left, so the turn slows towards its end
        // and needs the small tolerance below to count as done. The cap limits a long frame's
        // share to the whole angle.
        t->SetRotation(engine::Quaternion::Lerp(t->Rotation(), _targetWorldRotation, std::min(1.0f, dt * ROTATE_SPEED)));
        if (!_isTargetRotationReached && engine::Quaternion::Angle(t->Rotation(), _targetWorldRotation) <= 0.1f) {
            if (OnTargetRotationReached) OnTargetRotationReached();
            _isTargetRotationReached = true;
        }
    }
    // Steps are spaced by ground covered, not by time, so running brings them faster than walking
    // and standing still brings none.
    if (_flagPosition && FlatDistance(t->Position(), _lastPos) > MIN_DISTANCE_FOOTSTEP) {
        PlaySFX(_sfxFootstep, 0.3f, engine::Engine::Current().GetRandom().Range(1.5f, 2.25f));
        _lastPos = t->Position();
    }
}

// ---- Walks and speech ----

void Nira::MoveTo(const engine::Vector3& worldPosition, Callback callback) {
    engine::Transform* parent = GetTransform()->Parent();
    // Converted to the parent's space because EachFrame moves her local position; the direction
    // for the first turn stays in world space, as rotations here are.
    engine::Vector3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    StartRoutine(MoveToRoutine(local, worldPosition - GetTransform()->Position(), true, std::move(callback)));
}

void Nira::MoveToCenter(Callback callback) {
    const engine::Vector3 center{0, 0, 1.4f};
    engine::Transform* parent = GetTransform()->Parent();
    engine::Transform* grand = parent ? parent->Parent() : nullptr;
    engine::Vector3 centerWorld = grand ? grand->TransformPoint(center) : center;
    StartRoutine(MoveToRoutine(center, centerWorld - GetTransform()->Position(), false, std::move(callback)));
}

// Works in two stages, both carried out by EachFrame: run to the target facing the way she goes,
// then turn to the camera on arrival. The callback comes after the turn, not on arrival.
engine::Routine Nira::MoveToRoutine(engine::Vector3 localTarget, engine::Vector3 firstDirection, bool cameraRequired,
                                    Callback callback) {
    _isActive = true;
    _flagPosition = true;
    PlayMovementAnimation(MovementAnimation::Run);
    _flagRotation = true;
    _targetLocalPosition = localTarget;
    engine::Quaternion look;
    if (FlatLookRotation(firstDirection, look)) _targetWorldRotation = look;
    _targetTransform = nullptr;
    // Marks left from an earlier walk would let the waits below pass at once, so both are cleared
    // before the first wait.
    _isTargetPositionReached = false;
    _isTargetRotationReached = false;
    co_await engine::WaitUntil([this] { return _isTargetPositionReached; });

    // Without a camera she keeps her first direction (a walk must still end).
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (FlatLookRotation(camera->GetTransform()->Position() - GetTransform()->Position(), look)) {
            _targetWorldRotation = look;
            _isTargetRotationReached = false;
        }
    } else if (cameraRequired && !_warnedNoCamera) {
        _warnedNoCamera = true;
        host::DeveloperLog::LogWarning("MoveTo: no main camera; keeping the walking direction.");
    }
    co_await engine::WaitUntil([this] { return _isTargetRotationReached; });
    if (callback) callback();
}

void Nira::LookAtPlayer() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Quaternion look;
    if (FlatLookRotation(camera->GetTransform()->Position() - GetTransform()->Position(), look))
        _targetWorldRotation = look;
    // Cleared even if no new direction was found: EachFrame then confirms the facing again, and a
    // routine waiting for it goes on.
    _isTargetRotationReached = false;
    _targetTransform = nullptr;
}

// Without a main camera or with an empty message it returns before touching the speech under way,
// and the callback is not called. Otherwise the new speech replaces the old one.
void Nira::SpeakToPlayer(const std::string& message, float duration, FaceAnimation face, ActionAnimation action,
                         Callback callback) {
    if (!engine::Camera::Main()) return;
    if (message.empty()) {
        host::DeveloperLog::LogWarning("SpeakToPlayer cancelled: null message");
        return;
    }
    StopSpeakToPlayer();
    _crSpeakToPlayer = StartRoutine(SpeakRoutine(message, duration, face, action, std::move(callback)));
}

// The message is taken by value because the routine outlives the call that started it; a reference
// could dangle at the first wait.
engine::Routine Nira::SpeakRoutine(std::string message, float duration, FaceAnimation face, ActionAnimation action,
                                   Callback callback) {
    // Both flags are needed for EachFrame to turn her. After a hit has cleared _isActive, the wait
    // for the rotation below would otherwise not end.
    _isActive = true;
    _flagRotation = true;
    LookAtPlayer();
    PlayActionAnimation(action);
    PlayFaceAnimation(face);
    co_await engine::WaitUntil([this] { return _isTargetRotationReached; });
    ShowMessageBubble(message);
    co_await engine::WaitForSeconds{duration};
    HideMessageBubble();
    StopActiveActionLoopAnimation();
    // Emptied before the callback, so that a callback which starts the next speech does not stop
    // the routine it is being called from.
    _crSpeakToPlayer = {};
    if (callback) callback();
}

// The wait starts along with the speech, whose own time counts only from the end of her turn. With
// a maxDelay of 3 and a turn of 0.5 s, the bubble is cut after about 2.5 s, sooner if the input
// ends the wait.
engine::Routine Nira::SpeakToPlayerCR(std::string line, float maxDelay) {
    SpeakToPlayer(line, maxDelay, FaceAnimation::None, ActionAnimation::None, nullptr);
    core::WaitForSecondsOrDoubleInput wait(maxDelay, 0.15f, engine::KeyCode::Mouse0);
    co_await wait;
    StopSpeakToPlayer();
}

// Does nothing when no speech is running. A speech cut here never reaches its last lines, so its
// callback is not called.
void Nira::StopSpeakToPlayer() {
    if (!_crSpeakToPlayer) return;
    StopRoutine(_crSpeakToPlayer);
    _crSpeakToPlayer = {};
    HideMessageBubble();
}

// Reuses a bubble that is still up and otherwise makes one beneath her. It is placed in world
// space at the head joint plus an offset; without a joint it stays where the factory put it.
void Nira::ShowMessageBubble(const std::string& text) {
    if (!_bubbleMessage && bubbleMessageFactory) _bubbleMessage = bubbleMessageFactory->GetNewInstance(GetTransform());
    if (!_bubbleMessage) {
        host::DeveloperLog::LogError("Nira: no speech bubble could be made.");
        return;
    }
    engine::Transform* bubble = _bubbleMessage->GetTransform();
    // A heroine made from a template is created before her own joints count as active in the
    // scene, so the joint her creation looked for may only be found now.
    if (!_bubbleMessageParent) FindHeadJoint();
    if (_bubbleMessageParent) {
        bubble->SetPosition(_bubbleMessageParent->Position() + _bubbleMessageOffset);
    } else if (!_warnedNoHeadJoint) {
        _warnedNoHeadJoint = true;
        host::DeveloperLog::LogWarning(std::string("Nira: no head joint \"") + HEAD_JOINT_PATH + "\" to place the bubble at.");
    }
    bubble->SetLocalScale({BUBBLE_MESSAGE_SCALE, BUBBLE_MESSAGE_SCALE, BUBBLE_MESSAGE_SCALE});
    if (engine::Text* label = _bubbleMessage->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    PlaySFX(_sfxNiraSpeak, 0.5f, 1.0f);
    // Footstep distance is counted afresh from here.
    _lastPos = GetTransform()->Position();
}

void Nira::HideMessageBubble() {
    if (_bubbleMessage) engine::Destroy(_bubbleMessage.Get());
    _bubbleMessage = nullptr;
}

// ---- Animations ----

void Nira::SetAnimatorBool(const char* name, bool value) {
    if (animator) {
        animator->SetBool(name, value);
    } else if (!_warnedNoAnimator) {
        _warnedNoAnimator = true;
        host::DeveloperLog::LogWarning("Nira: no animator.");
    }
}
// False without an animator, so the walk and run methods still get past their checks and set
// _moveSpeed: she moves even if nothing animates her.
bool Nira::AnimatorBool(const char* name) const { return animator && animator->GetBool(name); }
void Nira::SetAnimatorTrigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}
void Nira::ResetAnimatorTrigger(const char* name) {
    if (animator) animator->ResetTrigger(name);
}

// The old loop is stopped before the new one starts, so walk and run are not on together. Passing
// None just stops the current one.
void Nira::PlayMovementAnimation(MovementAnimation animation) {
    if (animation == _lastMovementAnimation) return;
    StopActiveMovementLoopAnimation();
    if (animation == MovementAnimation::Run) PlayRunAnimation();
    if (animation == MovementAnimation::Walk) PlayWalkAnimation();
    _lastMovementAnimation = animation;
}

void Nira::StopActiveMovementLoopAnimation() {
    if (_lastMovementAnimation == MovementAnimation::Run) StopRunAnimation();
    if (_lastMovementAnimation == MovementAnimation::Walk) StopWalkAnimation();
    _lastMovementAnimation = MovementAnimation::None;
}

void Nira::PlayWalkAnimation() {
    if (AnimatorBool("Walk")) return;
    _moveSpeed = WALK_SPEED;
    SetAnimatorBool("Walk", true);
}
void Nira::StopWalkAnimation() {
    if (AnimatorBool("Walk")) SetAnimatorBool("Walk", false);
}
void Nira::PlayRunAnimation() {
    if (AnimatorBool("Run")) return;
    _moveSpeed = RUN_SPEED;
    SetAnimatorBool("Walk", false);
    SetAnimatorBool("Run", true);
}
void Nira::StopRunAnimation() {
    if (AnimatorBool("Run")) SetAnimatorBool("Run", false);
}

// Repeating the last action is ignored, so whoever ends an action must reset _lastActionAnimation
// or the next identical request is lost. ShieldIdleBool is a lasting bool and is switched off
// before another action starts.
void Nira::PlayActionAnimation(ActionAnimation animation) {
    if (animation == ActionAnimation::None || animation == _lastActionAnimation) return;
    if (_lastActionAnimation == ActionAnimation::ShieldIdleBool) SetAnimatorBool("ShieldIdleBool", false);
    if (animation == ActionAnimation::ShieldIdleBool) {
        SetAnimatorBool("ShieldIdleBool", true);
    } else {
        if (animation == ActionAnimation::Attack) {
            // Starting overwrites the handle, so the earlier routine is stopped first; two attacks
            // within a second would otherwise leave both running.
            StopHandParticleFX();
            StartHandParticleFX();
        }
        SetAnimatorTrigger(ActionName(animation));
    }
    _lastActionAnimation = animation;
}

// Only ShieldIdleBool has to be switched off; the other actions are triggers, for which forgetting
// the last one is enough.
void Nira::StopActiveActionLoopAnimation() {
    if (_lastActionAnimation == ActionAnimation::ShieldIdleBool) SetAnimatorBool("ShieldIdleBool", false);
    _lastActionAnimation = ActionAnimation::None;
}

void Nira::StopShieldIdleBoolAnimation() {
    if (AnimatorBool("ShieldIdleBool")) SetAnimatorBool("ShieldIdleBool", false);
}

// Replaces the current face and restarts the countdown that removes it. Playing the same face
// again therefore prolongs it; None changes nothing.
void Nira::PlayFaceAnimation(FaceAnimation face) {
    if (face == FaceAnimation::None) return;
    StopFaceAnimation(_lastFaceAnimation);
    if (!AnimatorBool(FaceName(face))) SetAnimatorBool(FaceName(face), true);
    _lastFaceAnimation = face;
    ResetFaceAnimationDelayed(face);
}

void Nira::StopFaceAnimation(FaceAnimation face) {
    if (face == FaceAnimation::None) return;
    if (AnimatorBool(FaceName(face))) SetAnimatorBool(FaceName(face), false);
    _lastFaceAnimation = FaceAnimation::None;
}

void Nira::ResetFaceAnimationDelayed(FaceAnimation face) {
    if (_crResetFaceAnimationDelayed) StopRoutine(_crResetFaceAnimationDelayed);
    _crResetFaceAnimationDelayed = StartRoutine(ResetFaceRoutine(face));
}

engine::Routine Nira::ResetFaceRoutine(FaceAnimation face) {
    co_await engine::WaitForSeconds{RESET_FACE_ANIMATION_DELAY};
    // Each new face stops the earlier countdown, so the face cleared below is the one this
    // countdown was started for and not a later one.
    _crResetFaceAnimationDelayed = {};
    StopFaceAnimation(face);
}

// ---- Attacks ----

void Nira::SetupFireball() { ShowHandFireball(); }

void Nira::ExecuteFireball() {
    if (_isExecutingFireball) return;
    // Must come before the flag is set, since it clears both attack flags. It also forgets the
    // last action, so the Attack below is not dropped as a repeat.
    InterruptAttack();
    _isExecutingFireball = true;
    PlayActionAnimation(ActionAnimation::Attack);
    PlayFaceAnimation(FaceAnimation::Determined);
    OnAnimationFinished("AN_Attack", 0.3f, true, engine::Bind(this, &Nira::ExecuteFireballDone));
}

// The target passed on is whatever she faces by then, and it may be null if a fixed rotation has
// replaced it. The busy flag falls last, so a handler that calls ExecuteFireball at once is
// ignored.
void Nira::ExecuteFireballDone() {
    if (OnExecuteFireball) OnExecuteFireball(GetTransform(), _targetTransform.Get());
    _lastActionAnimation = ActionAnimation::None;
    _isExecutingFireball = false;
}

// Cancels the pending callback, so OnExecuteFireball is not raised. The last action stays
// remembered, which does no harm as ExecuteFireball resets it through InterruptAttack.
void Nira::StopExecuteFireball() {
    StopOnAnimationFinished();
    _isExecutingFireball = false;
}

void Nira::ExecuteShield() {
    if (_isExecutingShield) return;
    InterruptAttack();
    _isExecutingShield = true;
    PlayActionAnimation(ActionAnimation::ShieldIdle);
    PlayFaceAnimation(FaceAnimation::Determined);
    OnAnimationFinished("AN_ShieldIdle", 0.7f, true, engine::Bind(this, &Nira::ExeuteShieldDone));
}

void Nira::StopExecuteShield() {
    StopOnAnimationFinished();
    _isExecutingShield = false;
}

// Takes the first ability among her children whose type name is Shield. It has to run before a
// shield strike ends, or ExeuteShieldDone has nothing to execute.
void Nira::SetupShield() {
    for (auto* ability : GetSceneObject()->GetComponentsInChildren<location::SpendableAbility>(true))
        if (ability->TypeName() == "Shield") {
            _shield = ability;
            return;
        }
    host::DeveloperLog::LogWarning("Nira: no shield among her children.");
}

// OnExecuteShield is raised even if she has no shield, so subscribers cannot take it as proof that
// the ability ran.
void Nira::ExeuteShieldDone() {
    if (_shield) {
        _shield->Execute(this);
    } else if (!_warnedNoShield) {
        _warnedNoShield = true;
        host::DeveloperLog::LogWarning("Nira: no shield to strike with.");
    }
    if (OnExecuteShield) OnExecuteShield();
    _lastActionAnimation = ActionAnimation::None;
    _isExecutingShield = false;
}

// ---- Bow shot ----

void Nira::TurnForBowShot(const engine::Vector3& targetPoint, std::shared_ptr<bool> reached) {
    // Aims slightly to one side of the target by adding a yaw of -7.2 to the flat look rotation.
    // If the point is straight above or below, her former target rotation stays, without the
    // offset.
    engine::Quaternion look;
    if (FlatLookRotation(targetPoint - GetTransform()->Position(), look))
        _targetWorldRotation = engine::Quaternion::Euler(0, -7.2f, 0) * look;
    _isTargetRotationReached = false;
    _targetTransform = nullptr;
    _flagRotation = true;
    // The flag is shared, so it stays valid for the handler even if the caller has let go of it.
    // The handler is appended and leaves other subscribers in place.
    OnTargetRotationReached += engine::Bind(this, [reached] { *reached = true; });
}

engine::Transform* Nira::ArrowChild(engine::Transform* arrowProp) {
    return arrowProp->ChildCount() ? arrowProp->GetChild(0) : nullptr;
}

// Saves the pose that RestoreArrow puts back: position and rotation come from the prop itself, but
// the scale from its first child. A prop without children keeps the default childScale, which
// RestoreArrow then does not apply.
Nira::ArrowPose Nira::RememberArrow(engine::Transform* arrowProp) {
    ArrowPose pose;
    pose.localPosition = arrowProp->LocalPosition();
    pose.localRotation = arrowProp->LocalRotation();
    if (engine::Transform* child = ArrowChild(arrowProp)) pose.childScale = child->LocalScale();
    return pose;
}

void Nira::RestoreArrow(engine::Transform* arrowProp, const ArrowPose& pose) {
    arrowProp->SetLocalPosition(pose.localPosition);
    arrowProp->SetLocalRotation(pose.localRotation);
    if (engine::Transform* child = ArrowChild(arrowProp)) child->SetLocalScale(pose.childScale);
}

// Cancels whatever animation callback is pending, then clears the state that would block a new
// attack: both busy flags and the remembered action.
void Nira::InterruptAttack() {
    StopOnAnimationFinished();
    _isExecutingShield = false;
    _isExecutingFireball = false;
    _lastActionAnimation = ActionAnimation::None;
}

void Nira::ShowHandFireball() {
    if (handFireballParticle) handFireballParticle->SetActive(true);
}
void Nira::HideHandFireball() {
    if (handFireballParticle) handFireballParticle->SetActive(false);
}

// Overwrites the handle without stopping an earlier routine, so call StopHandParticleFX first, as
// PlayActionAnimation does.
void Nira::StartHandParticleFX() { _crHandParticleFX = StartRoutine(HandParticleRoutine()); }

void Nira::StopHandParticleFX() {
    if (_crHandParticleFX) StopRoutine(_crHandParticleFX);
    _crHandParticleFX = {};
}

// Stops the hand effect for one second as an attack begins, then plays it again. If the routine is
// stopped during the wait, the effect stays off.
engine::Routine Nira::HandParticleRoutine() {
    if (_handParticleFX) _handParticleFX->Stop();
    co_await engine::WaitForSeconds{1.0f};
    if (_handParticleFX) _handParticleFX->Play();
}

// ---- Hits ----

void Nira::DamageNira(location::IInteractable* attacker) {
    // Holds her still while the hit plays out. DamageNiraDone lifts this after a hit she survives;
    // after a fall it lasts until a walk or a speech sets the flag again.
    _isActive = false;
    InterruptAttack();
    location::IInteractable* owner = attacker;
    // A hit by a part of a monster is charged to the monster that owns it; if no owner can be had,
    // the part itself counts as the attacker.
    if (auto* part = dynamic_cast<location::IMonsterPart*>(attacker))
        if (auto* monster = dynamic_cast<location::IInteractable*>(part->GetOwnerMonster())) owner = monster;
    TakeDamage(owner);

    // Without a running gameplay there is no health to read; the hit then takes the recovering path.
    auto* gameplay = engine::FindObjectOfType<location::LocationGameplay>();
    // The comparison is strict: health exactly equal to HealthDeduct already takes the fall
    // branch.
    const bool survives = !gameplay || !gameplay->GetData() || HealthDeduct < gameplay->GetData()->GetHealth();
    if (survives) {
        PlayActionAnimation(ActionAnimation::TakeDamage);
        OnAnimationFinished("AN_TakeDamage", true, engine::Bind(this, &Nira::DamageNiraDone));
    } else {
        PlayActionAnimation(ActionAnimation::Fall);
    }
    PlayFaceAnimation(FaceAnimation::Angry);
    PlaySFX(_sfxDamage, 1.0f, engine::Engine::Current().GetRandom().Range(0.8f, 1.2f));
    _lastPos = GetTransform()->Position();

    // The popup shows the Demon entry whoever the attacker is. WhenCreated empties the table, so
    // the entry must be added after creation.
    auto demon = _damageTable.find("Demon");
    if (demon != _damageTable.end()) {
        SpawnDamageTextPopup(demon->second);
    } else if (!_warnedNoDemonDamage) {
        _warnedNoDemonDamage = true;
        host::DeveloperLog::LogWarning("Nira: no \"Demon\" entry in the damage table; no damage popup.");
    }
}

void Nira::DamageNiraDone() {
    _lastActionAnimation = ActionAnimation::None;
    _isActive = true;
}

// Expects points without a sign, as the minus is added here: 25 is shown as -25. The popup is
// skipped if there is no factory or the object made has no PopupMessage.
void Nira::SpawnDamageTextPopup(int points) {
    if (!damageUITextFactory) return;
    engine::SceneObject* object = damageUITextFactory->GetNewInstance(GetTransform());
    auto* popup = object ? object->GetComponent<location::PopupMessage>() : nullptr;
    if (!popup) return;
    popup->SetTextPosition(GetTransform()->Position() + 1.8f * engine::Vector3::Up());
    // Appended, not "-" + a temporary: that makes GCC 12 warn falsely (-Wstringop-overflow).
    std::string text = "-";
    text += std::to_string(points);
    popup->SetTextValue(text);
    popup->SetTextColor(engine::Color{1, 0, 0, 1});
}

}  // namespace chapters
