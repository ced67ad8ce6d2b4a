/*
 * Builds the wire record of a worn part from the part interfaces, finding the kind of sub-part by
 * dynamic_cast.
 */
#include "backend/payloads/PayloadAvatarItem.h"

#include "backend/payloads/IAvatarPart.h"
#include "engine/core/Log.h"

namespace backend {

PayloadAvatarItem::PayloadAvatarItem(const IAvatarPart& part) : Id(part.Id()) {
    // A null sub-part fails both casts, since dynamic_cast of null gives null; Value then stays 0
    // and SubId unset.
    const IAvatarPart* subPart = part.SubPart();
    if (auto presets = dynamic_cast<const IAvatarPartPresets*>(subPart)) {
        if (const IAvatarPart* preset = presets->CurrentPreset())
            SubId = preset->Id();
        else
            engine::Debug::LogError("Object reference not set to an instance of an object.");
    } else if (auto range = dynamic_cast<const IAvatarPartRange*>(subPart)) {
        Value = range->NormalizedValue();
    }
}

std::optional<PayloadAvatarItem> PayloadAvatarItem::FromPart(const IAvatarPart* part) {
    if (!part) return std::nullopt;
    return PayloadAvatarItem(*part);
}

}  // namespace backend
