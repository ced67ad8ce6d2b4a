#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 0: an error text for the host.
struct PayloadMessageError : PayloadMessage {
    std::string Message;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Error; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageError::Message)};
    }
};

}  // namespace host
