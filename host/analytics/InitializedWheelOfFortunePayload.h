/*
 * Reports one action on the wheel of fortune, with the game it belongs to and the name of a
 * reward. Text constants cover the known actions, and JsonFields exposes four optional strings.
 * None of them is required by the type, so a default record is valid and holds no values.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "initializedWheelOfFortune": a wheel-of-fortune action (analytics test scene).
struct InitializedWheelOfFortunePayload : EventPayload {
    struct Values {
        // These spellings go out as they stand, so changing one changes what the receiver sees for
        // that action.
        struct Action {
            static constexpr const char* Tap = "tap";
            static constexpr const char* SwipeToThrow = "swipeToThrow";
            static constexpr const char* SwipeToThreshold = "swipeToThreshold";
            static constexpr const char* Cancel = "cancel";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> action;
    std::optional<std::string> gameId;
    // Independent of action: the record does not clear it when the action is "cancel".
    std::optional<std::string> rewardName;

    std::optional<std::string> eventName() const override { return "initializedWheelOfFortune"; }

    static constexpr auto JsonFields() {
        using T = InitializedWheelOfFortunePayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("action", &T::action),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("rewardName", &T::rewardName));
    }
};

}  // namespace host
