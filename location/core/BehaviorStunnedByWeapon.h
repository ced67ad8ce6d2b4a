#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "location/core/CharacterBehavior.h"
#include "location/core/ElectrifiedFXController.h"

namespace location {



// Stunned for a while by the weapons it is susceptible to: the damage behaviour's scalar is the
// stunned one meanwhile, and the electric arcs show.
class BehaviorStunnedByWeapon : public CharacterBehavior {
public:
    struct WeaponStun {
        WeaponTypes WeaponType;
        float StunDuration = 0;
    };
    // Used through `IDamageBehavior`; without one the stun runs as if health were above 0.
    engine::Ref<engine::Component> _behaviorDamage;
    float _DamageScalarDefault = 1;
    float _DamageScalarStunned = 1;
    std::vector<WeaponStun> _susceptibleTo;
    engine::Ref<ElectrifiedFXController> _electrifiedFX;

    void OnEnterCollision(IInteractable* self, IInteractable* other) override;
    void StunSequence(float duration);
    void StopStunSequence(bool clearStun);
    void StunStart(float duration);
    void StunDone();
    bool IsStunned() const;
    // The stun stops and the scalar goes back to its default.
    void ResetForReuse() override;

protected:
    void WhenDisabled() override;

private:
    IDamageBehavior* Damage() const;
    engine::Routine Stun(float duration);

    TrackedHits trackedHits;
    engine::RoutineHandle _stunCr;
};

}  // namespace location
