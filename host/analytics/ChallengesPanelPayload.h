/*
 * Defines the record of one use of the challenges panel, with the texts for how it ended and the
 * mapping from JSON keys to members.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "challengesPanel": how the challenges panel was used and left (challenges screen).
struct ChallengesPanelPayload : EventPayload {
    struct Values {
        // One of these goes into `result`. They cover leaving by a tap as well as the panel timing
        // out, which needs no action by the player.
        struct ResultTypes {
            static constexpr const char* TappedChallengesBanner = "tappedChallengesBanner";
            static constexpr const char* ExpandChallenge = "expandChallenge";
            static constexpr const char* TappedOutsideChallenges = "tappedOutsideChallenges";
            static constexpr const char* TappedBackMap = "tappedBackMap";
            static constexpr const char* TimedOut = "timedOut";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> challengeId;
    std::optional<std::string> challengePanelSessionId;
    // Text, not a number, so the sender has to format the time before storing it.
    std::optional<std::string> timeHeldOpen;
    std::optional<std::string> result;

    std::optional<std::string> eventName() const override { return "challengesPanel"; }

    static constexpr auto JsonFields() {
        using T = ChallengesPanelPayload;
        // The key strings are written out separately from the member names, so the two can change
        // independently. A member left out here is not part of the mapping.
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameId", &T::gameId),
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("challengeId", &T::challengeId),
            engine::json::Field("challengePanelSessionId", &T::challengePanelSessionId),
            engine::json::Field("timeHeldOpen", &T::timeHeldOpen), engine::json::Field("result", &T::result));
    }
};

}  // namespace host
