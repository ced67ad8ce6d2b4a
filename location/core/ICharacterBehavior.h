#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace location {

class IInteractable;

// A plug-in rule of a character: it is offered every contact and reports actions back.
class ICharacterBehavior {
public:
    using Handler = engine::Delegate<void(const std::string& action, IInteractable* other)>;

    virtual ~ICharacterBehavior() = default;
    virtual void Setup() = 0;
    virtual void Cleanup() = 0;
    virtual Handler& OnBehavior() = 0;
    virtual void OnEnterCollision(IInteractable* self, IInteractable* other) = 0;
    // Back to the start of a life, when a pool hands the character out again.
    virtual void ResetForReuse() = 0;
};

// A behaviour that holds the character's health.
class IDamageBehavior {
public:
    virtual ~IDamageBehavior() = default;
    virtual float CurrentHealthPoints() const = 0;
    virtual float HitScalar() const = 0;
    virtual void SetHitScalar(float scalar) = 0;
};

}  // namespace location
