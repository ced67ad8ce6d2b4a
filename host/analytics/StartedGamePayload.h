/*
 * Carries the facts of one start of play, with the event name and the key list that turn its
 * members into JSON.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "startedGame": play began (game play state, avatar creator).
struct StartedGamePayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> screen;
    // Plain bools start as false and cannot be unset, so a value the caller forgot looks the same
    // as a real false.
    bool arMode = false;
    bool brightenMessage = false;

    std::optional<std::string> eventName() const override { return "startedGame"; }

    static constexpr auto JsonFields() {
        using T = StartedGamePayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("screen", &T::screen),
            engine::json::Field("arMode", &T::arMode),
            engine::json::Field("brightenMessage", &T::brightenMessage));
    }
};

}  // namespace host
