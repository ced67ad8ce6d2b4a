#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 7 "2": the game layer reached its default state.
struct PayloadMessageEngineReady : PayloadMessage {
    std::string Message = "2";

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Load; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadMessageEngineReady::Message)};
    }
};

}  // namespace host
