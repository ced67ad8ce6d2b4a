#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace location {

class IInteractable;

// Something the player spends one unit of a spendable on, executed by an owner.
class ISpendableAbility {
public:
    virtual ~ISpendableAbility() = default;
    virtual void Execute(IInteractable* owner) = 0;
    virtual void Execute(IInteractable* owner, engine::Vector3 spawnPosition, engine::Vector3 targetPosition) = 0;
    virtual IInteractable* GetOwner() const = 0;
    // The backend id of the spendable the ability stands for.
    virtual std::string SpendableId() const = 0;
};

}  // namespace location
