#pragma once
#include <vector>

#include "location/core/CharacterBehavior.h"

namespace location {

// Killed by one hit of a weapon it is susceptible to; any other weapon knocks it back.
class BehaviorOneHitKill : public CharacterBehavior {
public:
    std::vector<WeaponTypes> _susceptibleTo;
    bool _blowbackIfImmune = true;

    void OnEnterCollision(IInteractable* self, IInteractable* other) override;
};

// Loses health per counted hit; killed at 0 or below, knocked back by other weapons and by hits
// that leave health above 0.
class BehaviorMultiHitKill : public CharacterBehavior, public IDamageBehavior {
public:
    struct WeaponDamage {
        WeaponTypes WeaponType;
        float DamagePerHit = 0;
    };
    float _totalHealth = 5;
    std::vector<WeaponDamage> _susceptibleTo;
    bool _blowbackIfImmune = true;

    float CurrentHealthPoints() const override { return _totalHealth; }
    float HitScalar() const override { return _hitScalar; }
    void SetHitScalar(float scalar) override { _hitScalar = scalar; }

    void Setup() override;
    void OnEnterCollision(IInteractable* self, IInteractable* other) override;
    // Health back to its configured value (the stun behaviour that changes the scalar restores it).
    void ResetForReuse() override;

private:
    float _configuredHealth = 5;
    float _hitScalar = 1;
    TrackedHits trackedHits;
};

}  // namespace location
