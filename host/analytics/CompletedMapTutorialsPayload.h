/*
 * Ties the event name for finished legacy map tutorials to two ids, with the name answered by
 * eventName and the ids by JsonFields, so neither appears in the other.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "completedMapTutorials": the legacy map game's tutorials were finished.
struct CompletedMapTutorialsPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;

    std::optional<std::string> eventName() const override { return "completedMapTutorials"; }

    // A member added to the record needs an entry here too, or it has no JSON key.
    static constexpr auto JsonFields() {
        using T = CompletedMapTutorialsPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId));
    }
};

}  // namespace host
