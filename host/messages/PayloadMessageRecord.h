/*
 * Carries a finished recording to the host together with the game context it was made in and, for
 * a tandemo, details of the other video. The sender fills the members and JsonFields lists what is
 * written, so a member missing from that list would never reach the host.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// Type 1: a recording is finished (`Message` is always "5").
struct PayloadMessageRecord : PayloadMessage {
    std::string Message = "5";
    std::string GameSessionId;
    std::string Value;
    std::string lastViewVisited;
    std::string collectibleTransactionId;
    std::string gameId;
    bool hasAddedReaction = false;
    bool isTandemo = false;
    // The four tandemo details are optional apart from isTandemo; nothing here ties them to that
    // flag, so the sender must keep them consistent.
    std::optional<std::string> tandemoUserId;         // null until set
    std::optional<std::string> tandemoVideoId;        // null until set
    std::optional<std::string> tandemoUsername;       // null until set
    std::optional<std::vector<int32_t>> tandemoRect;  // null until set

    int swiftMessageType() const override { return NativeConstants::SwiftMessage::Record; }

    static constexpr auto JsonFields() {
        // The quoted names are the JSON keys and are independent of the member names: renaming a
        // member leaves the output unchanged, while editing a quoted name changes what the host
        // must read.
        return std::tuple{
            engine::json::Field("Message", &PayloadMessageRecord::Message),
            engine::json::Field("GameSessionId", &PayloadMessageRecord::GameSessionId),
            engine::json::Field("Value", &PayloadMessageRecord::Value),
            engine::json::Field("lastViewVisited", &PayloadMessageRecord::lastViewVisited),
            engine::json::Field("collectibleTransactionId", &PayloadMessageRecord::collectibleTransactionId),
            engine::json::Field("gameId", &PayloadMessageRecord::gameId),
            engine::json::Field("hasAddedReaction", &PayloadMessageRecord::hasAddedReaction),
            engine::json::Field("isTandemo", &PayloadMessageRecord::isTandemo),
            engine::json::Field("tandemoUserId", &PayloadMessageRecord::tandemoUserId),
            engine::json::Field("tandemoVideoId", &PayloadMessageRecord::tandemoVideoId),
            engine::json::Field("tandemoUsername", &PayloadMessageRecord::tandemoUsername),
            engine::json::Field("tandemoRect", &PayloadMessageRecord::tandemoRect)};
    }
};

}  // namespace host
