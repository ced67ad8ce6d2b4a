/*
 * Describes the player's answer to an impulse purchase offer: which offer, at what price and with
 * what reaction. The nested constants give fixed spellings for the reactions and screens, while
 * the members that carry text are free strings. JsonFields lists the nine members under their own
 * names, and the base adds no keys.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "initializedImpulsePurchase": the player answered an impulse purchase offer (collectible state,
// chapter game).
struct InitializedImpulsePurchasePayload : EventPayload {
    // These are constants and not an enum, so they can be assigned directly to the optional string
    // members without a conversion table.
    struct Values {
        struct Event {
            static constexpr const char* Purchase = "purchase";
            static constexpr const char* Dismiss = "dismiss";
            static constexpr const char* TimeOut = "timeout";
        };
        struct Screen {
            static constexpr const char* impulseCoins = "impulseCoins";
            static constexpr const char* impulsePayment = "impulsePayment";
            // The wire text has Potion in the middle, which the constant's name does not show.
            static constexpr const char* impulseUse = "impulsePotionUse";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> impulseId;
    // A number that starts at 0, while price below is text that starts unset; a missing coin price
    // therefore looks like a price of 0.
    int32_t coinPrice = 0;
    std::optional<std::string> price;
    std::optional<std::string> purchaseType;
    std::optional<std::string> eventType;
    std::optional<std::string> gameId;
    // Held as text, so a numeric time must be formatted before it is assigned.
    std::optional<std::string> timeRemaining;
    bool inGame = false;

    std::optional<std::string> eventName() const override { return "initializedImpulsePurchase"; }

    static constexpr auto JsonFields() {
        using T = InitializedImpulsePurchasePayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("impulseId", &T::impulseId), engine::json::Field("coinPrice", &T::coinPrice),
            engine::json::Field("price", &T::price), engine::json::Field("purchaseType", &T::purchaseType),
            engine::json::Field("eventType", &T::eventType), engine::json::Field("gameId", &T::gameId),
            engine::json::Field("timeRemaining", &T::timeRemaining),
            engine::json::Field("inGame", &T::inGame));
    }
};

}  // namespace host
