#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 4: a game was loaded or unloaded, or offline mode changed.
struct PayloadMessageGameStatus : PayloadMessage {
    std::string Message;
    std::string Value;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::GameStatus; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageGameStatus::Message),
                          engine::json::Field("Value", &PayloadMessageGameStatus::Value)};
    }
};

}  // namespace host
