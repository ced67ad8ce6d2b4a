#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "backend/legacy/DatabaseManagerConfigLogin.h"
#include "engine/json/JsonField.h"

namespace backend {

// The legacy data manager's configuration asset: the build type, the switches for development
// logs, scene bundles and the spinner's trace, the editor login and the default base URLs.
struct DatabaseManagerConfig {
    // Numbered like the host's backend environments.
    enum class BuildType { Develop = 0, Staging = 1, Production = 2 };

    static constexpr const char* FileName = "DatabaseManagerConfig.json";

    BuildType buildType = BuildType::Develop;
    bool EnableDevLogs = false;  // development log lines (never in Production)
    bool EnableSceneAssetBundles = false;
    bool EnableSpinnerTrace = false;
    std::shared_ptr<DatabaseManagerConfigLogin> _login;  // the editor login; not stored here
    // Each build type's default base URL (the backend's "/v4" root). Empty in the repository:
    // the real ones come from the host or from local settings.
    std::string BaseURL_Dev;
    std::string BaseURL_Staging;
    std::string BaseURL_Prod;

    // The login's values; empty without a login.
    std::string Username() const { return _login ? _login->Username : ""; }
    std::string Password() const { return _login ? _login->Password : ""; }
    std::string CustomAuth() const { return _login ? _login->CustomAuthToken : ""; }
    // Makes an empty login when none is set.
    void ValidateLoginConfig();

    static std::optional<DatabaseManagerConfig> FromJson(std::string_view text);
    // The built-in configuration of content/data with the editor login; defaults (logged) when
    // the file is missing or unreadable.
    static std::shared_ptr<DatabaseManagerConfig> LoadBuiltIn();

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("buildType", &DatabaseManagerConfig::buildType),
                          engine::json::Field("EnableDevLogs", &DatabaseManagerConfig::EnableDevLogs),
                          engine::json::Field("EnableSceneAssetBundles", &DatabaseManagerConfig::EnableSceneAssetBundles),
                          engine::json::Field("EnableSpinnerTrace", &DatabaseManagerConfig::EnableSpinnerTrace),
                          engine::json::Field("BaseURL_Dev", &DatabaseManagerConfig::BaseURL_Dev),
                          engine::json::Field("BaseURL_Staging", &DatabaseManagerConfig::BaseURL_Staging),
                          engine::json::Field("BaseURL_Prod", &DatabaseManagerConfig::BaseURL_Prod)};
    }
};

}  // namespace backend
