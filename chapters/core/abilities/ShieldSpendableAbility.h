#pragma once
#include "chapters/core/abilities/IShieldSpendableAbility.h"
#include "location/core/SpendableAbility.h"
#include "location/ui/ISetup.h"

namespace chapters {

class ShieldFXController;

// The one spendable id of every shield form.
std::string ShieldSpendableId();

// The player's shield: raised on request, it blocks every hit aimed at the heroine until its
// explosion lowers it.
class ShieldSpendableAbility : public location::SpendableAbility, public IShieldSpendableAbility, public location::ISetup {
public:
    float ExplosionRadius = 5.0f;
    engine::Ref<ShieldFXController> FXController;

    void Setup() override;
    void Cleanup() override;
    bool TryExecute(location::IInteractable* owner);
    bool CanExecute() const override;
    std::string SpendableId() const override;
    void DealDamageTo(location::IInteractable* other) override;
    bool IsRaised() const override;
    bool TryBlock() override;
};

}  // namespace chapters
