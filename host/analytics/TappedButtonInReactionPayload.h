/*
 * Describes one button press in the reaction panel or state, with the session, game and video ids
 * it belongs to.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInReaction": a button of the reaction panel and state.
struct TappedButtonInReactionPayload : EventPayload {
    struct Values {
        struct Button {
            // These constants are in lower case and match their texts exactly, unlike the
            // capitalised names in the other button lists.
            static constexpr const char* redo = "redo";
            static constexpr const char* skip = "skip";
            static constexpr const char* next = "next";
        };
    };

    std::optional<std::string> gameSessionId;
    std::optional<std::string> gameId;
    // The key has the same underscore as the member, unlike the camel case used for other keys in
    // this record.
    std::optional<std::string> video_id;
    // Starts unset, so a record made without an assignment names no button.
    std::optional<std::string> button;

    std::optional<std::string> eventName() const override { return "tappedButtonInReaction"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInReactionPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("video_id", &T::video_id),
                                                  engine::json::Field("button", &T::button));
    }
};

}  // namespace host
