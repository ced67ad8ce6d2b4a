#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace host::legacy {

// The older start-up data record of the host; unlike the current one it has no locale.
struct ClientAppData {
    std::string ClientVersion;
    std::string BaseUrl;
    std::string Environment;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("clientVersion", &ClientAppData::ClientVersion),
                          engine::json::Field("baseUrl", &ClientAppData::BaseUrl),
                          engine::json::Field("environment", &ClientAppData::Environment)};
    }
};

}  // namespace host::legacy
