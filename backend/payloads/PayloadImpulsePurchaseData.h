/*
 * Bundles what an offer needs in one reply: single items and packs as market items, the impulse
 * offer itself, and the coins. The offer is a full record of its own, with its own price fields.
 */
#pragma once
#include <optional>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadImpulsePurchaseItem.h"
#include "backend/payloads/PayloadMarketItem.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the impulse offer: the market items, the offer and the coin balance.
struct PayloadImpulsePurchaseData : Payload {
    std::vector<PayloadMarketItem> Singles;
    std::vector<PayloadMarketItem> Packs;
    // May be unset while the market lists are filled, so check it before reading the offer.
    std::optional<PayloadImpulsePurchaseItem> ImpulsePurchase;
    int coins = 0;

    static constexpr auto JsonFields() {
        using T = PayloadImpulsePurchaseData;
        return engine::json::Fields<Payload>(engine::json::Field("singles", &T::Singles),
                                             engine::json::Field("packs", &T::Packs),
                                             engine::json::Field("impulse_purchase", &T::ImpulsePurchase),
                                             engine::json::Field("coins", &T::coins));
    }
};

}  // namespace backend
