/*
 * Reports a leaderboard button together with the place and item it concerned, each an optional
 * text that JsonFields binds to a key. The event name orders its words differently from the
 * struct's name, so the one cannot be derived from the other.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInLeaderboard": a button of the leaderboard (analytics test scene).
struct TappedLeaderboardButtonPayload : EventPayload {
    struct Values {
        struct LeaderboardButtons {
            static constexpr const char* Back = "back";
            static constexpr const char* TopUsers = "topUsers";
            // The value says "top" where the constant says most common, and the next one shortens
            // "rarest" to "rare"; the text is what gets reported.
            static constexpr const char* MostCommonBirds = "topBirds";
            static constexpr const char* RarestBirds = "rareBirds";
            static constexpr const char* Challenge = "challenge";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> leaderboardButton;
    std::optional<std::string> locationId;
    std::optional<std::string> itemType;
    std::optional<std::string> itemId;

    std::optional<std::string> eventName() const override { return "tappedButtonInLeaderboard"; }

    static constexpr auto JsonFields() {
        using T = TappedLeaderboardButtonPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId),
            engine::json::Field("leaderboardButton", &T::leaderboardButton),
            engine::json::Field("locationId", &T::locationId), engine::json::Field("itemType", &T::itemType),
            engine::json::Field("itemId", &T::itemId));
    }
};

}  // namespace host
