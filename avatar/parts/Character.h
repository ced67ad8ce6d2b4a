/*
 * Declares a character that is steered through stored targets: callers set a goal, EachFrame works
 * toward it, and the reached flags and delegates tell when it is met. Position and rotation are
 * switched on separately, and SetActive gates both. The scripted moves and speech turn on the
 * switches they need, while callers who set targets directly must do so themselves.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"

namespace avatar {

// What makes an avatar rig behave in a game: it walks and turns toward targets in its parent's
// space, faces the camera, plays walk, wave and face animations through the rig's animator, shows
// a speech bubble, and reports reached targets and finished animations.
class Character : public core::ComponentSetup {
public:
    // None differs by kind: it stops a walk, but is ignored when passed as an action or a face.
    enum class MovementAnimation { None = 0, Walk = 1 };
    enum class ActionAnimation { None = 0, Wave = 1 };
    // The values index a name table in the source file, so a new face needs its name at the same
    // position there.
    enum class FaceAnimation { None = 0, Angry, Confused, Determined, Disgust, Fear, Happy, Sad, Surprised };

    // Units per second in the parent's space.
    static constexpr float WALK_SPEED = 0.5f;
    // Multiplied by the frame time to give the share of the remaining turn made in that frame.
    static constexpr float ROTATE_SPEED = 7;
    // Decides when the reached event fires; the world threshold serves callers of the world check
    // and has no part in the event.
    static constexpr float TARGET_THRESHOLD_LOCAL = 0.1f;
    static constexpr float TARGET_THRESHOLD_WORLD = 1.0f;
    static constexpr float BUBBLE_MESSAGE_SCALE = 0.0015f;
    static constexpr float BUBBLE_MESSAGE_OFFSET_Y = 0.45f;
    static constexpr float BUBBLE_MESSAGE_OFFSET_Z = -0.3f;
    // Seconds a face stays on before it is switched off.
    static constexpr float RESET_FACE_ANIMATION_DELAY = 5;

    // Both delegates are raised from EachFrame, so they stay silent while the character is
    // inactive.
    engine::Delegate<void()> OnTargetPositionReached;
    engine::Delegate<void()> OnTargetRotationReached;

    // Set by the rig's builder.
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }
    void SetBubble(engine::SceneObject* bubble, engine::Transform* parent);

    void Setup() override;
    // Stops every routine of the rig and leaves it standing where it is.
    void Cleanup() override;
    // Ends walking and speech and holds the current pose as the target; a scripted move in
    // progress is not stopped.
    void ClearTarget();
    void EachFrame() override;

    // While false, EachFrame does nothing, and a move or speech waiting for a reached flag waits
    // on.
    void SetActive(bool state) { _isActive = state; }
    void SetFlagPosition(bool state);
    // Unlike SetFlagPosition, this touches no animation.
    void SetFlagRotation(bool state) { _isRotationEnabled = state; }
    // In the parent's space. Setting it does not start a walk: the character must also be active,
    // with movement enabled and a speed set.
    void SetTargetPosition(const engine::Vector3& localPos);
    void SetTargetRotation(const engine::Quaternion& localRot);
    void SetTargetRotation(engine::Transform* target);
    bool IsTargetPositionReachedFromLocalPosition(const engine::Vector3& target) const;
    bool IsTargetPositionReachedFromWorldPosition(const engine::Vector3& target) const;
    bool IsTargetPositionReached() const { return _isTargetPositionReached; }
    bool IsTargetRotationReached() const { return _isTargetRotationReached; }
    const engine::Vector3& TargetPosition() const { return _targetPosition; }
    // The speed last set by a walk, not the current motion: it stays above 0 after the character
    // has stopped.
    float MoveSpeed() const { return _moveSpeed; }

    // Walks to the world position, then turns to the camera; each a routine nothing else tracks.
    void MoveTo(const engine::Vector3& worldPos, engine::Handler<void()> callBack = {});
    // The point is fixed in the parent's space, so it moves along with the parent.
    void MoveToCenter(engine::Handler<void()> callBack = {});

    // An empty message is refused with a warning (no callback).
    void SpeakToPlayer(const std::string& message, float duration, FaceAnimation faceAnimation,
                       ActionAnimation actionAnimation, engine::Handler<void()> callBack = {});
    // For use inside another routine: it finishes when the line is over and has been taken down.
    engine::Routine SpeakToPlayerCR(std::string line, float maxDelay);
    void StopSpeakToPlayer();
    // Without a main camera there is nothing to face: nothing changes.
    void LookAtPlayer();
    void ShowMessageBubble(const std::string& message);
    void HideMessageBubble();

    void PlayMovementAnimation(MovementAnimation animation);
    void PlayMovementAnimation(std::string_view name);
    void StopActiveMovementLoopAnimation();
    void PlayWalkAnimation();
    void StopWalkAnimation();
    void PlayActionAnimation(ActionAnimation animation);
    void PlayActionAnimation(std::string_view name);
    void PlayWaveAnimation();
    void PlayFaceAnimation(FaceAnimation animation);
    void PlayFaceAnimation(std::string_view name);
    void StopFaceAnimation(FaceAnimation animation);
    void ResetFaceAnimationDelayed(FaceAnimation animation);
    FaceAnimation LastFaceAnimation() const { return _lastFaceAnimation; }

    void OnAnimationFinished(std::string animName, bool checkAnimStart, engine::Handler<void()> onFinished);
    void OnAnimationFinished(std::string animName, float progress, bool checkAnimStart,
                             engine::Handler<void()> onFinished);
    // Drops the pending wait without running its callback.
    void StopOnAnimationFinished();
    bool IsAnimationPlaying(std::string_view animName) const;
    // Seconds, or 0 without an animator, as with the time below.
    float GetCurrentAnimationLength(int layer) const;
    float GetCurrentAnimationTime(int layer) const;
    float GetAnimationProgress(std::string_view animName) const;

    static const char* FaceName(FaceAnimation face);

protected:
    engine::Transform* RigRoot() const;

private:
    engine::Routine MoveToCR(std::optional<engine::Vector3> worldPos, engine::Vector3 localPos,
                             engine::Handler<void()> callBack);
    engine::Routine SpeakCR(std::string message, float duration, ActionAnimation action, engine::Handler<void()> cb);
    engine::Routine ResetFaceCR(FaceAnimation animation);
    engine::Routine AnimationWaitCR(std::string animName, std::optional<float> progress, bool checkAnimStart,
                                    engine::Handler<void()> onFinished);
    void UpdatePosition(float dt);
    void UpdateRotation(float dt);
    void SetAnimatorBool(const char* name, bool value);
    bool GetAnimatorBool(const char* name) const;
    void StopRoutineHandle(engine::RoutineHandle& handle);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _bubbleMessage;
    engine::Ref<engine::Transform> _bubbleMessageParent;
    // Zero until Setup fills it in, so a bubble shown earlier sits right at its parent's position.
    engine::Vector3 _bubbleMessageOffset;
    bool _isActive = false;
    bool _isMovementEnabled = false;
    bool _isRotationEnabled = false;
    engine::Vector3 _targetPosition;
    // Recomputed each frame while _targetTransform is alive, so a value written here lasts only
    // without one.
    engine::Quaternion _targetRotation;
    engine::Ref<engine::Transform> _targetTransform;
    // Cleared by a new target and raised by EachFrame; the scripted routines wait on this flag and
    // the next.
    bool _isTargetPositionReached = false;
    bool _isTargetRotationReached = false;
    float _moveSpeed = 0;
    // Empty when no speech is running; StopSpeakToPlayer relies on that to decide whether there is
    // anything to end.
    engine::RoutineHandle _crSpeakToPlayer;
    engine::RoutineHandle _crOnAnimationFinished;
    engine::RoutineHandle _crResetFaceAnimationDelayed;
    // What was last requested, kept apart from the animator's own parameters.
    MovementAnimation _lastMovementAnimation = MovementAnimation::None;
    ActionAnimation _lastActionAnimation = ActionAnimation::None;
    FaceAnimation _lastFaceAnimation = FaceAnimation::None;
};

}  // namespace avatar
