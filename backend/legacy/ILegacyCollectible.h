#pragma once
#include <string>

#include "backend/payloads/PayloadTypes.h"

namespace backend {

// What the legacy player-data store reads of a collectible's data asset: its backend id and the
// spendables it requires, which the asset builds when it is initialised.
class ILegacyCollectible {
public:
    virtual ~ILegacyCollectible() = default;

    virtual std::string CollectibleId() const = 0;
    // Null until the asset has built its requirement (an empty map means nothing is required).
    virtual const IdCounts* RequiredSpendables() const = 0;
    // Prepares the asset; false when it is not usable.
    virtual bool Initialize() = 0;
};

}  // namespace backend
