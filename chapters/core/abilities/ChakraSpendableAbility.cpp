/*
 * Carries the chakra attack from the throw to its effect on whatever was hit. The FX controller
 * decides whether a throw may start and reports hits through OnTargetHit; DealDamageTo then
 * ignores, explodes or kills the reported target. Without a controller the ability can't shoot.
 */
#include "chapters/core/abilities/ChakraSpendableAbility.h"

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/abilities/AbilityHits.h"
#include "chapters/core/abilities/ChakraFXController.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"
#include "location/core/Character.h"

namespace chapters {

void ChakraSpendableAbility::WhenStarted() {
    location::SpendableAbility::WhenStarted();
    if (FXController) FXController->OnTargetHit += engine::Bind(this, &ChakraSpendableAbility::DealDamageTo);
}

bool ChakraSpendableAbility::TryShoot(location::IInteractable* owner) {
    this->owner = owner;
    return FXController && FXController->TryShoot(_targetRange, _nonTargetRange);
}

bool ChakraSpendableAbility::CanExecute() const { return FXController && FXController->CanExecute(); }

std::string ChakraSpendableAbility::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Offensive::Chakra);
}

void ChakraSpendableAbility::DealDamageTo(location::IInteractable* other) {
    // Null targets and friends end here, so neither the explosion nor the kill below reaches them.
    if (!other || dynamic_cast<location::Friend*>(other)) return;
    if (auto* prop = other->GetComponent<BreakableFXController>()) {
        const ChakraFXController* fx = FXController.Get();
        // Without an FX controller the blast uses the prop's own position and fixed values.
        prop->BuildUpToExplosion(fx ? fx->ImpactPosition() : other->GetTransform()->Position(),
                                 fx ? fx->GlowBuildupDuration : 0.5f, fx ? fx->ExplosionForce : 175.0f,
                                 fx ? fx->ExplosionRadius : 2.0f, 1.0f);
        // A prop is reported here and returns, which keeps it out of the kill path below.
        if (OnSpendableHit) OnSpendableHit(this, other);
        return;
    }
    KillAndReportMonster(this, other);
}

void ChakraSpendableAbility::Cleanup() {
    if (FXController) engine::Destroy(FXController->GetSceneObject());
}

}  // namespace chapters
