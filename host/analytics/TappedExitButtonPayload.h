#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedExitButton": a game was left by its exit button (game homepage and preview, legacy map
// game).
struct TappedExitButtonPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;

    std::optional<std::string> eventName() const override { return "tappedExitButton"; }

    static constexpr auto JsonFields() {
        using T = TappedExitButtonPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId));
    }
};

}  // namespace host
