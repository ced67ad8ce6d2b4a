#pragma once
#include "location/core/SpendableAbility.h"
#include "location/ui/ISetup.h"

namespace chapters {

class BowFXController;

// The hold-to-draw weapon: a press draws the bow, the release shoots; every arrow's hit is killed
// and a monster among them reported.
class BowSpendableAbility : public location::SpendableAbility {
public:
    engine::Ref<BowFXController> FXController;

    bool ExecuteBow(location::IInteractable* owner, bool isHeld);
    bool CanExecute() const override;
    std::string SpendableId() const override;
    void DealDamageTo(location::IInteractable* other) override;
    void Cleanup();

protected:
    void WhenStarted() override;
};

}  // namespace chapters
