/*
 * Describes one tapped collectible by its game, session and id plus a flag for whether it is
 * collected, and maps these four members to JSON keys.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedCollectibleJournal": a collectible of the journal was tapped (game homepage, legacy map
// game).
struct TappedCollectibleJournalPayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> collectibleId;
    // Has no unset state, unlike the three ids: a caller that does not set it reports false, the
    // same as for a collectible not yet collected.
    bool isCollected = false;

    std::optional<std::string> eventName() const override { return "tappedCollectibleJournal"; }

    static constexpr auto JsonFields() {
        using T = TappedCollectibleJournalPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("collectibleId", &T::collectibleId),
                                                  engine::json::Field("isCollected", &T::isCollected));
    }
};

}  // namespace host
