#pragma once
#include "location/core/SpendableAbility.h"

namespace chapters {

class ChakraFXController;

// The throwing disc: thrown at the target in the centre of the view, it kills what it reaches and
// sets breakable props off; usable again once the disc is back in hand.
class ChakraSpendableAbility : public location::SpendableAbility {
public:
    float _targetRange = 30.0f;
    float _nonTargetRange = 10.0f;
    engine::Ref<ChakraFXController> FXController;

    bool TryShoot(location::IInteractable* owner);
    bool CanExecute() const override;
    std::string SpendableId() const override;
    void DealDamageTo(location::IInteractable* other) override;
    void Cleanup();

protected:
    void WhenStarted() override;
};

}  // namespace chapters
