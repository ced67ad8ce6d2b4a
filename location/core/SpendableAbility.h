#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "location/core/ISpendableAbility.h"
#include "location/core/Interactable.h"

namespace location {

class IMonster;
class TargetFinder;

// Base of the abilities a spendable is spent on: an interactable executed by an owner (recorded at
// each use) that reports what it hit.
class SpendableAbility : public Interactable, public ISpendableAbility {
public:
    // The ability and the interactable it hit. Assign to replace the handler, += to add one.
    engine::Delegate<void(SpendableAbility*, IInteractable*)> OnSpendableHit;
    engine::Ref<location::TargetFinder> TargetFinder;
    std::string templatePath;

    using Interactable::Execute;
    // The base records the owner; abilities override to act.
    void Execute(IInteractable* owner) override;
    void Execute(IInteractable* owner, engine::Vector3 spawnPosition, engine::Vector3 targetPosition) override;
    IInteractable* GetOwner() const override { return owner.Get(); }
    virtual void DealDamageTo(IInteractable* other);

    // The monster behind a hit interactable: itself when it is one, the owner of a monster's part,
    // otherwise none.
    static IMonster* GetMonster(IInteractable* interactable);

protected:
    engine::Ref<IInteractable> owner;
};

}  // namespace location
