/*
 * Describes one button press on the my-stats screens, together with the tab and the ids it
 * concerns. The nested constants supply texts for the tab and the button, while the fields
 * themselves start unset. eventName and JsonFields then give the event's name and the keys that
 * belong to the members.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInMyStats": a button of the my-stats screens (game states).
struct TappedButtonInMyStats : EventPayload {
    struct Values {
        struct Tab {
            static constexpr const char* Challenges = "challenges";
            static constexpr const char* Leaderboard = "leaderboard";
        };
        struct Button {
            static constexpr const char* Back = "back";
            static constexpr const char* Coins = "coins";
            static constexpr const char* HardwareBack = "hardwareBack";
            static constexpr const char* LeaderboardRightBarButton = "leaderboardRightBarButton";
            // This is a type nested in Button, not a text like Tab::Challenges, so its constants
            // are reached as Values::Button::Challenges::ExpandChallenge.
            struct Challenges {
                static constexpr const char* ExpandChallenge = "expandChallenge";
                // The text is "backMaps", which does not follow the constant's name.
                static constexpr const char* BackToMap = "backMaps";
            };
            struct Leaderboard {
                static constexpr const char* ExpandLeaderCategory = "expandLeaderCategory";
                static constexpr const char* CollapseLeaderCategory = "collapseLeaderCategory";
                static constexpr const char* Profile = "profile";
            };
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> tab;
    std::optional<std::string> optionalId;
    // A key separate from gameSessionId; both are optional text, so mixing them up still compiles.
    std::optional<std::string> sessionId;
    std::optional<std::string> button;

    std::optional<std::string> eventName() const override { return "tappedButtonInMyStats"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInMyStats;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("tab", &T::tab),
            engine::json::Field("optionalId", &T::optionalId),
            engine::json::Field("sessionId", &T::sessionId), engine::json::Field("button", &T::button));
    }
};

}  // namespace host
