#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "host/bridge/legacy/SwiftMessage.h"
#include "host/messages/PayloadMessage.h"

namespace host {

// The legacy host message: the type number and a payload object whose keys depend on the type.
// It is also the record the platform service is handed when the legacy sender sends it.
struct EngineSwiftMessage : PayloadMessage {
    int32_t SwiftMessageType = 0;
    // The payload object; none is written as null. Held by pointer so that this header needs only
    // the JSON library's declarations.
    std::shared_ptr<const nlohmann::ordered_json> Payload;

    int swiftMessageType() const override { return SwiftMessageType; }

    // The message of `type` with that type's payload shape, each key filled from one argument:
    //   Record: "Message" message, "Value" value, "GameSessionId" gameSessionId, "lastViewVisited"
    //     value, "collectibleTransactionId" id, "gameId" gameId, "hasAddedReaction" state;
    //   GameStatus, GameSpawn, Load, ARSupported: "Message" message;
    //   Analytics: "eventName" message, "properties" value read as JSON (null when unreadable);
    //   UI: "Message" message, "Value" value, "Id" id, "GameId" gameId;
    //   Bugfender: "message" message, "tag" value, "type" role;
    //   any other type: no payload.
    static EngineSwiftMessage Make(SwiftMessage type, const std::string& message, const std::string& value,
                                   const std::string& id, const std::string& gameId, const std::string& role,
                                   bool state, const std::string& gameSessionId);

    // Compact JSON text, keys in the order above.
    std::string Write() const;

    // Deletes every `,"Message":""` (exactly so, without spaces) from compact JSON text: an empty
    // code that follows another member goes; a "Message" that opens its object stays.
    static std::string RemoveEmptyMessageMembers(std::string json);
};

}  // namespace host
