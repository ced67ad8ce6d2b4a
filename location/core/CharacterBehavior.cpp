/*
 * Maps an interactable's class name to a weapon type, hands reports to the bound handler, and
 * limits how often the same hitter counts.
 */
#include "location/core/CharacterBehavior.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "location/core/IInteractable.h"

namespace location {

std::optional<CharacterBehavior::WeaponTypes> CharacterBehavior::WeaponTypeOf(const IInteractable* other) {
    // The position in this list is cast to the enum, so both must keep the same order: "Fireball"
    // at index 3 becomes the value 3.
    static constexpr std::array<std::string_view, 7> names = {
        "LightningBoltSpendableAbility", "BowSpendableAbility", "ChakraSpendableAbility", "Fireball",
        "Iceball",                       "ShieldSpendableAbility", "ShieldProjectile"};
    if (!other) return std::nullopt;
    const std::string name = other->TypeName();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<WeaponTypes>(i);
    return std::nullopt;
}

void CharacterBehavior::Report(const std::string& action, IInteractable* other) {
    if (_onBehavior) _onBehavior(action, other);
}

bool TrackedHits::Count(const IInteractable* hitter) {
    const auto* component = dynamic_cast<const engine::Object*>(hitter);
    // Hitters that are not engine objects, null included, share id 0 and thus one buffer.
    const int id = component ? component->InstanceId() : 0;
    const double now = engine::Engine::Current().GameTime();
    auto it = _times.find(id);
    // A refused hit does not renew the buffer: of hits at 0, 0.3 and 0.6 s, the first and third
    // count.
    if (it != _times.end() && now - it->second < CharacterBehavior::SAME_WEAPON_MULTIHIT_BUFFER) return false;
    _times[id] = now;
    return true;
}

}  // namespace location
