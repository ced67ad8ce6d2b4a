/*
 * Describes a purchase offer by its ids, its kind and two separate price fields, and binds each to
 * a JSON key; the Values texts name the offer screens.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "viewedImpulsePurchase": an impulse purchase offer was shown (collectible state).
struct ViewedImpulsePurchasePayload : EventPayload {
    struct Values {
        struct Screen {
            static constexpr const char* impulseCoins = "impulseCoins";
            static constexpr const char* impulsePayment = "impulsePayment";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> impulseId;
    std::optional<std::string> purchaseType;
    // Text, while coinPrice is a whole number: the two are independent, and nothing here derives
    // one from the other or checks that just one is filled.
    std::optional<std::string> price;
    // Reads 0 when not set, so 0 is no proof of a free offer.
    int32_t coinPrice = 0;
    bool inGame = false;

    std::optional<std::string> eventName() const override { return "viewedImpulsePurchase"; }

    static constexpr auto JsonFields() {
        using T = ViewedImpulsePurchasePayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("impulseId", &T::impulseId),
            engine::json::Field("purchaseType", &T::purchaseType), engine::json::Field("price", &T::price),
            engine::json::Field("coinPrice", &T::coinPrice), engine::json::Field("inGame", &T::inGame));
    }
};

}  // namespace host
