/*
 * Reports which marketplace item was picked, and in which game and session. The four optional
 * strings start unset and are assigned one by one, and JsonFields gives each its key. The name is
 * answered by eventName through the base, so code that holds only an EventPayload can still ask
 * for it.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "selectedMarketPlaceAction": an item of the marketplace was picked (game homepage, legacy
// market).
struct SelectedMarketPlaceActionPayload : EventPayload {
    struct Values {
        struct SingleMarket {
            static constexpr const char* SingleSpendableIds = "singleSpendableIds";
            static constexpr const char* SingleSpendableTypes = "singleSpendableTypes";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> itemId;
    // Qualifies itemId but is not derived from it, so both have to be updated when a record is
    // reused for another item.
    std::optional<std::string> itemType;

    std::optional<std::string> eventName() const override { return "selectedMarketPlaceAction"; }

    static constexpr auto JsonFields() {
        using T = SelectedMarketPlaceActionPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("itemId", &T::itemId),
                                                  engine::json::Field("itemType", &T::itemType));
    }
};

}  // namespace host
