/*
 * Describes one button press on the custom background screen as a named event that adds a button
 * text and a capture count.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInCustomBackground": a button of the custom background screen (avatar creator).
struct TappedButtonInCustomBackgroundPayload : EventPayload {
    struct Values {
        struct Button {
            // The constant's name and its text differ here: WhenStarted puts "start" in the
            // record.
            static constexpr const char* WhenStarted = "start";
            static constexpr const char* Back = "back";
            static constexpr const char* Capture = "capture";
            static constexpr const char* Delete = "delete";
            static constexpr const char* Confirm = "confirm";
        };
    };

    // Any string fits as far as the compiler is concerned; the constants above only keep the
    // spelling the same between callers.
    std::optional<std::string> button;
    int32_t captureCount = 0;

    std::optional<std::string> eventName() const override { return "tappedButtonInCustomBackground"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInCustomBackgroundPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("button", &T::button),
                                                  engine::json::Field("captureCount", &T::captureCount));
    }
};

}  // namespace host
