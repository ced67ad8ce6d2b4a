#pragma once
#include "location/core/SpendableAbility.h"
#include "location/ui/ISetup.h"

namespace chapters {

class LensFXController;

// The tool spendable: opens the lens in front of the camera for a while; a hidden demon it sees
// reveals itself and counts as its hit.
class LensSpendableAbility : public location::SpendableAbility, public location::ISetup {
public:
    static constexpr float LENS_ACTIVATION_DURATION = 15.0f;

    engine::Ref<LensFXController> FXController;

    engine::Transform* ARCameraTransform() const { return _arCameraTransform.Get(); }
    void SetARCameraTransform(engine::Transform* t) { _arCameraTransform = t; }

    void Setup() override;
    void Cleanup() override;
    bool TryExecute(location::IInteractable* owner);
    bool CanExecute() const override;
    std::string SpendableId() const override;
    void DoInteractableSeen(location::IInteractable* target);

private:
    engine::Ref<engine::Transform> _arCameraTransform;
};

}  // namespace chapters
