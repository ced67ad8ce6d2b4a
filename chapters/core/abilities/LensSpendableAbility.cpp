/*
 * Opens the lens effect on request and turns what the lens sees into spendable hits. Setup has to
 * run first, since it prepares the effect and subscribes DoInteractableSeen to its event.
 * TryExecute then attaches the effect to the AR camera transform if needed and starts its timed
 * activation, and later sightings come back through the event.
 */
#include "chapters/core/abilities/LensSpendableAbility.h"

#include "chapters/core/BehaviorSeenByLens.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "location/core/Character.h"

namespace chapters {

void LensSpendableAbility::Setup() {
    LensFXController* fx = FXController.Get();
    if (!fx) {
        engine::Debug::LogError("LensSpendableAbility: no lens effect is set");
        return;
    }
    fx->Setup();
    fx->OnInteractableSeen += engine::Bind(this, &LensSpendableAbility::DoInteractableSeen);
}

void LensSpendableAbility::Cleanup() {
    if (FXController) engine::Destroy(FXController->GetSceneObject());
}

bool LensSpendableAbility::TryExecute(location::IInteractable* owner) {
    // The owner is stored even when the call is then refused.
    this->owner = owner;
    if (!CanExecute()) return false;
    // Not null here, because CanExecute has already checked the reference.
    LensFXController* fx = FXController.Get();
    if (!fx->AlreadyAttached()) fx->AttachToNewParent(ARCameraTransform());
    if (!fx->AlreadyAttached()) return false;  // no camera to sit in front of: logged, stays closed
    fx->ActivateFor(LENS_ACTIVATION_DURATION);
    return true;
}

bool LensSpendableAbility::CanExecute() const { return FXController && FXController->CanExecute(); }

std::string LensSpendableAbility::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(NiraConstants::SpendableAbilities::Tool::Lens);
}

void LensSpendableAbility::DoInteractableSeen(location::IInteractable* target) {
    auto* character = dynamic_cast<location::Character*>(target);
    // Other interactables, and characters without BehaviorSeenByLens, end here and count as no
    // hit.
    if (!character) return;
    auto* behavior = character->GetBehavior<BehaviorSeenByLens>();
    if (!behavior) return;
    behavior->DoSeenByLens(this);
    if (OnSpendableHit) OnSpendableHit(this, target);
}

}  // namespace chapters
