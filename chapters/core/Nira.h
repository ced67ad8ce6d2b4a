/*
 * Holds the heroine's state and the calls that drive her, with the bow shot written out in full as
 * a coroutine template. A shot needs SetupBowArrow first: it stores the bow that BowRoutine looks
 * up again near the end. ExecuteBowArrow then starts the routine, which turns her through
 * TurnForBowShot, moves the arrow prop with the ArrowPose helpers and finally loads and draws the
 * bow. The bow's class is only named here, so it is stored as a plain component and cast back by
 * Bow.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chapters/core/BubbleMessageFactory.h"
#include "chapters/core/NiraAnimations.h"
#include "chapters/core/NiraFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "host/log/DeveloperLog.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "location/core/Character.h"
#include "location/core/IInteractable.h"
#include "location/core/SpendableAbility.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine
namespace location {
class InteractableDetector;
class PopupMessageFactory;
}  // namespace location

namespace chapters {

class BowFXController;

// The heroine. She decides nothing herself: the chapters (or her movement drivers) give her a
// point to walk to and a rotation or transform to turn to, and each frame she moves and turns
// towards them while active and reports her arrival. She speaks in a bubble, throws her fireball
// or strikes with her shield at the right moment of her attack animation, shoots her bow, and
// reacts to demons' hits.
class Nira : public location::Friend {
public:
    using Callback = std::function<void()>;

    static constexpr float WALK_SPEED = 0.5f;
    static constexpr float RUN_SPEED = 2.0f;
    static constexpr float ROTATE_SPEED = 7.0f;
    static constexpr float TARGET_THRESHOLD_LOCAL = 0.1f;
    static constexpr float TARGET_THRESHOLD_WORLD = 1.0f;
    static constexpr float BUBBLE_MESSAGE_SCALE = 0.0015f;
    static constexpr float BUBBLE_MESSAGE_OFFSET_Y = 0.45f;
    static constexpr float BUBBLE_MESSAGE_OFFSET_Z = -0.3f;
    static constexpr float RESET_FACE_ANIMATION_DELAY = 5.0f;
    static constexpr float MIN_DISTANCE_FOOTSTEP = 0.4f;
    static constexpr const char* HEAD_JOINT_PATH = "Nira_Head_TopSHJnt";

    // Set on the template.
    engine::Ref<engine::SceneObject> handFireballParticle;
    engine::Ref<engine::Transform> offscreenArrowTracker;
    std::shared_ptr<engine::Sprite> spriteOffscreenIndicator;
    engine::Ref<location::InteractableDetector> interactableDetector;
    std::vector<std::shared_ptr<engine::AudioClip>> _sfxNiraSpeak;
    std::vector<std::shared_ptr<engine::AudioClip>> _sfxDamage;
    engine::Ref<engine::Transform> LeftWrist;
    engine::Ref<location::PopupMessageFactory> damageUITextFactory;
    engine::Ref<BubbleMessageFactory> bubbleMessageFactory;

    // Assigned by the chapters: one handler each, replaced or cleared by assignment.
    engine::Delegate<void()> OnTargetPositionReached;
    engine::Delegate<void()> OnTargetRotationReached;
    engine::Delegate<void(engine::Transform* nira, engine::Transform* target)> OnExecuteFireball;
    engine::Delegate<void()> OnExecuteShield;

    // Set-up and targets.
    void WhenCreated() override;
    // Stores the flag and does nothing else: a target already set or a routine already running
    // stays as it was.
    void SetActive(bool state) { _isActive = state; }
    bool IsActive() const { return _isActive; }
    void SetFlagPosition(bool state, bool run);
    void SetFlagRotation(bool state) { _flagRotation = state; }
    void SetTargetLocalPosition(const engine::Vector3& localPosition);
    void SetTargetWorldRotation(const engine::Quaternion& rotation);
    void SetTargetRotation(engine::Transform* target);
    void ClearTarget();
    bool IsTargetPositionReachedFromLocalPosition(const engine::Vector3& localPoint) const;
    bool IsTargetPositionReachedFromWorldPosition(const engine::Vector3& worldPoint) const;
    // Setting a kind that is already in the table overwrites its points.
    void SetDamageTable(const std::string& kind, int points) { _damageTable[kind] = points; }
    location::InteractableDetector* InteractableDetector() const;
    // Member templates: the bow's class is only named here, and these compile where it is
    // complete (the Training chapter's heroine set-up).
    template <class B = BowFXController>
    B* Bow() const {
        // The cast is not checked at run time, so B must be the class the bow was stored with.
        // With no bow stored the result is null, which callers have to test.
        return static_cast<B*>(_bow.Get());
    }
    template <class B>
    void SetBow(B* bow) {
        // Replaces the bow stored before; null leaves her without one. The conversion to a
        // component needs B to be a complete type derived from it.
        _bow = bow;
    }
    void Cleanup();

    // Walks and speech.
    void MoveTo(const engine::Vector3& worldPosition, Callback callback);
    void MoveToCenter(Callback callback);
    void SpeakToPlayer(const std::string& message, float duration, FaceAnimation face, ActionAnimation action,
                       Callback callback);
    // Unlike SpeakToPlayer, which takes a callback, this hands the routine itself to the caller.
    // The line is taken by value so that the coroutine keeps its own copy across waits.
    engine::Routine SpeakToPlayerCR(std::string line, float maxDelay);
    void StopSpeakToPlayer();
    void LookAtPlayer();
    void ShowMessageBubble(const std::string& text);
    void HideMessageBubble();

    // Animations.
    void PlayMovementAnimation(MovementAnimation animation);
    void StopActiveMovementLoopAnimation();
    void PlayWalkAnimation();
    void StopWalkAnimation();
    void PlayRunAnimation();
    void StopRunAnimation();
    void PlayActionAnimation(ActionAnimation animation);
    void StopActiveActionLoopAnimation();
    void PlayAttackAnimation() { PlayActionAnimation(ActionAnimation::Attack); }
    void PlayTakeDamageAnimation() { PlayActionAnimation(ActionAnimation::TakeDamage); }
    void PlayFallAnimation() { PlayActionAnimation(ActionAnimation::Fall); }
    void PlayJumpAnimation() { PlayActionAnimation(ActionAnimation::Jump); }
    void PlayDefendAnimation() { PlayActionAnimation(ActionAnimation::Defend); }
    void PlayShieldRunAnimation() { PlayActionAnimation(ActionAnimation::ShieldRun); }
    void PlayShieldIdleAnimation() { PlayActionAnimation(ActionAnimation::ShieldIdle); }
    void PlayShieldIdleBoolAnimation() { PlayActionAnimation(ActionAnimation::ShieldIdleBool); }
    void StopShieldIdleBoolAnimation();
    void PlayFaceAnimation(FaceAnimation face);
    void StopFaceAnimation(FaceAnimation face);
    void ResetFaceAnimationDelayed(FaceAnimation face);
    void PlayAngryAnimation() { PlayFaceAnimation(FaceAnimation::Angry); }
    void StopAngryAnimation() { StopFaceAnimation(FaceAnimation::Angry); }
    void PlayConfusedAnimation() { PlayFaceAnimation(FaceAnimation::Confused); }
    void StopConfusedAnimation() { StopFaceAnimation(FaceAnimation::Confused); }
    void PlayDeterminedAnimation() { PlayFaceAnimation(FaceAnimation::Determined); }
    void StopDeterminedAnimation() { StopFaceAnimation(FaceAnimation::Determined); }
    void PlayDisgustAnimation() { PlayFaceAnimation(FaceAnimation::Disgust); }
    void StopDisgustAnimation() { StopFaceAnimation(FaceAnimation::Disgust); }
    void PlayFearAnimation() { PlayFaceAnimation(FaceAnimation::Fear); }
    void StopFearAnimation() { StopFaceAnimation(FaceAnimation::Fear); }
    void PlayHappyAnimation() { PlayFaceAnimation(FaceAnimation::Happy); }
    void StopHappyAnimation() { StopFaceAnimation(FaceAnimation::Happy); }
    void PlaySadAnimation() { PlayFaceAnimation(FaceAnimation::Sad); }
    void StopSadAnimation() { StopFaceAnimation(FaceAnimation::Sad); }
    void PlaySurprisedAnimation() { PlayFaceAnimation(FaceAnimation::Surprised); }
    void StopSurprisedAnimation() { StopFaceAnimation(FaceAnimation::Surprised); }
    MovementAnimation LastMovementAnimation() const { return _lastMovementAnimation; }
    ActionAnimation LastActionAnimation() const { return _lastActionAnimation; }
    FaceAnimation LastFaceAnimation() const { return _lastFaceAnimation; }

    // Attacks and effects.
    void SetupFireball();
    void ExecuteFireball();
    void ExecuteFireballDone();
    void StopExecuteFireball();
    void SetupShield();
    void ExecuteShield();
    void ExeuteShieldDone();
    void StopExecuteShield();
    // Keeps the bow and turns its automatic arrow respawn off.
    template <class B = BowFXController>
    void SetupBowArrow(B* bow) {
        // A null bow is stored as well, and a later shot then stops at its warning without loading
        // or drawing anything.
        SetBow(bow);
        if (bow) bow->RespawnArrow = false;
    }
    template <class B = BowFXController>
    void ExecuteBowArrow(const engine::Vector3& targetPoint, engine::Transform* arrowProp) {
        // The raw pointer becomes a Ref inside the routine, which lets the shot test after a wait
        // whether the arrow prop is still there.
        StartRoutine(BowRoutine<B>(targetPoint, arrowProp));
    }
    void InterruptAttack();
    void ShowHandFireball();
    void HideHandFireball();
    void StartHandParticleFX();
    void StopHandParticleFX();
    bool IsExecutingFireball() const { return _isExecutingFireball; }
    bool IsExecutingShield() const { return _isExecutingShield; }

    // A demon's hit part (or any attacker) landed on her.
    void DamageNira(location::IInteractable* attacker);
    // Stands her up again after a hit.
    void DamageNiraDone();
    void SpawnDamageTextPopup(int points);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void FindHeadJoint();
    // Arguments are taken by value because the coroutine goes on after its caller has returned; a
    // reference could point to a dead variable after the first wait.
    engine::Routine MoveToRoutine(engine::Vector3 localTarget, engine::Vector3 firstDirection, bool cameraRequired,
                                  Callback callback);
    engine::Routine SpeakRoutine(std::string message, float duration, FaceAnimation face, ActionAnimation action,
                                 Callback callback);
    engine::Routine HandParticleRoutine();
    engine::Routine ResetFaceRoutine(FaceAnimation face);
    // Defined below the class, in this header, because each B needs the full body where it is
    // used.
    template <class B>
    engine::Routine BowRoutine(engine::Vector3 targetPoint, engine::Ref<engine::Transform> arrowProp);
    // The bow shot's steps that do not touch the bow.
    void TurnForBowShot(const engine::Vector3& targetPoint, std::shared_ptr<bool> reached);
    // Where the arrow prop was before a shot. It serves twice: as the start of the blends and as
    // the state to put back once the prop is hidden. Position and rotation belong to the prop, the
    // scale to its child.
    struct ArrowPose {
        engine::Vector3 localPosition{};
        engine::Quaternion localRotation = engine::Quaternion::Identity();
        engine::Vector3 childScale{1, 1, 1};
    };
    static ArrowPose RememberArrow(engine::Transform* arrowProp);
    static void RestoreArrow(engine::Transform* arrowProp, const ArrowPose& pose);
    // The result can be null, so each use in the shot tests it before scaling.
    static engine::Transform* ArrowChild(engine::Transform* arrowProp);
    void SetAnimatorBool(const char* name, bool value);
    bool AnimatorBool(const char* name) const;
    void SetAnimatorTrigger(const char* name);
    void ResetAnimatorTrigger(const char* name);
    // The rotation that looks along `direction` over the ground; none when it is zero.
    static bool FlatLookRotation(engine::Vector3 direction, engine::Quaternion& rotation);

    engine::Ref<engine::ParticleSystem> _handParticleFX;
    // Her shield ability, found among her children by its class name.
    engine::Ref<location::SpendableAbility> _shield;
    bool _warnedNoShield = false;
    // One handle for each kind of routine, so only the latest one stored can be reached through
    // it.
    engine::RoutineHandle _crHandParticleFX;
    engine::RoutineHandle _crResetFaceAnimationDelayed;
    engine::RoutineHandle _crSpeakToPlayer;
    engine::Ref<engine::SceneObject> _bubbleMessage;
    engine::Ref<engine::Transform> _bubbleMessageParent;
    engine::Vector3 _bubbleMessageOffset{};
    std::map<std::string, int> _damageTable;

    bool _isAlreadyCreated = false;
    bool _isActive = false;
    bool _isExecutingFireball = false;
    bool _isExecutingShield = false;
    bool _isTargetPositionReached = false;
    bool _isTargetRotationReached = false;
    bool _flagPosition = false;
    bool _flagRotation = false;
    bool _warnedNoDemonDamage = false;
    bool _warnedNoHeadJoint = false;
    bool _warnedNoAnimator = false;
    bool _warnedNoCamera = false;

    engine::Vector3 _targetLocalPosition{};
    engine::Quaternion _targetWorldRotation = engine::Quaternion::Identity();
    engine::Ref<engine::Transform> _targetTransform;
    float _moveSpeed = 0;
    engine::Vector3 _lastPos{};
    // Kept as the base component because the bow's class is incomplete here; SetBow and Bow
    // convert to and from the real type.
    engine::Ref<engine::Component> _bow;

    MovementAnimation _lastMovementAnimation = MovementAnimation::None;
    ActionAnimation _lastActionAnimation = ActionAnimation::None;
    FaceAnimation _lastFaceAnimation = FaceAnimation::None;
};

// Runs one shot from idle pose to idle pose. After the turn, the arrow steps follow one clock
// started at the aim: the prop appears at about 1.67 s, its child is scaled from 1.96 to 2.10 s,
// it slides into place from 2.13 to 2.54 s, and the draw starts at 3.46 s. References are tested
// again after waits, since the prop or the bow can go away in between.
template <class B>
engine::Routine Nira::BowRoutine(engine::Vector3 targetPoint, engine::Ref<engine::Transform> arrowProp) {
    SetAnimatorTrigger("BowIdle");
    // This second in the idle pose comes before the turn and does not count towards the arrow's
    // clock.
    co_await engine::WaitForSeconds{1.0f};
    // Shared with the one-shot handler, which may outlive a stopped shot.
    auto reached = std::make_shared<bool>(false);
    TurnForBowShot(targetPoint, reached);
    while (!*reached) co_await engine::NextFrame{};
    // The turn is over, so the handler is removed; otherwise a later turn would still call this
    // shot's handler. The delegate holds a single handler, so one assigned by a chapter during the
    // turn is dropped too.
    OnTargetRotationReached = nullptr;
    SetAnimatorTrigger("AimBow");
    // Clears the earlier trigger in case no transition has used it yet, so it cannot pull her back
    // to idle while she aims.
    ResetAnimatorTrigger("BowIdle");
    // The rest of the shot depends on the arrow prop. Without one the routine ends with her
    // aiming, and the bow is neither loaded nor drawn.
    if (!arrowProp) co_return;
    // Must be read before the blends below change the prop, or the restore would put back a
    // half-moved arrow.
    const ArrowPose pose = RememberArrow(arrowProp.Get());
    const double t = engine::Engine::Current().GameTime();
    // Subtracts in double and narrows only the small difference. At a game time of 100000 s a
    // float moves in steps of about 0.008 s, which would make the blends jerky. Measuring from one
    // start also keeps late frames from adding up over the steps.
    auto since = [t] { return static_cast<float>(engine::Engine::Current().GameTime() - t); };

    while (since() < 1.6666667f) co_await engine::NextFrame{};
    if (arrowProp) arrowProp->GetSceneObject()->SetActive(true);
    while (since() < 1.9583334f) co_await engine::NextFrame{};
    // The wait above guarantees s is at least 1.9583334, so the blend factor stays from 0 up to
    // just below 1. Halfway, at s = 2.03125, the factor is 0.5 and a remembered scale of 0.2 gives
    // 0.6.
    for (float s = since(); s < 2.1041667f && arrowProp; s = since()) {
        if (engine::Transform* child = ArrowChild(arrowProp.Get()))
            child->SetLocalScale(engine::Vector3::Lerp(pose.childScale, {1, 1, 1}, (s - 1.9583334f) / (2.1041667f - 1.9583334f)));
        co_await engine::NextFrame{};
    }
    // The loop ends either when its time is up or when the prop is gone; only the first case may
    // go on.
    if (!arrowProp) co_return;
    // The last blended frame falls short of full scale, and one long frame can skip the loop
    // altogether, so the end value is set outright.
    if (engine::Transform* child = ArrowChild(arrowProp.Get())) child->SetLocalScale({1, 1, 1});
    while (since() < 2.125f) co_await engine::NextFrame{};
    for (float s = since(); s < 2.5416667f && arrowProp; s = since()) {
        const float e = engine::Mathf::Clamp01((s - 2.125f) / (2.5416667f - 2.125f));
        // Starts and ends slowly: the first half is a rising parabola, the second its mirror
        // image, and both give 0.5 at e = 0.5. For example, e = 0.25 gives 0.125 and e = 0.75
        // gives 0.875.
        const float eased = e < 0.5f ? 2 * e * e : 1 - (-2 * e + 2) * (-2 * e + 2) / 2;
        // Local zero is the parent's origin, so the prop slides from its remembered place onto its
        // parent.
        arrowProp->SetLocalPosition(engine::Vector3::Lerp(pose.localPosition, {0, 0, 0}, eased));
        arrowProp->SetLocalRotation(engine::Quaternion::Lerp(pose.localRotation, engine::Quaternion::Identity(), eased));
        co_await engine::NextFrame{};
    }
    if (!arrowProp) co_return;
    // Lands exactly on the parent, whatever the last frame of the blend reached.
    arrowProp->SetLocalPosition({0, 0, 0});
    arrowProp->SetLocalRotation(engine::Quaternion::Identity());
    SetAnimatorTrigger("ShootBow");
    ResetAnimatorTrigger("AimBow");
    co_await engine::NextFrame{};

    // Looked up only now, and again after the later waits that precede a use, because the stored
    // bow may have changed meanwhile.
    B* bow = Bow<B>();
    if (arrowProp) {
        // Hidden first, so that its jump back to the remembered pose is not seen. This happens
        // with or without a bow, which leaves the prop ready for the next shot.
        arrowProp->GetSceneObject()->SetActive(false);
        RestoreArrow(arrowProp.Get(), pose);
    }
    if (!bow) {
        host::DeveloperLog::LogWarning("Nira: no bow to shoot.");
        co_return;
    }
    // SetupBowArrow turned the automatic respawn off, so each shot has to ask for its arrow.
    bow->LoadArrow();
    while (since() < 3.4583335f) co_await engine::NextFrame{};
    if (!(bow = Bow<B>())) co_return;
    bow->SetDrawBow(true);
    while ((bow = Bow<B>()) && bow->DrawPhase() < 1) co_await engine::NextFrame{};
    // Reached with a bow only once its draw phase is at least 1; if the bow went away during the
    // draw there is nothing to let go.
    if (bow) bow->SetDrawBow(false);
    co_await engine::WaitForSeconds{1.0f};
    // Back to idle a second after the draw ends; the last wait keeps the routine running for one
    // more second.
    SetAnimatorTrigger("BowIdle");
    ResetAnimatorTrigger("ShootBow");
    co_await engine::WaitForSeconds{1.0f};
}

}  // namespace chapters
