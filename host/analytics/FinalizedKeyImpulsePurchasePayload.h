/*
 * Reports how an impulse purchase of keys ended, with the session, the game and the offer it
 * belongs to. The ids start unset and the outcome starts as false, so a successful purchase has to
 * be marked explicitly.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "finalizedKeyImpulsePurchase ": an impulse purchase of keys ended (collectible state). The wire
// name ends with a blank.
struct FinalizedKeyImpulsePurchasePayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> impulseId;
    // False covers both a failed purchase and a record whose outcome was not assigned.
    bool wasSuccessful = false;

    // The closing blank is part of the literal, so trimming it would send a different event name.
    std::optional<std::string> eventName() const override { return "finalizedKeyImpulsePurchase "; }

    static constexpr auto JsonFields() {
        using T = FinalizedKeyImpulsePurchasePayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("impulseId", &T::impulseId),
                                                  engine::json::Field("wasSuccessful", &T::wasSuccessful));
    }
};

}  // namespace host
