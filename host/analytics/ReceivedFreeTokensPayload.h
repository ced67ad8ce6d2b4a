/*
 * Marks that free tokens were granted in a given game and session. The record holds no amount and
 * no reason, only the two ids, and a default record leaves both unset.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "receivedFreeTokens": free tokens were granted (first-time collectible state, chapter homepage).
struct ReceivedFreeTokensPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;

    std::optional<std::string> eventName() const override { return "receivedFreeTokens"; }

    // The key order here is this record's own; other events list gameId first.
    static constexpr auto JsonFields() {
        using T = ReceivedFreeTokensPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId));
    }
};

}  // namespace host
