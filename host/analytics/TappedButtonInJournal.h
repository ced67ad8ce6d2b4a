/*
 * Describes one button press in the journal, with the game, a collectible id and a collected flag
 * beside the button text.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInJournal": a button of the journal.
struct TappedButtonInJournal : EventPayload {
    struct Values {
        struct Button {
            static constexpr const char* OpenJournal = "openJournal";
            static constexpr const char* CollectiblesObtained = "collectiblesObtained";
            static constexpr const char* AllCollectibles = "allCollectibles";
            static constexpr const char* Card = "card";
            static constexpr const char* Back = "back";
            static constexpr const char* CoinShop = "coinShop";
            // Back and CloseCard are separate texts, so closing a card can be told from a press of
            // back.
            static constexpr const char* CloseCard = "closeCard";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> button;
    // False is also the starting value, so it does not show whether the caller set the flag at
    // all.
    bool isCollected = false;
    // Stays unset when no collectible is assigned, which is not the same as an empty string.
    std::optional<std::string> collectibleId;

    std::optional<std::string> eventName() const override { return "tappedButtonInJournal"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInJournal;
        // A new member needs its own entry here; declaring it in the struct does not give it a
        // key.
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("button", &T::button),
                                                  engine::json::Field("isCollected", &T::isCollected),
                                                  engine::json::Field("collectibleId", &T::collectibleId));
    }
};

}  // namespace host
