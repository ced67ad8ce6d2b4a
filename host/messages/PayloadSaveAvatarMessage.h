/*
 * Carries the result of saving an avatar to the host, using the UI type with a preset sub-code.
 */
#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 9 "7": the avatar was saved.
struct PayloadSaveAvatarMessage : PayloadMessage {
    std::string Message = "7";
    // Both answers are strings, not bools, so they are written as quoted text and stay empty
    // unless the sender sets them.
    std::string isAvatarNew;
    std::string hasAvatarChanged;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::UI; }

    static constexpr auto JsonFields() {
        return std::tuple{
            engine::json::Field("Message", &PayloadSaveAvatarMessage::Message),
            engine::json::Field("isAvatarNew", &PayloadSaveAvatarMessage::isAvatarNew),
            engine::json::Field("hasAvatarChanged", &PayloadSaveAvatarMessage::hasAvatarChanged)};
    }
};

}  // namespace host
