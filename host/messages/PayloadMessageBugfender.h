/*
 * Carries one log line to the host as three separate texts.
 */
#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 11: one remote log line.
struct PayloadMessageBugfender : PayloadMessage {
    // Unlike the optional texts of the loading records, these have no unset state: one left alone
    // is an empty string, not null.
    std::string type;
    std::string tag;
    std::string message;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Bugfender; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("type", &PayloadMessageBugfender::type),
                          engine::json::Field("tag", &PayloadMessageBugfender::tag),
                          engine::json::Field("message", &PayloadMessageBugfender::message)};
    }
};

}  // namespace host
