/*
 * Builds the legacy configuration from its built-in JSON file and attaches the editor login, which
 * is read separately.
 */
#include "backend/legacy/DatabaseManagerConfig.h"

#include "backend/content/BuiltInData.h"
#include "engine/json/JsonRecord.h"
#include "host/log/DeveloperLog.h"

namespace backend {

void DatabaseManagerConfig::ValidateLoginConfig() {
    if (!_login) _login = std::make_shared<DatabaseManagerConfigLogin>();
}

std::optional<DatabaseManagerConfig> DatabaseManagerConfig::FromJson(std::string_view text) {
    DatabaseManagerConfig config;
    if (!engine::json::Read(text, config)) return std::nullopt;
    return config;
}

std::shared_ptr<DatabaseManagerConfig> DatabaseManagerConfig::LoadBuiltIn() {
    auto config = std::make_shared<DatabaseManagerConfig>();
    // The text is parsed into a separate object and moved over only on success, so a failed read
    // leaves the defaults whole.
    if (std::optional<std::string> text = BuiltInData::Read(FileName)) {
        if (std::optional<DatabaseManagerConfig> read = FromJson(*text)) *config = std::move(*read);
        else host::DeveloperLog::LogError("DatabaseManagerConfig: the configuration could not be read; using defaults");
    }
    // Must come after the move above, which replaces the whole object, _login included; the JSON
    // fields do not cover it.
    config->_login = DatabaseManagerConfigLogin::LoadBuiltIn();
    return config;
}

}  // namespace backend
