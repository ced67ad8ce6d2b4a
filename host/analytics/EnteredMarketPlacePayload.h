/*
 * Records that the marketplace was opened and from which screen. The ids and the screen are
 * optional strings that start unset, and JsonFields pairs them with their keys. The event name is
 * answered separately by eventName.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "enteredMarketPlace": the marketplace was opened, and from where (game homepage, legacy map
// game).
struct EnteredMarketPlacePayload : EventPayload {
    struct Values {
        struct Screen {
            static constexpr const char* SpendablesCamera = "spendablesCamera";
            // The wire text is spendablesMap, which differs from the constant's name, so compare
            // received values with the constant and not with its spelling.
            static constexpr const char* SpendablesHomepage = "spendablesMap";
            static constexpr const char* CollectiblePindrop = "collectiblePindrop";
            static constexpr const char* CollectibleInteraction = "collectibleInteraction";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    // Unset until assigned, which is distinct from an empty string.
    std::optional<std::string> screen;

    std::optional<std::string> eventName() const override { return "enteredMarketPlace"; }

    static constexpr auto JsonFields() {
        using T = EnteredMarketPlacePayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("screen", &T::screen));
    }
};

}  // namespace host
