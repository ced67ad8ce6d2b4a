/*
 * Drives a character frame by frame toward a target position and rotation, and runs scripted
 * moves, speech and animation waits on top of that. EachFrame moves the transform and raises the
 * reached flags; the routines set a target, then wait for those flags, so they advance only while
 * the character is active and updated. Speech, the face reset and the animation wait each keep one
 * handle, and starting a new one stops the old. Animations go through named animator parameters,
 * with the last one played remembered to avoid restarts.
 */
#include "avatar/parts/Character.h"

#include <array>
#include <cmath>

#include "core/WaitForSecondsOrDoubleInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace avatar {

namespace {

// Indexed by FaceAnimation, so the order must match the enum. The same strings name the animator's
// face parameters.
constexpr std::array<const char*, 9> kFaceNames = {"None",    "Angry", "Confused", "Determined", "Disgust",
                                                  "Fear",    "Happy", "Sad",      "Surprised"};

// Drops the height, so headings turn the character about the vertical axis without tilting it.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v;
}

// The match is exact and case-sensitive; an unknown name gives no value, and the callers then do
// nothing.
template <class E>
std::optional<E> Parse(std::string_view name, std::initializer_list<std::pair<const char*, E>> values) {
    for (const auto& [n, v] : values)
        if (name == n) return v;
    return std::nullopt;
}

}  // namespace

// There is no bounds check: `face` must be one of the declared values.
const char* Character::FaceName(FaceAnimation face) {
    return kFaceNames[static_cast<size_t>(face)];
}

void Character::SetBubble(engine::SceneObject* bubble, engine::Transform* parent) {
    _bubbleMessage = bubble;
    _bubbleMessageParent = parent;
}

engine::Transform* Character::RigRoot() const {
    engine::Animator* animator = _animator.Get();
    return animator ? animator->GetTransform() : GetTransform();
}

void Character::Setup() {
    core::ComponentSetup::Setup();
    _bubbleMessageOffset = engine::Vector3(0, BUBBLE_MESSAGE_OFFSET_Y, BUBBLE_MESSAGE_OFFSET_Z);
}

void Character::Cleanup() {
    core::ComponentSetup::Cleanup();
    StopAllRoutines();
    // The stopped routines can no longer clear their own handles, and a stale one would make a
    // later call try to stop a routine that is gone.
    _crSpeakToPlayer = {};
    _crOnAnimationFinished = {};
    _crResetFaceAnimationDelayed = {};
    ClearTarget();
}

// Makes the current pose the target, so the next frames have nowhere to go. The reached flags keep
// their values.
void Character::ClearTarget() {
    engine::Transform* t = GetTransform();
    if (!t) return;
    _targetPosition = t->LocalPosition();
    _targetRotation = t->LocalRotation();
    _targetTransform = nullptr;
    StopActiveMovementLoopAnimation();
    StopSpeakToPlayer();
}

void Character::EachFrame() {
    if (!_isActive) return;
    const float dt = engine::Engine::Current().DeltaTime();
    UpdatePosition(dt);
    UpdateRotation(dt);
}

void Character::UpdatePosition(float dt) {
    if (!_isMovementEnabled) return;
    engine::Transform* t = GetTransform();
    // Moves at most dt * _moveSpeed: at walking speed 0.5 and a frame of 0.02 s that is 0.01
    // units. _moveSpeed is 0 until the first walk, so enabling movement alone does not move
    // anything.
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->LocalPosition(), _targetPosition, dt * _moveSpeed));
    // The target counts as reached within the local threshold, and the last stretch is still
    // covered in later frames. Once the flag is set the event stays silent until SetTargetPosition
    // clears it.
    if (!_isTargetPositionReached && IsTargetPositionReachedFromLocalPosition(_targetPosition)) {
        if (OnTargetPositionReached) OnTargetPositionReached();
        _isTargetPositionReached = true;
        StopActiveMovementLoopAnimation();
    }
}

void Character::UpdateRotation(float dt) {
    if (!_isRotationEnabled) return;
    engine::Transform* t = GetTransform();
    // A followed transform is read anew each frame, so a moving target keeps being tracked, even
    // after the reached event.
    if (engine::Transform* target = _targetTransform.Get()) {
        const engine::Vector3 direction = Flat(target->Position() - t->Position());
        // Straight above or below the character there is no horizontal direction to look along, so
        // the previous rotation target is kept.
        if (direction.Magnitude() > 0) _targetRotation = engine::Quaternion::LookRotation(direction);
    }
    // Covers a share of the remaining turn, not a fixed angle: a 0.02 s frame gives a factor of
    // 0.14. The turn slows as it nears the target, which is why the check below accepts a small
    // remaining angle.
    t->SetLocalRotation(engine::Quaternion::Lerp(t->LocalRotation(), _targetRotation, dt * ROTATE_SPEED));
    if (!_isTargetRotationReached && engine::Quaternion::Angle(t->LocalRotation(), _targetRotation) <= 0.1f) {
        if (OnTargetRotationReached) OnTargetRotationReached();
        _isTargetRotationReached = true;
    }
}

