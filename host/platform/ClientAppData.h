#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace host {

// The host's start-up data, as its `SendAppData` command carries it.
struct ClientAppData {
    std::string ClientVersion;  // the host app's version, sent with every backend request
    std::string BaseUrl;        // the backend's base URL; trailing "/" removed on receipt
    std::string Environment;    // "Develop", "Staging" or "Production", any letter case
    std::string Locale;         // e.g. "en-US"

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("clientVersion", &ClientAppData::ClientVersion),
                          engine::json::Field("baseUrl", &ClientAppData::BaseUrl),
                          engine::json::Field("environment", &ClientAppData::Environment),
                          engine::json::Field("locale", &ClientAppData::Locale)};
    }
};

}  // namespace host
