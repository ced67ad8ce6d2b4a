/*
 * Derives two figures from the player record, the experience ratio and the collectible total,
 * without changing it.
 */
#include "backend/payloads/Data.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace backend {

float Data::PercentXP() const {
    if (!PlayerXP) {
        engine::Debug::LogError("Object reference not set to an instance of an object.");
        return 0;
    }
    // Converted before dividing to keep the fraction: 50 of 200 gives 0.25, not 25.
    float current = static_cast<float>(PlayerXP->CurrentXP);
    float size = static_cast<float>(PlayerXP->NextLevelXP);
    if (size == 0) {
        // IEEE division, spelled out so the sanitizers see no division by zero.
        if (current == 0) return std::numeric_limits<float>::quiet_NaN();
        return current > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return current / size;
}

int Data::CollectiblesCount() const {
    // Unsigned, because signed overflow is undefined: 2147483647 plus 1 comes back as -2147483648.
    uint32_t sum = 0;
    for (const auto& [id, count] : Collectibles) sum += static_cast<uint32_t>(count);
    return static_cast<int>(sum);
}

}  // namespace backend
