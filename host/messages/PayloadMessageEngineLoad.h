#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 7 "0": the platform service starts loading the host's data.
struct PayloadMessageEngineLoad : PayloadMessage {
    std::string Message = "0";

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Load; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageEngineLoad::Message)};
    }
};

}  // namespace host
