/*
 * Gives the fireball's flight an iceball id and an ending with an ice burst.
 */
#include "chapters/core/abilities/Iceball.h"

#include "chapters/core/abilities/IceFXController.h"
#include "chapters/data/NiraConstants.h"

namespace chapters {

std::string Iceball::SpendableId() const {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        NiraConstants::SpendableAbilities::Offensive::Iceball);
}

void Iceball::DestroyFireball(location::IInteractable* owner) {
    // Has to come before the base call, which destroys the projectile's scene object.
    if (IceFXController* fx = fxController.Get()) fx->Explode();
    Fireball::DestroyFireball(owner);
}

}  // namespace chapters
