/*
 * Carries the data of one event as public fields and tells the JSON code which key each field goes
 * under. A caller makes the struct and then sets what it knows, with the texts under Values as
 * spellings for the button and screen keys. The event's own name comes from eventName and is not
 * part of the key table.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInTumbra": a button of the chapter game Tumbra (chapter game, my-stats). Made, it
// fills the selected game, the "Game" session and the selected collectible. "level" is text.
struct TappedButtonInTumbraPayload : EventPayload {
    // Fixed spellings for two of the text fields below. Those fields are plain strings and accept
    // other texts too, so using the constants is what keeps the reported values uniform.
    struct Values {
        struct Screen {
            static constexpr const char* Homepage = "homepage";
            static constexpr const char* CollectibleFlowLeaderboard = "collectibleFlowLeaderboard";
            static constexpr const char* Ranking = "ranking";
            static constexpr const char* Inventory = "inventory";
            static constexpr const char* LevelAward = "levelAward";
            static constexpr const char* UnlockedChapter = "unlockedChapter";
            static constexpr const char* UnlockedSpendable = "unlockedSpendable";
            static constexpr const char* EarnedTraining = "earnedTraining";
            static constexpr const char* KeepTraining = "keepTraining";
            static constexpr const char* EarnedXP = "earnedXP";
            static constexpr const char* PotionPopUp = "potionPopUp";
            static constexpr const char* GameOver = "gameOver";
        };
        struct Button {
            static constexpr const char* Back = "back";
            static constexpr const char* Next = "next";
            static constexpr const char* Play = "play";
            static constexpr const char* PlayAgain = "playAgain";
            static constexpr const char* GoTo = "goTo";
            // The same text also exists as a screen, as does "ranking", so the value alone does
            // not tell a button from a screen; the key it is sent under does.
            static constexpr const char* KeepTraining = "keepTraining";
            static constexpr const char* BackHome = "backHome";
            static constexpr const char* Challenges = "challenges";
            static constexpr const char* Leaderboard = "leaderboard";
            static constexpr const char* Coins = "coins";
            static constexpr const char* Tools = "tools";
            static constexpr const char* Profile = "profile";
            static constexpr const char* Ranking = "ranking";
            static constexpr const char* Help = "help";
            static constexpr const char* CurrentChallenge = "currentChallenge";
            static constexpr const char* ExpandCurrentChallenge = "expandCurrentChallenge";
            static constexpr const char* CloseCurrentChallenge = "closeCurrentChallenge";
            static constexpr const char* UsePotion = "usePotion";
            static constexpr const char* DismissPotion = "dismissPotion";
            // The text has a capital O that the constant's name lacks, so one cannot be derived
            // from the other.
            static constexpr const char* TimeoutPotion = "timeOutPotion";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> optionalId;
    std::optional<std::string> gameId;
    std::optional<std::string> button;
    std::optional<std::string> screen;
    std::optional<std::string> collectibleId;
    std::optional<std::string> goToCollectibleId;
    std::optional<std::string> currentChallenge;
    std::optional<std::vector<std::string>> spendableIds;
    std::optional<std::string> level;
    // Not optional, unlike the fields above: a value that was never set reads as 0 and cannot be
    // told from a real 0.
    int32_t xp = 0;

    TappedButtonInTumbraPayload();

    std::optional<std::string> eventName() const override { return "tappedButtonInTumbra"; }

    // A member gets into the table only by an entry here, so a new field needs both its
    // declaration and its line. The key is written out apart from the member's name, which lets a
    // member be renamed without changing the key.
    static constexpr auto JsonFields() {
        using T = TappedButtonInTumbraPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("optionalId", &T::optionalId), engine::json::Field("gameId", &T::gameId),
            engine::json::Field("button", &T::button), engine::json::Field("screen", &T::screen),
            engine::json::Field("collectibleId", &T::collectibleId),
            engine::json::Field("goToCollectibleId", &T::goToCollectibleId),
            engine::json::Field("currentChallenge", &T::currentChallenge),
            engine::json::Field("spendableIds", &T::spendableIds), engine::json::Field("level", &T::level),
            engine::json::Field("xp", &T::xp));
    }
};

}  // namespace host