void Character::SetFlagPosition(bool state) {
    _isMovementEnabled = state;
    // Starting the walk animation also sets _moveSpeed, so the flag and the animation go together.
    if (state)
        PlayMovementAnimation(MovementAnimation::Walk);
    else
        StopActiveMovementLoopAnimation();
}

void Character::SetTargetPosition(const engine::Vector3& localPos) {
    _targetPosition = localPos;
    _isTargetPositionReached = false;
}

void Character::SetTargetRotation(const engine::Quaternion& localRot) {
    _targetRotation = localRot;
    _isTargetRotationReached = false;
    // A transform left in place would overwrite this rotation on the next UpdateRotation.
    _targetTransform = nullptr;
}

// The rotation itself is worked out in UpdateRotation. Null ends the following, and the character
// finishes turning to the last rotation computed.
void Character::SetTargetRotation(engine::Transform* target) {
    _targetTransform = target;
    _isTargetRotationReached = false;
}

// Measures in the parent's space with height included, unlike the world check below, which ignores
// height and allows a wider distance.
bool Character::IsTargetPositionReachedFromLocalPosition(const engine::Vector3& target) const {
    return engine::Vector3::Distance(GetTransform()->LocalPosition(), target) <= TARGET_THRESHOLD_LOCAL;
}

bool Character::IsTargetPositionReachedFromWorldPosition(const engine::Vector3& target) const {
    return engine::Vector3::Distance(Flat(GetTransform()->Position()), Flat(target)) <= TARGET_THRESHOLD_WORLD;
}

// --- scripted moves -----------------------------------------------------------------------------

void Character::MoveTo(const engine::Vector3& worldPos, engine::Handler<void()> callBack) {
    StartRoutine(MoveToCR(worldPos, {}, std::move(callBack)));
}

// No world position is passed, so MoveToCR takes the local point as it is: 1.4 along the parent's
// z axis.
void Character::MoveToCenter(engine::Handler<void()> callBack) {
    StartRoutine(MoveToCR(std::nullopt, engine::Vector3(0, 0, 1.4f), std::move(callBack)));
}

// Walks and turns to the heading at the same time, then faces the camera and calls back. Both
// waits depend on EachFrame raising the flags, so SetActive(false) halfway holds the routine until
// the character is active again.
engine::Routine Character::MoveToCR(std::optional<engine::Vector3> worldPos, engine::Vector3 localPos,
                                    engine::Handler<void()> callBack) {
    _isActive = true;
    _isMovementEnabled = true;
    PlayMovementAnimation(MovementAnimation::Walk);
    _isRotationEnabled = true;
    engine::Transform* t = GetTransform();
    engine::Transform* parent = t->Parent();
    // Movement works on the local position, so a world target is converted into the parent's
    // space; without a parent the two are the same.
    const engine::Vector3 target =
        worldPos ? (parent ? parent->InverseTransformPoint(*worldPos) : *worldPos) : localPos;
    SetTargetPosition(target);
    const engine::Vector3 worldTarget = parent ? parent->TransformPoint(target) : target;
    const engine::Vector3 heading = Flat(worldTarget - t->Position());
    if (heading.Magnitude() > 0) SetTargetRotation(engine::Quaternion::LookRotation(heading));
    co_await engine::WaitUntil([this] { return _isTargetPositionReached; });
    // Clears the rotation flag that the turn to the heading may have raised, so the next wait is
    // for the turn to the camera.
    LookAtPlayer();
    co_await engine::WaitUntil([this] { return _isTargetRotationReached; });
    if (callBack) callBack();
}

// --- speech ---------------------------------------------------------------------------------------

void Character::SpeakToPlayer(const std::string& message, float duration, FaceAnimation faceAnimation,
                              ActionAnimation actionAnimation, engine::Handler<void()> callBack) {
    if (message.empty()) {
        engine::Debug::LogWarning("SpeakToPlayer cancelled: null message");
        return;
    }
    // Ends a speech in progress; that speech's callback is not run.
    StopSpeakToPlayer();
    _isActive = true;
    _isRotationEnabled = true;
    // Must come before the routine starts: it clears the rotation flag that SpeakCR waits on, so
    // the bubble appears after the turn.
    LookAtPlayer();
    PlayFaceAnimation(faceAnimation);
    _crSpeakToPlayer = StartRoutine(SpeakCR(message, duration, actionAnimation, std::move(callBack)));
}

