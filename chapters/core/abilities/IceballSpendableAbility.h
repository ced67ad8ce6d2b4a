#pragma once
#include "chapters/core/IceballFactory.h"
#include "location/core/SpendableAbility.h"

namespace chapters {

// Spends an iceball: as the fireball ability, without a death effect of its own.
class IceballSpendableAbility : public location::SpendableAbility {
public:
    static constexpr float PLAYER_FIREBALL_DELAY = 0.5f;

    engine::Ref<IceballFactory> iceballFactory;

    using SpendableAbility::Execute;
    void Execute(location::IInteractable* owner, engine::Vector3 spawnPos, engine::Vector3 targetPos) override;
    std::string SpendableId() const override;

private:
    void IceballKilled(location::IInteractable* projectile, location::IInteractable* other);
};

}  // namespace chapters
