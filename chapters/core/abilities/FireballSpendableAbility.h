#pragma once
#include "chapters/core/FireballDeathFxFactory.h"
#include "chapters/core/FireballFactory.h"
#include "location/core/SpendableAbility.h"

namespace chapters {

// Spends a fireball: each use makes one projectile under the ability and reports a monster that
// something else kills the projectile with.
class FireballSpendableAbility : public location::SpendableAbility {
public:
    static constexpr float PLAYER_FIREBALL_DELAY = 0.5f;

    engine::Ref<FireballFactory> fireballFactory;
    engine::Ref<FireballDeathFxFactory> fireballDeathFxFactory;

    using SpendableAbility::Execute;
    void Execute(location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) override;
    std::string SpendableId() const override;

private:
    void FireballKilled(location::IInteractable* projectile, location::IInteractable* other);
};

}  // namespace chapters