// The message is taken by value because the routine outlives the caller's string. `duration`
// counts from the end of the turn, not from the call.
engine::Routine Character::SpeakCR(std::string message, float duration, ActionAnimation action,
                                   engine::Handler<void()> cb) {
    co_await engine::WaitUntil([this] { return _isTargetRotationReached; });
    ShowMessageBubble(message);
    PlayActionAnimation(action);
    co_await engine::WaitForSeconds{duration};
    HideMessageBubble();
    // Cleared before the callback, so a callback that starts the next line does not stop the
    // routine it runs in.
    _crSpeakToPlayer = {};
    if (cb) cb();
}

engine::Routine Character::SpeakToPlayerCR(std::string line, float maxDelay) {
    SpeakToPlayer(line, maxDelay, FaceAnimation::None, ActionAnimation::None);
    // This wait begins together with the turn, whereas SpeakCR starts counting after it, so
    // turning uses up part of `maxDelay`. An empty line shows no bubble but is waited for all the
    // same.
    core::WaitForSecondsOrDoubleInput wait(maxDelay, 0.15f, engine::KeyCode::Mouse0);
    co_await wait;
    StopSpeakToPlayer();
}

void Character::StopSpeakToPlayer() {
    // With no speech running the bubble is left alone, so one shown directly through
    // ShowMessageBubble stays up.
    if (!_crSpeakToPlayer) return;
    StopRoutine(_crSpeakToPlayer);
    _crSpeakToPlayer = {};
    HideMessageBubble();
}

// Aims at where the camera is now and does not follow it afterwards; any followed transform is
// dropped.
void Character::LookAtPlayer() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 direction = Flat(camera->GetTransform()->Position() - GetTransform()->Position());
    if (direction.Magnitude() > 0) _targetRotation = engine::Quaternion::LookRotation(direction);
    _targetTransform = nullptr;
    _isTargetRotationReached = false;
}

void Character::ShowMessageBubble(const std::string& message) {
    engine::SceneObject* bubble = _bubbleMessage.Get();
    if (!bubble) return;
    bubble->SetActive(true);
    // The offset is added in world axes and does not turn with the parent. Without a parent the
    // bubble stays where it is.
    if (engine::Transform* parent = _bubbleMessageParent.Get())
        bubble->GetTransform()->SetPosition(parent->Position() + _bubbleMessageOffset);
    bubble->GetTransform()->SetLocalScale(
        engine::Vector3(BUBBLE_MESSAGE_SCALE, BUBBLE_MESSAGE_SCALE, BUBBLE_MESSAGE_SCALE));
    if (auto* text = bubble->GetComponentInChildren<engine::Text>(true)) text->SetText(message);
}

void Character::HideMessageBubble() {
    if (engine::SceneObject* bubble = _bubbleMessage.Get()) bubble->SetActive(false);
}

// --- animations ---------------------------------------------------------------------------------

void Character::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

bool Character::GetAnimatorBool(const char* name) const {
    engine::Animator* animator = _animator.Get();
    return animator && animator->GetBool(name);
}

// Asking for the running animation again changes nothing, so the walk is not restarted; None stops
// the walk.
void Character::PlayMovementAnimation(MovementAnimation animation) {
    if (animation == _lastMovementAnimation) return;
    StopActiveMovementLoopAnimation();
    if (animation == MovementAnimation::Walk) PlayWalkAnimation();
    _lastMovementAnimation = animation;
}

void Character::PlayMovementAnimation(std::string_view name) {
    if (auto v = Parse<MovementAnimation>(name, {{"None", MovementAnimation::None}, {"Walk", MovementAnimation::Walk}}))
        PlayMovementAnimation(*v);
}

void Character::StopActiveMovementLoopAnimation() {
    if (_lastMovementAnimation == MovementAnimation::Walk) StopWalkAnimation();
    _lastMovementAnimation = MovementAnimation::None;
}

// Without an animator the parameter reads false, so the speed is still set and the character can
// move without animation.
void Character::PlayWalkAnimation() {
    if (GetAnimatorBool("Walk")) return;
    _moveSpeed = WALK_SPEED;
    SetAnimatorBool("Walk", true);
}

// Leaves _moveSpeed alone, which lets UpdatePosition close the last stretch after the walk
// animation has ended.
void Character::StopWalkAnimation() {
    if (GetAnimatorBool("Walk")) SetAnimatorBool("Walk", false);
}

void Character::PlayActionAnimation(ActionAnimation animation) {
    if (animation == ActionAnimation::None || animation == _lastActionAnimation) return;
    if (animation == ActionAnimation::Wave) PlayWaveAnimation();
    _lastActionAnimation = animation;
}

void Character::PlayActionAnimation(std::string_view name) {
    if (auto v = Parse<ActionAnimation>(name, {{"None", ActionAnimation::None}, {"Wave", ActionAnimation::Wave}}))
        PlayActionAnimation(*v);
}

