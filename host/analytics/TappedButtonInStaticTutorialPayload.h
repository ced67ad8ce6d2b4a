/*
 * Describes one button press on a tutorial screen, as an event that takes its game and session ids
 * when it is made.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInStaticTutorial": a button of a tutorial screen. Made, it fills the legacy
// session's game session id and the selected game.
struct TappedButtonInStaticTutorialPayload : EventPayload {
    struct Values {
        struct Button {
            static constexpr const char* SwipeNext = "swipeNext";
            static constexpr const char* Exit = "exit";
            static constexpr const char* GotIt = "gotIt";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    std::optional<std::string> button;
    // A number starting at 0, unlike the avatar tutorial's "PageIndex", which is optional text
    // with a capital P.
    int32_t pageIndex = 0;

    // Not an empty default: making a record reads the analytics context, so make it while the
    // session and game it reports are still current. The button and pageIndex are left for the
    // caller.
    TappedButtonInStaticTutorialPayload();

    std::optional<std::string> eventName() const override { return "tappedButtonInStaticTutorial"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInStaticTutorialPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("button", &T::button),
                                                  engine::json::Field("pageIndex", &T::pageIndex));
    }
};

}  // namespace host
