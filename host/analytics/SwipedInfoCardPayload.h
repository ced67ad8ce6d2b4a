/*
 * Carries the ids of one card swipe, together with the event name and the key-to-member list used
 * for JSON.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "swipedInfoCard": an info card was swiped in the legacy map game.
struct SwipedInfoCardPayload : EventPayload {
    // The four ids share one type, so swapped values still compile; check each assignment by name.
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> locationId;
    std::optional<std::string> collectibleId;

    std::optional<std::string> eventName() const override { return "swipedInfoCard"; }

    static constexpr auto JsonFields() {
        using T = SwipedInfoCardPayload;
        // Each key is spelled out as text, so renaming a member does not rename its key.
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("locationId", &T::locationId),
                                                  engine::json::Field("collectibleId", &T::collectibleId));
    }
};

}  // namespace host