void Character::PlayWaveAnimation() {
    SetAnimatorBool("Walk", false);
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Wave");
}

// Switches the previous face off first so that two do not overlap, then restarts the reset timer.
// None is ignored and does not clear the current face.
void Character::PlayFaceAnimation(FaceAnimation animation) {
    if (animation == FaceAnimation::None) return;
    StopFaceAnimation(_lastFaceAnimation);
    const char* name = FaceName(animation);
    if (!GetAnimatorBool(name)) SetAnimatorBool(name, true);
    _lastFaceAnimation = animation;
    ResetFaceAnimationDelayed(animation);
}

void Character::PlayFaceAnimation(std::string_view name) {
    for (size_t i = 0; i < kFaceNames.size(); ++i)
        if (name == kFaceNames[i]) PlayFaceAnimation(static_cast<FaceAnimation>(i));
}

void Character::StopFaceAnimation(FaceAnimation animation) {
    if (animation == FaceAnimation::None) return;
    const char* name = FaceName(animation);
    if (GetAnimatorBool(name)) SetAnimatorBool(name, false);
    _lastFaceAnimation = FaceAnimation::None;
}

// Replacing the timer gives a new face its full time: with Happy at 0 s and Sad at 3 s, the reset
// comes at 8 s, not at 5 s from the timer started for Happy.
void Character::ResetFaceAnimationDelayed(FaceAnimation animation) {
    StopRoutineHandle(_crResetFaceAnimationDelayed);
    _crResetFaceAnimationDelayed = StartRoutine(ResetFaceCR(animation));
}

engine::Routine Character::ResetFaceCR(FaceAnimation animation) {
    co_await engine::WaitForSeconds{RESET_FACE_ANIMATION_DELAY};
    _crResetFaceAnimationDelayed = {};
    StopFaceAnimation(animation);
}

void Character::StopRoutineHandle(engine::RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle = {};
}

// Both overloads share one handle, so a new wait replaces the old one, whose callback is then not
// run.
void Character::OnAnimationFinished(std::string animName, bool checkAnimStart, engine::Handler<void()> onFinished) {
    StopOnAnimationFinished();
    _crOnAnimationFinished =
        StartRoutine(AnimationWaitCR(std::move(animName), std::nullopt, checkAnimStart, std::move(onFinished)));
}

void Character::OnAnimationFinished(std::string animName, float progress, bool checkAnimStart,
                                    engine::Handler<void()> onFinished) {
    StopOnAnimationFinished();
    _crOnAnimationFinished =
        StartRoutine(AnimationWaitCR(std::move(animName), progress, checkAnimStart, std::move(onFinished)));
}

void Character::StopOnAnimationFinished() {
    StopRoutineHandle(_crOnAnimationFinished);
}

engine::Routine Character::AnimationWaitCR(std::string animName, std::optional<float> progress, bool checkAnimStart,
                                           engine::Handler<void()> onFinished) {
    // Without this step an animation that has not begun yet looks finished, and the plain wait
    // below would end at once. The lambdas may refer to the parameters because those live in the
    // routine's frame while it is suspended.
    if (checkAnimStart) co_await engine::WaitWhile([this, &animName] { return !IsAnimationPlaying(animName); });
    if (progress)
        co_await engine::WaitWhile([this, &animName, &progress] { return GetAnimationProgress(animName) < *progress; });
    else
        co_await engine::WaitWhile([this, &animName] { return IsAnimationPlaying(animName); });
    _crOnAnimationFinished = {};
    if (onFinished) onFinished();
}

bool Character::IsAnimationPlaying(std::string_view animName) const {
    engine::Animator* animator = _animator.Get();
    if (!animator) return false;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Tests the time left on layer 0: with a length of 2, a normalized time of 0.75 leaves 0.5 and
    // still plays, while 1.25 gives -0.5 and counts as finished, even if the state is still
    // current.
    return info.IsName(animName) && info.length - info.length * info.normalizedTime >= 0;
}

float Character::GetCurrentAnimationLength(int layer) const {
    engine::Animator* animator = _animator.Get();
    return animator ? animator->GetCurrentAnimatorStateInfo(layer).length : 0;
}

float Character::GetCurrentAnimationTime(int layer) const {
    engine::Animator* animator = _animator.Get();
    if (!animator) return 0;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    return info.length * info.normalizedTime;
}

// A fraction of the length, not capped at 1: 1 s into a 2 s animation is 0.5. Any other state, or
// one without length, reads as 0, so a wait on progress also holds until the named state begins.
float Character::GetAnimationProgress(std::string_view animName) const {
    engine::Animator* animator = _animator.Get();
    if (!animator) return 0;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName(animName) || info.length <= 0) return 0;
    return GetCurrentAnimationTime(0) / info.length;
}

}  // namespace avatar
