/*
 * Turns a counted hit from a listed weapon into a timed stun, run as a routine that swaps the
 * damage behaviour's hit scalar, waits, then swaps it back. A contact passes the weapon lookup,
 * the susceptibility list and the hit buffer before it starts or ends a stun. `_stunCr` holds the
 * one running stun and is what `IsStunned` reads.
 */
#include "location/core/BehaviorStunnedByWeapon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "location/core/ElectrifiedFXController.h"

namespace location {

IDamageBehavior* BehaviorStunnedByWeapon::Damage() const {
    return dynamic_cast<IDamageBehavior*>(_behaviorDamage.Get());
}

bool BehaviorStunnedByWeapon::IsStunned() const { return _stunCr && _stunCr.IsRunning(); }

void BehaviorStunnedByWeapon::OnEnterCollision(IInteractable*, IInteractable* other) {
    std::optional<WeaponTypes> weapon = WeaponTypeOf(other);
    if (!weapon) return;
    auto entry = std::find_if(_susceptibleTo.begin(), _susceptibleTo.end(),
                              [&](const WeaponStun& s) { return s.WeaponType == *weapon; });
    if (entry == _susceptibleTo.end()) return;
    // Asked last, so a weapon missing from the list leaves no entry in the hit buffer.
    if (!trackedHits.Count(other)) return;
    // A listed weapon with a duration of 0 or less works as a cure: it ends a running stun and
    // starts none.
    if (entry->StunDuration > 0) {
        StunSequence(entry->StunDuration);
    } else {
        StopStunSequence(true);
    }
}

void BehaviorStunnedByWeapon::StunSequence(float duration) {
    // A new stun replaces the old one instead of adding to it: with 3 s stuns, hits at 0 s and 1 s
    // end at 4 s, with two "stun_start" and one "stun_done".
    if (IsStunned()) StopRoutine(_stunCr);
    _stunCr = {};
    IDamageBehavior* damage = Damage();
    if (!damage)
        engine::Debug::LogError("BehaviorStunnedByWeapon: no damage behaviour (IDamageBehavior); stunned as if alive");
    if (damage && damage->CurrentHealthPoints() <= 0) return;
    if (!IsActiveAndEnabled()) return;
    _stunCr = StartRoutine(Stun(duration));
}

engine::Routine BehaviorStunnedByWeapon::Stun(float duration) {
    StunStart(duration);
    co_await engine::WaitForSeconds{duration};
    StunDone();
    _stunCr = {};
}

void BehaviorStunnedByWeapon::StunStart(float duration) {
    if (ElectrifiedFXController* fx = _electrifiedFX.Get()) fx->Show(duration);
    if (IDamageBehavior* damage = Damage()) damage->SetHitScalar(_DamageScalarStunned);
    Report("stun_start", nullptr);
}

void BehaviorStunnedByWeapon::StunDone() {
    if (IDamageBehavior* damage = Damage()) damage->SetHitScalar(_DamageScalarDefault);
    Report("stun_done", nullptr);
}

void BehaviorStunnedByWeapon::StopStunSequence(bool clearStun) {
    if (IsStunned()) {
        StopRoutine(_stunCr);
        if (clearStun) StunDone();
    }
    _stunCr = {};
}

void BehaviorStunnedByWeapon::WhenDisabled() {
    // The stun ends without its "stun_done": the scalar stays stunned.
    if (IsStunned()) StopRoutine(_stunCr);
    _stunCr = {};
}

// Sets the scalar even when no stun is running, which also covers one left stunned by a disable,
// and reports nothing.
void BehaviorStunnedByWeapon::ResetForReuse() {
    if (IsStunned()) StopRoutine(_stunCr);
    _stunCr = {};
    if (IDamageBehavior* damage = Damage()) damage->SetHitScalar(_DamageScalarDefault);
}

}  // namespace location
