/*
 * Reports the backend's answer to a marketplace transaction, together with the item and the ids
 * involved. The outcome is held twice, as a flag and as a response code in text, and both are
 * assigned separately. JsonFields pairs each member with a key of the same name.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "initializedMarketPlaceTransaction": a marketplace transaction was answered by the backend (game
// homepage, legacy data manager).
struct InitializedMarketPlaceTransactionPayload : EventPayload {
    struct Values {
        // The codes are strings to match apiResponseCode; an integer status has to be turned into
        // text first, for example 400 into "400".
        struct APIResponse {
            static constexpr const char* Code400 = "400";
            static constexpr const char* Code502 = "502";
            static constexpr const char* Code403 = "403";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    // Nothing derives this from apiResponseCode. Setting the code to "502" leaves the flag as it
    // was, so the caller keeps the two in agreement.
    bool wasSuccessful = false;
    std::optional<std::string> apiResponseCode;
    std::optional<std::string> transactionId;
    std::optional<std::string> itemId;
    std::optional<std::string> itemType;
    // This and singleSpendableCounts are single strings and not lists, so several ids or counts
    // have to be joined into one text before they are assigned.
    std::optional<std::string> singleSpendableIds;
    std::optional<std::string> singleSpendableCounts;

    std::optional<std::string> eventName() const override { return "initializedMarketPlaceTransaction"; }

    static constexpr auto JsonFields() {
        using T = InitializedMarketPlaceTransactionPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameId", &T::gameId),
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("wasSuccessful", &T::wasSuccessful),
            engine::json::Field("apiResponseCode", &T::apiResponseCode),
            engine::json::Field("transactionId", &T::transactionId),
            engine::json::Field("itemId", &T::itemId), engine::json::Field("itemType", &T::itemType),
            engine::json::Field("singleSpendableIds", &T::singleSpendableIds),
            engine::json::Field("singleSpendableCounts", &T::singleSpendableCounts));
    }
};

}  // namespace host
