/*
 * Connects the button to the bow and the arrows' hits to the kill. ExecuteBow turns a press or
 * release into the bow's draw flag, and DealDamageTo, bound in WhenStarted, is handed on by the
 * bow with the shot.
 */
#include "chapters/core/abilities/BowSpendableAbility.h"

#include "chapters/core/abilities/AbilityHits.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"

namespace chapters {

void BowSpendableAbility::WhenStarted() {
    location::SpendableAbility::WhenStarted();
    if (FXController) FXController->OnTargetHit += engine::Bind(this, &BowSpendableAbility::DealDamageTo);
}

bool BowSpendableAbility::ExecuteBow(location::IInteractable* owner, bool isHeld) {
    this->owner = owner;
    BowFXController* fx = FXController.Get();
    if (!fx) return false;
    // A press is refused while the bow is drawn or still settling. A release is let through in any
    // state, so the draw flag can be cleared.
    if (isHeld && (!fx->CanDrawBow() || fx->DrawBow())) return false;
    fx->SetDrawBow(isHeld);
    return true;
}

bool BowSpendableAbility::CanExecute() const { return FXController && FXController->CanExecute(); }

std::string BowSpendableAbility::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Offensive::BowArrow);
}

void BowSpendableAbility::DealDamageTo(location::IInteractable* other) { KillAndReportMonster(this, other); }

void BowSpendableAbility::Cleanup() {
    if (FXController) engine::Destroy(FXController->GetSceneObject());
}

}  // namespace chapters
