/*
 * Describes one button press in the game selector as an event whose only key of its own is the
 * button.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInSelector": a button of the game selector.
struct TappedButtonInGameSelectorPayload : EventPayload {
    struct Values {
        struct Button {
            static constexpr const char* Offline = "offline";
        };
    };

    std::optional<std::string> button;

    // The event name has no "Game" in it, unlike the type name, so neither can be derived from the
    // other.
    std::optional<std::string> eventName() const override { return "tappedButtonInSelector"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInGameSelectorPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("button", &T::button));
    }
};

}  // namespace host
