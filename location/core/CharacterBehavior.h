#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "location/core/ICharacterBehavior.h"

namespace location {

// Base of the behaviours: does nothing; knows the weapons by the class names of the chapter
// game's ability objects.
class CharacterBehavior : public engine::Component, public ICharacterBehavior {
public:
    enum class WeaponTypes {
        LightningBoltSpendableAbility = 0,
        BowSpendableAbility = 1,
        ChakraSpendableAbility = 2,
        Fireball = 3,
        Iceball = 4,
        ShieldSpendableAbility = 5,
        ShieldProjectile = 6,
    };
    static constexpr float SAME_WEAPON_MULTIHIT_BUFFER = 0.5f;

    Handler& OnBehavior() override { return _onBehavior; }
    void OnEnterCollision(IInteractable*, IInteractable*) override {}
    void Setup() override {}
    void Cleanup() override {}
    void ResetForReuse() override {}

    // The weapon whose class name the interactable has exactly; none for anything else.
    static std::optional<WeaponTypes> WeaponTypeOf(const IInteractable* other);

protected:
    void Report(const std::string& action, IInteractable* other);

    Handler _onBehavior;
};

// The game time of the last counted hit per hitter (its instance id), with the 0.5 s buffer.
class TrackedHits {
public:
    // False within the buffer of the hitter's last counted hit; otherwise records now.
    bool Count(const IInteractable* hitter);

private:
    std::map<int, double> _times;
};

}  // namespace location
