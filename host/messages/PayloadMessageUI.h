#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 9: asks the host to act on one of its screens (code in `Message`).
struct PayloadMessageUI : PayloadMessage {
    std::string Message;
    std::string Value;
    std::string Id;
    std::string GameId;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::UI; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageUI::Message),
                          engine::json::Field("Value", &PayloadMessageUI::Value),
                          engine::json::Field("Id", &PayloadMessageUI::Id),
                          engine::json::Field("GameId", &PayloadMessageUI::GameId)};
    }
};

}  // namespace host
