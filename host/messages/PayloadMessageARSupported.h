#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 8: "True" or "False", whether the device supports AR.
struct PayloadMessageARSupported : PayloadMessage {
    std::string Message;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::ARSupported; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageARSupported::Message)};
    }
};

}  // namespace host
