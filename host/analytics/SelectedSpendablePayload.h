/*
 * Reports which spendable was picked and for which collectible, within a game and session. All
 * four values are optional strings, and nothing in the record checks that they belong together.
 * JsonFields pairs them with keys, and the base contributes none.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "selectedSpendable": a spendable was picked in a location mini-game.
struct SelectedSpendablePayload : EventPayload {
    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> collectibleId;
    // The same type as collectibleId, so swapping the two still compiles and only shows in the
    // sent data.
    std::optional<std::string> spendableId;

    std::optional<std::string> eventName() const override { return "selectedSpendable"; }

    static constexpr auto JsonFields() {
        using T = SelectedSpendablePayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("collectibleId", &T::collectibleId),
                                                  engine::json::Field("spendableId", &T::spendableId));
    }
};

}  // namespace host
