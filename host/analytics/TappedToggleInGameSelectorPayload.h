/*
 * Reports which toggle was switched and the state that goes with it, as two JSON keys.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedToggleInGameSelector": a toggle of the game selector was switched.
struct TappedToggleInGameSelectorPayload : EventPayload {
    struct Toggle {
        static constexpr const char* AR = "ar";
        // The reported word is "sound", not the constant's name.
        static constexpr const char* Audio = "sound";
        static constexpr const char* Settings = "settings";
    };

    std::optional<std::string> toggle;
    // Starts as false, so a caller that does not set it reports the toggle as off.
    bool enabled = false;

    std::optional<std::string> eventName() const override { return "tappedToggleInGameSelector"; }

    static constexpr auto JsonFields() {
        using T = TappedToggleInGameSelectorPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("toggle", &T::toggle),
                                                  engine::json::Field("enabled", &T::enabled));
    }
};

}  // namespace host
