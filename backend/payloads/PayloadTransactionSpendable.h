#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadConverters.h"
#include "backend/payloads/PayloadGeom.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/crypto/Guid.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the spendable transaction. Offline answers are built on the device, so the maps
// keep "none" apart from empty.
struct PayloadTransactionSpendable : Payload {
    engine::crypto::Guid id;
    std::string occurredAt;
    std::string gameId;
    std::optional<IdCounts> spendablesReceived;  // as sent
    std::optional<IdCounts> spendables;          // the balance afterwards
    std::string collectionType;                  // as sent
    std::string userId;
    int coinsSpent = 0;
    int coins = 0;  // coin balance afterwards
    std::string ip;
    std::optional<PayloadGeom> geom;
    std::string impulsePurchaseId;
    std::string locationId;
    // Replaced after parsing by the answer's status code text; none for an offline answer.
    std::optional<std::string> responseCode;

    static constexpr auto JsonFields() {
        using T = PayloadTransactionSpendable;
        return engine::json::Fields<Payload>(
            engine::json::Field("id", &T::id), engine::json::Field("occurred_at", &T::occurredAt),
            engine::json::Field("game_id", &T::gameId),
            engine::json::Field("spendables_received", &T::spendablesReceived),
            engine::json::Field("spendables", &T::spendables),
            engine::json::Field("collection_type", &T::collectionType),
            engine::json::Field("user_id", &T::userId), engine::json::Field("coins_spent", &T::coinsSpent),
            engine::json::Field("coins", &T::coins), engine::json::Field("ip", &T::ip),
            engine::json::Field("geom", &T::geom),
            engine::json::Field("impulse_purchase_id", &T::impulsePurchaseId),
            engine::json::Field("location_id", &T::locationId),
            engine::json::Field("responseCode", &T::responseCode));
    }
};

}  // namespace backend
