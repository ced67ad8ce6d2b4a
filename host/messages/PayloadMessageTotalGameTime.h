/*
 * Carries the two ends of a play period to the host as texts.
 */
#pragma once
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 10: the start and end of a play period.
struct PayloadMessageTotalGameTime : PayloadMessage {
    // Both are free text to this record: their format and order are up to the sender, and nothing
    // checks them here.
    std::string start;
    std::string end;

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::TotalGameTime; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("start", &PayloadMessageTotalGameTime::start),
                          engine::json::Field("end", &PayloadMessageTotalGameTime::end)};
    }
};

}  // namespace host
