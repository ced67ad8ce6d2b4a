#pragma once
#include <cstdint>
#include <tuple>

#include "engine/json/JsonField.h"

namespace host {

// The envelope of one host message: the type number and the payload record.
template <class T>
struct PayloadSendMessage {
    int32_t SwiftMessageType = 0;
    T Payload;

    explicit PayloadSendMessage(const T& payload)
        : SwiftMessageType(payload.swiftMessageType()), Payload(payload) {}

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("SwiftMessageType", &PayloadSendMessage::SwiftMessageType),
                          engine::json::Field("Payload", &PayloadSendMessage::Payload)};
    }
};

}  // namespace host
