/*
 * Describes one button press on the runner's screens, with the state of the run beside it. The
 * caller picks texts from the nested constants and assigns the fields, passing the points through
 * SetPointsEarned so that the coins follow from them. JsonFields lists points and coins as two
 * separate keys, each tied to its own member, so the coins are not worked out again from the
 * points there.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInRunner": a button of the runner's screens (runner, my-stats).
struct TappedButtonInRunnerPayload : EventPayload {
    struct Values {
        struct Screen {
            static constexpr const char* Track = "track";
            static constexpr const char* LevelAward = "levelAward";
            static constexpr const char* PlayAgainPrompt = "playAgainPrompt";
            static constexpr const char* GameOverPrompt = "gameOverPrompt";
            static constexpr const char* Homepage = "homepage";
            static constexpr const char* CollectibleFlowLeaderboard = "collectibleFlowLeaderboard";
            // This text is "ranking", in the singular, while the runner's time record uses
            // "rankings" for its screen.
            static constexpr const char* Ranking = "ranking";
            static constexpr const char* Inventory = "inventory";
        };
        struct Button {
            static constexpr const char* Magnet = "magnet";
            static constexpr const char* SuperSpeed = "superSpeed";
            static constexpr const char* Back = "back";
            static constexpr const char* LevelNext = "levelNext";
            static constexpr const char* TryAgain = "tryAgain";
            static constexpr const char* BackHome = "backHome";
            static constexpr const char* Play = "play";
            static constexpr const char* Start = "start";
            static constexpr const char* Tools = "tools";
            static constexpr const char* Profile = "profile";
            // The text is the same as Screen::Ranking, so only the key it is stored under tells
            // the button from the screen.
            static constexpr const char* Ranking = "ranking";
            static constexpr const char* Help = "help";
            static constexpr const char* Next = "next";
            static constexpr const char* Challenges = "challenges";
            static constexpr const char* Leaderboard = "leaderboard";
            static constexpr const char* Coins = "coins";
            static constexpr const char* CurrentChallenge = "currentChallenge";
            static constexpr const char* ExpandCurrentChallenge = "expandCurrentChallenge";
            static constexpr const char* CloseCurrentChallenge = "closeCurrentChallenge";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> optionalId;
    std::optional<std::string> button;
    std::optional<std::string> screen;
    int32_t metersRun = 0;
    // Assigning this directly leaves coinsEarned as it was; go through SetPointsEarned to keep the
    // two in step.
    int32_t pointsEarned = 0;
    std::optional<std::string> currentChallenge;
    int32_t coinsEarned = 0;
    std::optional<std::string> themeId;

    // Sets "pointsEarned" and the coins they are worth: one per full 100 points, never below 0.
    void SetPointsEarned(int32_t value) {
        // Stored as given, even when negative: with -250 this field keeps -250 while the coins
        // become 0.
        pointsEarned = value;
        // Integer division drops the remainder, so 99 points give 0 coins and 250 give 2. Without
        // the check, -250 would give -2, as the division truncates toward zero.
        coinsEarned = value > 0 ? value / 100 : 0;
    }

    std::optional<std::string> eventName() const override { return "tappedButtonInRunner"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInRunnerPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("optionalId", &T::optionalId), engine::json::Field("button", &T::button),
            engine::json::Field("screen", &T::screen), engine::json::Field("metersRun", &T::metersRun),
            engine::json::Field("pointsEarned", &T::pointsEarned),
            engine::json::Field("currentChallenge", &T::currentChallenge),
            engine::json::Field("coinsEarned", &T::coinsEarned), engine::json::Field("themeId", &T::themeId));
    }
};

}  // namespace host
