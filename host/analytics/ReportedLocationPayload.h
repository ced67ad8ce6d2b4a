/*
 * Reports a location together with the item it concerns. The item is named by a type and an id
 * that are assigned separately, and the ItemType constants give the spellings for the type.
 * JsonFields exposes the five optional strings.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "reportedLocation": the player reported a location of an item.
struct ReportedLocationPayload : EventPayload {
    struct Values {
        struct ItemType {
            static constexpr const char* collectible = "collectible";
            static constexpr const char* spendable = "spendable";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> locationId;
    // Set it together with itemId: an id alone does not say whether it belongs to a collectible or
    // a spendable.
    std::optional<std::string> itemType;
    std::optional<std::string> itemId;

    std::optional<std::string> eventName() const override { return "reportedLocation"; }

    static constexpr auto JsonFields() {
        using T = ReportedLocationPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameSessionId", &T::gameSessionId),
            engine::json::Field("gameId", &T::gameId), engine::json::Field("locationId", &T::locationId),
            engine::json::Field("itemType", &T::itemType), engine::json::Field("itemId", &T::itemId));
    }
};

}  // namespace host
