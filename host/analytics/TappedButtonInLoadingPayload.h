/*
 * Describes one button press on the loading screen, with two times sent along as text.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInLoading": a button of the loading screen.
struct TappedButtonInLoadingPayload : EventPayload {
    struct Values {
        struct Button {
            static constexpr const char* PopupNext = "next";
            // GameNext stands for "pinknext" and PopupNext for "next", so the two presses stay
            // apart in the event.
            static constexpr const char* GameNext = "pinknext";
            static constexpr const char* PopupDismiss = "dismiss";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> button;
    // Both times are text, not numbers like the float duration of the time records, so the caller
    // has to format them before assigning.
    std::optional<std::string> loadTime;
    std::optional<std::string> playTime;

    std::optional<std::string> eventName() const override { return "tappedButtonInLoading"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInLoadingPayload;
        return engine::json::Fields<EventPayload>(
            engine::json::Field("gameId", &T::gameId), engine::json::Field("button", &T::button),
            engine::json::Field("loadTime", &T::loadTime), engine::json::Field("playTime", &T::playTime));
    }
};

}  // namespace host
