#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 5: the id of the game being started.
struct PayloadMessageGameSpawn : PayloadMessage {
    std::string Message;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::GameSpawn; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageGameSpawn::Message)};
    }
};

}  // namespace host
