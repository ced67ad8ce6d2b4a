#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 6: an analytics event, its name and its own fields under "properties".
template <class T>
struct PayloadMessageAnalytic : PayloadMessage {
    std::optional<std::string> eventName;  // null until set
    T properties;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Analytics; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("eventName", &PayloadMessageAnalytic::eventName),
                          engine::json::Field("properties", &PayloadMessageAnalytic::properties)};
    }
};

}  // namespace host
