#pragma once

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 13: the player chose to record the avatar video again (empty payload).
struct PayloadMessageRedoAvatarRecord : PayloadMessage {
    int swiftMessageType() const override { return NativeConstants::SwiftMessage::RedoAvatarRecord; }

    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace host
