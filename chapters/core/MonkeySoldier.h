/*
 * Declares a walking ally that is steered from outside through IMonkeySoldier: callers give it a
 * point or a transform as its target, start and stop it, have it spawn a rock and ask for
 * animations by name. The walk's state lies in the private target, speed and flag fields. Two
 * references track the rock, so that one let go can be taken up again. A fight needs its shield
 * assigned through AssignShield, and others can hook into it through the delegate that
 * OnKillInteractableStart hands out.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "chapters/core/IMonkeySoldier.h"
#include "chapters/core/abilities/IShieldSpendableAbility.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "location/core/Character.h"
#include "location/core/InteractableDetector.h"

namespace chapters {

// The heroine's ally of the Bridge chapter: walks its waypoints, carries a rock, and dies of a
// demon's blow unless the player's shield blocks it.
class MonkeySoldier : public location::Friend, public IMonkeySoldier {
public:
    // A scoped enum does not convert to or from a string, so the enum and string overloads of
    // PlayMovementAnimation cannot be mistaken for one another.
    enum class MovementAnimation { Idle = 0, Walk = 1, Run = 2 };
    enum class ActionAnimation { LiftRock = 0, ThrowRockLeft = 1, ThrowRockRight = 2, Die = 3 };

    static constexpr float COLLISION_DISTANCE = 0.2f;
    static constexpr float DEFAULT_MOVE_SPEED = 1;
    static constexpr float ROT_SPEED = 1;
    static constexpr float ROCK_BREAK_FORCE = 175;
    static constexpr float ROCK_BREAK_RADIUS = 2;

    MonkeySoldier() = default;
    // Defined where the referenced types are complete (clones copy the references).
    MonkeySoldier(const MonkeySoldier& other);
    // Virtual through the base, so deleting a soldier by a base pointer also releases its queue,
    // strings and shared clips.
    ~MonkeySoldier() override;

    // Set on the template.
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> rockRoot;
    std::vector<std::string> rockTemplates;
    // Shared pointers: copying one of these adds an owner to the same clip and does not duplicate
    // the audio.
    std::shared_ptr<engine::AudioClip> clip_die;
    std::shared_ptr<engine::AudioClip> clip_throwRock;
    std::shared_ptr<engine::AudioClip> clip_dropRock;
    std::shared_ptr<engine::AudioClip> clip_breakRock;
    std::shared_ptr<engine::AudioClip> clip_explosion;
    std::shared_ptr<engine::Sprite> spriteOffscreenIndicator;

    bool IsMoving() const { return isMoving; }
    MovementAnimation CurrentMovementAnimation() const { return currentMovementAnimation; }

    // Returns the soldier's own delegate by reference, so handlers are added to it directly; the
    // reference must not be kept longer than the soldier lives.
    KillStart& OnKillInteractableStart() override { return _onKillInteractableStart; }
    bool IsDroppingRock() const override { return _isDroppingRock; }
    // Only records the state: no animation, sound or rock changes here, so the caller must trigger
    // those itself.
    void SetIsDroppingRock(bool value) override { _isDroppingRock = value; }
    void Clear() override;
    void SetPosition(engine::Vector3 position) override;
    void SetLookAt(engine::Vector3 position) override;
    void SetSpeed(float speed, engine::Ease easeType) override;
    void SetTarget(engine::Vector3 position, bool move, engine::Vector3 offset) override;
    void SetTarget(engine::Transform* target, bool move, engine::Vector3 offset,
                   Finished onNonFinalTargetReached) override;
    // StartMove and StopMove have no logic of their own: a change to Resume or Pause, or an
    // override of them in a subclass, changes these as well.
    void StartMove() override { Resume(); }
    void StopMove() override { Pause(); }
    void SpawnRandomRock() override;
    void PlayMovementAnimation(const std::string& name) override;
    void StopMovementAnimation(const std::string& name, bool updateCurrentMovementAnimation) override;
    void PlayActionAnimation(const std::string& name) override;
    // A subclass that overrides just one overload of these names hides the others for calls made
    // through the subclass type, unless it adds a using-declaration.
    virtual void PlayMovementAnimation(MovementAnimation movement);
    virtual void StopMovementAnimation(MovementAnimation movement, bool updateCurrentMovementAnimation);
    virtual void PlayActionAnimation(ActionAnimation action);
    std::shared_ptr<engine::Sprite> GetSpriteIndicator() const override { return spriteOffscreenIndicator; }
    engine::SceneObject* GetRock() const override { return _rock.Get(); }
    void ClearRock() override;
    // Overwrites whatever _rock refers to, so GetRock returns the remembered rock from here on;
    // nothing is spawned.
    void ReassignClearedRock() override { _rock = _lastRock; }
    bool GetIsDying() const override { return isDying; }
    bool HasEnteredInteractableDetector() const override { return hasEnteredInteractableDetector; }
    // A plain flag kept for the outside code that sets it; storing it has no other effect here.
    void SetHasEnteredInteractableDetector(bool state) override { hasEnteredInteractableDetector = state; }
    void AssignShield(IShieldSpendableAbility* shield) override { _shieldSpendable = shield; }

    void KillInteractable(IInteractable* other) override;
    void Pause() override;
    void Resume() override;
    void DestroyRock();

protected:
    void WhenCreatedCharacter() override;
    void EachFrame() override;

private:
    void FollowStep(float dt);
    void PositionStep(float dt);
    void MoveToNextTarget();
    void NonFinalTargetReached();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
    void BurstRock();
    void FinishDying(location::Interactable* killer);
    static const char* ParameterOf(MovementAnimation movement);

    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 targetPosition;
    engine::Vector3 offsetPosition;
    // A deque, so targets can be taken from the front and added at the back without shifting the
    // rest.
    std::deque<location::TargetTransform> targetTransforms;
    location::TargetTransform lastTargetTransform;
    engine::Ease easeType = engine::Ease::Linear;
    float moveSpeed = DEFAULT_MOVE_SPEED;
    bool isMoving = false;
    bool isFollowTransform = false;
    float distanceToNextTransform = 0;
    engine::Vector3 currentPosition;
    engine::Ref<engine::SceneObject> _rock;
    engine::Ref<engine::SceneObject> _lastRock;
    bool hasEnteredInteractableDetector = false;
    engine::Ref<IShieldSpendableAbility> _shieldSpendable;
    bool isDying = false;
    bool _isDroppingRock = false;
    KillStart _onKillInteractableStart;
    MovementAnimation currentMovementAnimation = MovementAnimation::Idle;
};

}  // namespace chapters
