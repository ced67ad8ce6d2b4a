/*
 * Holds the same four values as the journal event, under the same keys, so in these payloads the
 * two differ only by event name.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedInfoCards": an info card was tapped in the legacy map game.
struct TappedInfoCardsPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> collectibleId;
    // Starts as false, so the card of a collected item needs it set explicitly; the default cannot
    // be told from a known false.
    bool isCollected = false;

    std::optional<std::string> eventName() const override { return "tappedInfoCards"; }

    static constexpr auto JsonFields() {
        using T = TappedInfoCardsPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("collectibleId", &T::collectibleId),
                                                  engine::json::Field("isCollected", &T::isCollected));
    }
};

}  // namespace host
