#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "host/testing/RecordingPlatform.h"

namespace legacymap::test {

// The legacy messages (type, message) a recording platform was given, in order; analytics (type 6)
// left out, and with `onlyType` every other type too.
inline std::vector<std::pair<int, std::string>> LegacyMessagesSent(const host::RecordingPlatform& platform,
                                                                   int onlyType = -1) {
    std::vector<std::pair<int, std::string>> out;
    for (const std::string& text : platform.sent) {
        nlohmann::json m = nlohmann::json::parse(text, nullptr, false);
        if (!m.is_object() || !m.contains("SwiftMessageType")) continue;
        const int type = m["SwiftMessageType"].get<int>();
        if (type == 6 || (onlyType >= 0 && type != onlyType)) continue;
        std::string message;
        if (m.contains("Payload") && m["Payload"].is_object() && m["Payload"].contains("Message") &&
            m["Payload"]["Message"].is_string())
            message = m["Payload"]["Message"].get<std::string>();
        out.emplace_back(type, message);
    }
    return out;
}

}  // namespace legacymap::test
