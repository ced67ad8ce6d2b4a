#pragma once
#include <utility>
#include <vector>

#include "avatar/parts/AvatarPartSlot.h"
#include "engine/core/Delegate.h"

namespace avatar {

class IAvatarPart;

// The worn parts of a wardrobe, slot by slot, as full presets copy them. The wardrobe implements
// it; tests give their own.
class IWornParts {
public:
    virtual ~IWornParts() = default;
    // None for an empty slot or a slot the map lacks.
    virtual IAvatarPart* GetWornPart(AvatarPartSlot::AsEnum slot) const = 0;
    // Every slot with its part (or none), in the map's order.
    virtual std::vector<std::pair<AvatarPartSlot::AsEnum, IAvatarPart*>> WornParts() const = 0;
};

// The wardrobe's static part-equipped notification: every part equipped on the on-screen avatar
// reports here. Kept in the engine's registry, so each engine starts without listeners.
class AvatarWardrobe {
public:
    static engine::Delegate<void(IAvatarPart*)>& OnPartEquipped();
    static void PartEquipped(IAvatarPart* part);
};

}  // namespace avatar
