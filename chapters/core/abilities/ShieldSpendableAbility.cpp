/*
 * Joins the shield effect to the ability system: requests to raise and blows to block go down to
 * the effect, and the targets of its explosion come back through DealDamageTo. Setup has to run
 * before the explosion can hurt anything, because it makes that binding.
 */
#include "chapters/core/abilities/ShieldSpendableAbility.h"

#include "chapters/core/abilities/AbilityHits.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"

namespace chapters {

std::string ShieldSpendableId() {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Defensive::Shield);
}

void ShieldSpendableAbility::Setup() {
    ShieldFXController* fx = FXController.Get();
    if (!fx) {
        engine::Debug::LogError("ShieldSpendableAbility: no shield effect is set");
        return;
    }
    fx->Setup();
    fx->OnTargetHit += engine::Bind(this, &ShieldSpendableAbility::DealDamageTo);
}

void ShieldSpendableAbility::Cleanup() {
    if (FXController) engine::Destroy(FXController->GetSceneObject());
}

bool ShieldSpendableAbility::TryExecute(location::IInteractable* owner) {
    // Stored even when the raise is then refused.
    this->owner = owner;
    if (!CanExecute()) return false;
    FXController->Raise(ExplosionRadius);
    return true;
}

// False without an effect, which is what lets TryExecute use FXController unchecked after this
// call.
bool ShieldSpendableAbility::CanExecute() const { return FXController && FXController->CanExecute(); }

std::string ShieldSpendableAbility::SpendableId() const { return ShieldSpendableId(); }

void ShieldSpendableAbility::DealDamageTo(location::IInteractable* other) { KillAndReportMonster(this, other); }

bool ShieldSpendableAbility::IsRaised() const { return FXController && FXController->IsRaised; }

// True tells the caller that the blow is used up. The lowered shield returns false and leaves the
// effect untouched.
bool ShieldSpendableAbility::TryBlock() {
    if (!IsRaised()) return false;
    FXController->Impact();
    return true;
}

}  // namespace chapters
