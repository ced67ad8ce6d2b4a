/*
 * Describes a shown play environment by optional texts for game, screen, item and location, and by
 * three flags, and lists them all with their JSON keys. The texts can be left unset one by one,
 * while the flags always hold a value.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "viewedEnvironment": a play environment was shown (game play state, avatar creator).
struct ViewedEnvironmentPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> screen;
    std::optional<std::string> collectibleId;
    std::optional<std::string> itemType;
    std::optional<std::string> locationId;
    // Kept apart from locationId, under a key of its own, so an event can carry both ids at once.
    std::optional<std::string> googleLocationId;
    std::optional<std::string> googleLocationType;
    // This flag and the two after it start as false, which therefore also stands for not known.
    bool planeDetected = false;
    bool arMode = false;
    bool brightenMessage = false;

    std::optional<std::string> eventName() const override { return "viewedEnvironment"; }

    static constexpr auto JsonFields() {
        using T = ViewedEnvironmentPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("screen", &T::screen),
            engine::json::Field("collectibleId", &T::collectibleId),
            engine::json::Field("itemType", &T::itemType), engine::json::Field("locationId", &T::locationId),
            engine::json::Field("googleLocationId", &T::googleLocationId),
            engine::json::Field("googleLocationType", &T::googleLocationType),
            engine::json::Field("planeDetected", &T::planeDetected),
            engine::json::Field("arMode", &T::arMode),
            engine::json::Field("brightenMessage", &T::brightenMessage));
    }
};

}  // namespace host
