/*
 * Defines the record sent for an abandoned marketplace purchase, with its event name and the list
 * that ties JSON keys to members.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "cancelledMarketPlaceTransaction": the player backed out of a marketplace purchase (game
// homepage, legacy market).
struct CancelledMarketPlaceTransactionPayload : EventPayload {
    // The texts meant for `screen`. The member is a plain optional string, so the compiler does
    // not hold senders to them.
    struct Values {
        struct Screen {
            static constexpr const char* MainMarket = "mainMarket";
            static constexpr const char* SpecialInfo = "specialInfo";
            static constexpr const char* PackInfo = "packInfo";
            static constexpr const char* SingleMarket = "singleMarket";
            static constexpr const char* SingleInfo = "singleInfo";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> screen;

    std::optional<std::string> eventName() const override { return "cancelledMarketPlaceTransaction"; }

    static constexpr auto JsonFields() {
        using T = CancelledMarketPlaceTransactionPayload;
        // Each entry pairs a JSON key with a member. A new member needs an entry here too, and
        // renaming a member leaves the key as it is.
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("screen", &T::screen));
    }
};

}  // namespace host
