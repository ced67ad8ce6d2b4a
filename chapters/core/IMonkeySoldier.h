/*
 * Describes a soldier as something steered from outside: it is placed, given a speed and targets,
 * started and stopped, and handed rocks and a shield. Targets come in two forms, a fixed point or
 * a transform that may move, and animations are chosen by name. The state flags can be read, and
 * some also set, by the driver.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "location/core/IInteractable.h"

namespace engine {
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

namespace chapters {

class IShieldSpendableAbility;

// A monkey soldier as the Bridge chapter drives it.
class IMonkeySoldier {
public:
    using KillStart = engine::Delegate<void(location::IInteractable*)>;

    virtual ~IMonkeySoldier() = default;

    // Raised when the soldier starts to die; assign or add through the reference.
    virtual KillStart& OnKillInteractableStart() = 0;
    virtual bool IsDroppingRock() const = 0;
    virtual void SetIsDroppingRock(bool value) = 0;
    virtual void Clear() = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void SetLookAt(engine::Vector3 position) = 0;
    virtual void SetSpeed(float speed, engine::Ease easeType) = 0;
    // A fixed goal: `offset` is added to `position`, and `move` false sets the goal without
    // starting a standing soldier.
    virtual void SetTarget(engine::Vector3 position, bool move, engine::Vector3 offset) = 0;
    // A goal that is followed as it moves. As the callback's name says, it belongs to a stop on
    // the way, not to the last target.
    virtual void SetTarget(engine::Transform* target, bool move, engine::Vector3 offset,
                           location::IInteractable::Finished onNonFinalTargetReached) = 0;
    virtual void StartMove() = 0;
    virtual void StopMove() = 0;
    virtual void SpawnRandomRock() = 0;
    virtual void PlayMovementAnimation(const std::string& name) = 0;
    virtual void StopMovementAnimation(const std::string& name, bool updateCurrentMovementAnimation) = 0;
    virtual void PlayActionAnimation(const std::string& name) = 0;
    virtual std::shared_ptr<engine::Sprite> GetSpriteIndicator() const = 0;
    virtual engine::SceneObject* GetRock() const = 0;
    virtual void ClearRock() = 0;
    virtual void ReassignClearedRock() = 0;
    virtual bool GetIsDying() const = 0;
    virtual bool HasEnteredInteractableDetector() const = 0;
    virtual void SetHasEnteredInteractableDetector(bool state) = 0;
    virtual void AssignShield(IShieldSpendableAbility* shield) = 0;
};

}  // namespace chapters
