/*
 * Ties a shown wheel of fortune to a game and a session through two optional texts.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "viewedWheelOfFortune": the wheel of fortune was shown (game homepage).
struct ViewedWheelOfFortunePayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;

    std::optional<std::string> eventName() const override { return "viewedWheelOfFortune"; }

    static constexpr auto JsonFields() {
        using T = ViewedWheelOfFortunePayload;
        // The two keys are independent: either id may be unset while the other is filled.
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId));
    }
};

}  // namespace host
