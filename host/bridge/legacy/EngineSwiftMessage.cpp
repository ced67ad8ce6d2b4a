/*
 * Builds the legacy host messages and turns them into JSON text. Make picks the payload shape for
 * a type and stores it as a JSON object, Write wraps that object and the type number in an
 * envelope, and RemoveEmptyMessageMembers trims the finished text. The sender calls them in that
 * order, and the trimming relies on the compact form that Write produces. Key names and their
 * order come from the JsonFields lists, so editing those changes the text the host receives.
 */
#include "host/bridge/legacy/EngineSwiftMessage.h"

#include <string_view>
#include <tuple>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

namespace host {

namespace {

using engine::json::Field;
using Json = engine::json::Json;

// Make fills this by position, and six neighbouring strings have the same type: reordering the
// members would still compile but put values under the wrong keys.
struct RecordShape {
    std::string Message, Value, GameSessionId, lastViewVisited, collectibleTransactionId, gameId;
    bool hasAddedReaction = false;
    static constexpr auto JsonFields() {
        using T = RecordShape;
        return std::tuple{Field("Message", &T::Message),
                          Field("Value", &T::Value),
                          Field("GameSessionId", &T::GameSessionId),
                          Field("lastViewVisited", &T::lastViewVisited),
                          Field("collectibleTransactionId", &T::collectibleTransactionId),
                          Field("gameId", &T::gameId),
                          Field("hasAddedReaction", &T::hasAddedReaction)};
    }
};

struct MessageShape {
    std::string Message;
    static constexpr auto JsonFields() { return std::tuple{Field("Message", &MessageShape::Message)}; }
};

struct AnalyticsShape {
    std::string eventName;
    // Held as JSON and not as text, so the value nests instead of being quoted: {"a":1} is written
    // as "properties":{"a":1}.
    Json properties;
    static constexpr auto JsonFields() {
        return std::tuple{Field("eventName", &AnalyticsShape::eventName),
                          Field("properties", &AnalyticsShape::properties)};
    }
};

struct UIShape {
    std::string Message, Value, Id, GameId;
    static constexpr auto JsonFields() {
        using T = UIShape;
        return std::tuple{Field("Message", &T::Message), Field("Value", &T::Value), Field("Id", &T::Id),
                          Field("GameId", &T::GameId)};
    }
};

// These keys are lower-case, so the removal of empty "Message" members, which matches case
// exactly, leaves an empty "message" in place.
struct BugfenderShape {
    std::string message, tag, type;
    static constexpr auto JsonFields() {
        using T = BugfenderShape;
        return std::tuple{Field("message", &T::message), Field("tag", &T::tag), Field("type", &T::type)};
    }
};

struct Envelope {
    int32_t SwiftMessageType = 0;
    Json Payload;
    static constexpr auto JsonFields() {
        return std::tuple{Field("SwiftMessageType", &Envelope::SwiftMessageType),
                          Field("Payload", &Envelope::Payload)};
    }
};

template <class T>
std::shared_ptr<const Json> Shape(const T& shape) {
    // The payload is shared and const: copies of a message point at the same object and cannot
    // change it for one another.
    return std::make_shared<const Json>(engine::json::ToJson(shape));
}

}  // namespace

EngineSwiftMessage EngineSwiftMessage::Make(SwiftMessage type, const std::string& message,
                                            const std::string& value, const std::string& id,
                                            const std::string& gameId, const std::string& role, bool state,
                                            const std::string& gameSessionId) {
    EngineSwiftMessage out;
    out.SwiftMessageType = static_cast<int32_t>(type);
    switch (type) {
        case SwiftMessage::Record:
            out.Payload = Shape(RecordShape{message, value, gameSessionId, value, id, gameId, state});
            break;
        case SwiftMessage::GameStatus:
        case SwiftMessage::GameSpawn:
        case SwiftMessage::Load:
        case SwiftMessage::ARSupported:
            out.Payload = Shape(MessageShape{message});
            break;
        case SwiftMessage::Analytics: {
            // Parse logs what it cannot read; the event then goes out without properties.
            std::optional<Json> properties = engine::json::Parse(value);
            out.Payload = Shape(AnalyticsShape{message, properties ? std::move(*properties) : Json()});
            break;
        }
        case SwiftMessage::UI:
            out.Payload = Shape(UIShape{message, value, id, gameId});
            break;
        case SwiftMessage::Bugfender:
            out.Payload = Shape(BugfenderShape{message, value, role});
            break;
        default:
            break;
    }
    return out;
}

std::string EngineSwiftMessage::Write() const {
    // The payload is copied into the envelope, so the message itself is unchanged and can be
    // written again.
    Envelope envelope{SwiftMessageType, Payload ? *Payload : Json()};
    return engine::json::Write(envelope);
}

std::string EngineSwiftMessage::RemoveEmptyMessageMembers(std::string json) {
    // The leading comma belongs to the match, so the rest stays valid JSON:
    // {"a":1,"Message":"","b":2} becomes {"a":1,"b":2}. Quotes inside a string value are escaped
    // in the text, so such a value cannot match.
    constexpr std::string_view member = R"(,"Message":"")";
    // The search resumes at the same position because erasing pulls the following text there; this
    // also catches two matches in a row.
    for (size_t at = json.find(member); at != std::string::npos; at = json.find(member, at))
        json.erase(at, member.size());
    return json;
}

}  // namespace host
