/*
 * Records a purchase with the spendables and collectible tied to it, its time and a coin amount.
 * The spendables are a map of id to count, and the time goes through the DateTime converter, which
 * is why PayloadConverters.h is included.
 */
#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadConverters.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"

namespace backend {

// One impulse purchase the player made.
struct PayloadImpulsePurchase : Payload {
    std::string Id;
    IdCounts Spendables;
    std::string PackId;
    std::string CollectibleId;
    bool IsSpendablesGranted = false;
    // Null or empty text keeps the default value here, so a missing time raises no error.
    engine::compat::DateTime OccurredAt;
    int coins = 0;

    static constexpr auto JsonFields() {
        using T = PayloadImpulsePurchase;
        return engine::json::Fields<Payload>(
            engine::json::Field("id", &T::Id), engine::json::Field("spendables", &T::Spendables),
            engine::json::Field("pack_id", &T::PackId),
            engine::json::Field("collectible_id", &T::CollectibleId),
            engine::json::Field("spendables_granted", &T::IsSpendablesGranted),
            engine::json::Field("occurred_at", &T::OccurredAt), engine::json::Field("coins", &T::coins));
    }
};

}  // namespace backend
