/*
 * Carries a networked event to the host as two plain integers, without the Message text that many
 * other records use.
 */
#pragma once
#include <cstdint>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 3: a networked-experience event.
struct PayloadMessageNetworkEvent : PayloadMessage {
    // Both numbers start at 0, so an unset one cannot be told from a real 0.
    int32_t networkEvent = 0;
    int32_t playerId = 0;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::NetworkEvent; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("networkEvent", &PayloadMessageNetworkEvent::networkEvent),
                          engine::json::Field("playerId", &PayloadMessageNetworkEvent::playerId)};
    }
};

}  // namespace host
