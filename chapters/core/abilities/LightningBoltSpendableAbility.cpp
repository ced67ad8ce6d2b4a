/*
 * Links the bolt effect to its consequences. TryShoot only aims and fires; damage arrives
 * separately through the effect's OnTargetHit, which WhenStarted binds to DealDamageTo, so
 * FXController has to be set by then.
 */
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"

#include "chapters/core/BreakableFXController.h"
#include "location/core/Character.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "location/core/Character.h"

namespace chapters {

std::string LightningBoltSpendableAbility::SpendableId() const { return "61983326-4221-46e7-8095-ec17abb97d71"; }

bool LightningBoltSpendableAbility::CanExecute() const {
    const LightningBoltFXController* fx = FXController.Get();
    return fx && fx->CanExecute();
}

void LightningBoltSpendableAbility::WhenStarted() {
    SpendableAbility::WhenStarted();
    if (LightningBoltFXController* fx = FXController.Get())
        fx->OnTargetHit += engine::Bind(this, &LightningBoltSpendableAbility::DealDamageTo);
}

bool LightningBoltSpendableAbility::TryShoot(location::IInteractable* shooter) {
    owner = shooter;
    LightningBoltFXController* fx = FXController.Get();
    return fx && fx->TryShoot(_targetRange, _nonTargetRange);
}

void LightningBoltSpendableAbility::DealDamageTo(location::IInteractable* other) {
    // Null arrives when the arc struck something that is not interactable, and friends take no
    // damage.
    if (!other || dynamic_cast<location::Friend*>(other)) return;
    if (auto* prop = other->GetComponent<BreakableFXController>()) {
        prop->Shock(ShockDuration);
        if (OnSpendableHit) OnSpendableHit(this, other);
        // A breakable prop is shocked and reported as a hit, but never reaches the kill below.
        return;
    }
    // The hit is reported before the kill, so listeners are called ahead of it. Anything that
    // GetMonster does not recognise is still killed, only without a report.
    if (GetMonster(other) && OnSpendableHit) OnSpendableHit(this, other);
    other->KillInteractable(this);
}

void LightningBoltSpendableAbility::Cleanup() {
    if (LightningBoltFXController* fx = FXController.Get()) engine::Destroy(fx->GetSceneObject());
}

}  // namespace chapters
