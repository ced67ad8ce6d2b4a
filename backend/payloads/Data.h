#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/OrderedMap.h"

namespace backend {

class CollectibleDataAsset;

// The legacy player-data store's own record of the player; never sent as such.
struct Data {
    struct XPData {
        int Level = 0;
        int CurrentXP = 0;
        int NextLevelXP = 0;
    };

    bool IsReturningUser = false;
    bool IsGiftboxRewarded = false;
    int CoinCount = 0;
    IdCounts Collectibles;  // collectible id -> count
    std::optional<PayloadTransactionCollectible> LastCollectibleTransaction;
    std::shared_ptr<CollectibleDataAsset> LastCollectible;
    std::optional<XPData> PlayerXP;
    std::optional<engine::OrderedMap<std::string, XPData>> ChapterXP;  // chapter id -> experience
    IdCounts Spendables;                                               // spendable id -> count

    // PlayerXP's current over next-level experience as a float division (infinite or NaN for a
    // zero level size); without PlayerXP the missing-object error is logged and 0 returned.
    float PercentXP() const;
    // The sum of all counts in Collectibles (wrapping as the game's integers do).
    int CollectiblesCount() const;
};

}  // namespace backend
