#pragma once
#include <string>

#include "chapters/core/abilities/LightningBoltFXController.h"
#include "engine/core/Ref.h"
#include "location/core/SpendableAbility.h"

namespace chapters {

// The instant weapon: an arc to the target at the centre of the view. A demon dies, a breakable
// prop is shocked for 3 s; a miss costs nothing.
class LightningBoltSpendableAbility : public location::SpendableAbility {
public:
    static constexpr float ShockDuration = 3;

    float _targetRange = 30.0f;
    float _nonTargetRange = 10.0f;
    engine::Ref<LightningBoltFXController> FXController;

    std::string SpendableId() const override;
    bool CanExecute() const override;
    bool TryShoot(location::IInteractable* shooter);
    void DealDamageTo(location::IInteractable* other) override;
    void Cleanup();

protected:
    void WhenStarted() override;
};

}  // namespace chapters
