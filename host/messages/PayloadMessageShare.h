/*
 * Carries a file's path to the host with three flags that qualify the share.
 */
#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 12: a file to share.
struct PayloadMessageShare : PayloadMessage {
    std::string path;
    // The flags start as false and are written even then, so the host finds all three keys and a
    // sender sets just those that apply.
    bool postToFeed = false;
    bool ar = false;
    bool gameSelector = false;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Share; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("path", &PayloadMessageShare::path),
                          engine::json::Field("postToFeed", &PayloadMessageShare::postToFeed),
                          engine::json::Field("ar", &PayloadMessageShare::ar),
                          engine::json::Field("gameSelector", &PayloadMessageShare::gameSelector)};
    }
};

}  // namespace host
