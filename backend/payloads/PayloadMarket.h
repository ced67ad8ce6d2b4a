/*
 * Holds a marketplace answer as three lists read from one JSON object. Singles and packs share one
 * item type and are kept apart by the list they arrive in, while specials have a type of their
 * own.
 */
#pragma once
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadMarketItem.h"
#include "backend/payloads/PayloadMarketSpecialItem.h"
#include "engine/json/JsonField.h"

namespace backend {

// A game's marketplace.
struct PayloadMarket : Payload {
    std::vector<PayloadMarketSpecialItem> Specials;
    std::vector<PayloadMarketItem> Singles;
    std::vector<PayloadMarketItem> Packs;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(engine::json::Field("specials", &PayloadMarket::Specials),
                                             engine::json::Field("singles", &PayloadMarket::Singles),
                                             engine::json::Field("packs", &PayloadMarket::Packs));
    }
};

}  // namespace backend
