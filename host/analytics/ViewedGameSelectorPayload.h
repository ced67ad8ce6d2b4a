#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "viewedGameSelector": the game selector was shown; the event has no keys.
struct ViewedGameSelectorPayload : EventPayload {
    std::optional<std::string> eventName() const override { return "viewedGameSelector"; }

    static constexpr auto JsonFields() { return engine::json::Fields<EventPayload>(); }
};

}  // namespace host
