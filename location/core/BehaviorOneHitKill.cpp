/*
 * Decides what a weapon's collision does to its target: a kill on the first susceptible hit, or
 * health worn down over several, with an optional blowback otherwise. Objects without a weapon
 * type are ignored.
 */
#include "location/core/BehaviorOneHitKill.h"

#include <algorithm>

namespace location {

void BehaviorOneHitKill::OnEnterCollision(IInteractable*, IInteractable* other) {
    std::optional<WeaponTypes> weapon = WeaponTypeOf(other);
    if (!weapon) return;
    if (std::find(_susceptibleTo.begin(), _susceptibleTo.end(), *weapon) != _susceptibleTo.end()) {
        Report("kill", other);
    } else if (_blowbackIfImmune) {
        Report("blowback", other);
    }
}

// Saves the full health that ResetForReuse restores, so it must run before any damage.
void BehaviorMultiHitKill::Setup() { _configuredHealth = _totalHealth; }

void BehaviorMultiHitKill::ResetForReuse() {
    _totalHealth = _configuredHealth;
}

void BehaviorMultiHitKill::OnEnterCollision(IInteractable*, IInteractable* other) {
    std::optional<WeaponTypes> weapon = WeaponTypeOf(other);
    if (!weapon) return;
    auto entry = std::find_if(_susceptibleTo.begin(), _susceptibleTo.end(),
                              [&](const WeaponDamage& d) { return d.WeaponType == *weapon; });
    if (entry != _susceptibleTo.end()) {
        // A hit that is not tracked causes neither damage nor blowback.
        if (!trackedHits.Count(other)) return;
        // With health 3, damage 2 and scalar 1, the first hit leaves 1 and may blow back; the
        // second kills.
        _totalHealth -= entry->DamagePerHit * _hitScalar;
        if (_totalHealth <= 0) {
            Report("kill", other);
            return;
        }
    }
    if (_blowbackIfImmune) Report("blowback", other);
}

}  // namespace location
