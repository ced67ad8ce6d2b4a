#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/CollectionChallengeProgress.h"
#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadDecoration.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the collectible transaction. Offline answers are built on the device and leave
// out what they do not compute, so the maps and lists keep "none" apart from empty.
struct PayloadTransactionCollectible : Payload {
    std::string id;
    std::string occurredAt;
    std::string gameId;
    std::optional<IdCounts> collectiblesReceived;  // as sent
    std::optional<IdCounts> spendablesSpent;       // as sent
    std::optional<IdCounts> spendablesReceived;    // granted by the collectible's rewards
    std::optional<IdCounts> spendables;            // the spendable balance afterwards
    std::string locationId;
    std::optional<CollectionChallengeProgress> challenge;
    std::optional<std::vector<PayloadDecoration>> achievements;  // badges awarded
    std::optional<PayloadExperienceInfo> experience;             // afterwards, not yet graduated
    int coins = 0;                                               // coin balance afterwards

    static constexpr auto JsonFields() {
        using T = PayloadTransactionCollectible;
        return engine::json::Fields<Payload>(
            engine::json::Field("id", &T::id), engine::json::Field("occurred_at", &T::occurredAt),
            engine::json::Field("game_id", &T::gameId),
            engine::json::Field("collectibles_received", &T::collectiblesReceived),
            engine::json::Field("spendables_spent", &T::spendablesSpent),
            engine::json::Field("spendables_received", &T::spendablesReceived),
            engine::json::Field("spendables", &T::spendables),
            engine::json::Field("location_id", &T::locationId),
            engine::json::Field("challenge", &T::challenge),
            engine::json::Field("decorations", &T::achievements),
            engine::json::Field("experience", &T::experience), engine::json::Field("coins", &T::coins));
    }
};

}  // namespace backend
