#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "location/core/IInteractable.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace chapters {
// The definition record of a monster kind; the chapter game owns it.
class Monster;
}  // namespace chapters

namespace location {

// A monster of a location game (the chapter game's demons): how its manager places, moves,
// animates and targets it. Hits are credited to it through `SpendableAbility::GetMonster`.
class IMonster {
public:
    virtual ~IMonster() = default;

    virtual void Clear() = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void SetLookAt(engine::Vector3 position) = 0;
    virtual void SetSpeed(float speed, engine::Ease easeType) = 0;
    virtual void SetTarget(engine::Vector3 position, bool move, engine::Vector3 offset, float threshold) = 0;
    virtual void SetTarget(engine::Transform* target, bool move, engine::Vector3 offset, float threshold,
                           IInteractable::Finished onNonFinalTargetReached) = 0;
    virtual void StartCircling(engine::Transform* origin, engine::Vector3 offset, float radius) = 0;
    virtual void StopCircling() = 0;
    virtual void StartMove() = 0;
    virtual void StopMove() = 0;
    virtual void PlayMovementAnimation(const std::string& name) = 0;
    virtual void StopMovementAnimation(const std::string& name, bool updateCurrentMovementAnimation) = 0;
    virtual void PlayActionAnimation(const std::string& name) = 0;
    virtual std::shared_ptr<chapters::Monster> GetMonster() const = 0;
    virtual IInteractable* GetTargetInteractable() const = 0;
    virtual std::shared_ptr<engine::Sprite> GetSpriteIndicator() const = 0;
    virtual bool IsCircling() const = 0;
    virtual bool IsNewlySpawned() const = 0;
    virtual bool IsTargetLocked() const = 0;
    // Not const: answering true clears the waypoints.
    virtual bool IsTargetless() = 0;
};

// A part of a monster that weapons meet (a demon's hit part): it names the monster it belongs to.
class IMonsterPart {
public:
    virtual ~IMonsterPart() = default;
    // The owning monster; none once it is gone.
    virtual IMonster* GetOwnerMonster() const = 0;
};

}  // namespace location
