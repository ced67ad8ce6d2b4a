#pragma once
#include <exception>
#include <memory>
#include <string>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "host/platform/ILegacyDataManager.h"

namespace engine {
class SceneObject;
}

namespace backend {

// The older backend facade, reached as Singleton<DatabaseManager>. Its frame holds the settings
// the whole app still reads from it: the player's bearer token (empty means guest), the base URL
// and build type the host hands over, the AR flags and the gated development log.
class DatabaseManager : public core::Singleton<DatabaseManager>, public host::ILegacyDataManager {
public:
    using BuildType = DatabaseManagerConfig::BuildType;

    // Static events, one set per engine, raised by whichever instance completes the operation.
    // Main thread only, like every engine delegate.
    static engine::Delegate<void(DatabaseManagerConfig&)>& OnBuildTypeSet();
    static engine::Delegate<void()>& OnSetAuthTokenDone();

    // The configuration asset (a default one until another is set; null is refused).
    const std::shared_ptr<DatabaseManagerConfig>& GetDatabaseManagerConfig() const { return _config; }
    void SetDatabaseManagerConfig(std::shared_ptr<DatabaseManagerConfig> config);

    // The host's data: the base URL (an empty one is refused) and the build type, which also
    // turns the spinner trace off in Production; then OnBuildTypeSet.
    void SetAppDataFromClient(const std::string& baseUrl, BuildType buildType);

    const std::string& BaseURL() const { return _baseUrl; }
    // Refuses an empty URL: the current one stays and a development line says so.
    void SetBaseURL(const std::string& url);

    // Stores the token (empty: guest), marks authentication as checked, raises OnSetAuthTokenDone.
    // The token is never logged.
    void SetAuthToken(const std::string& authToken);
    const std::string& AuthToken() const { return _authToken; }
    bool IsUserAuthenticated() const { return !_authToken.empty(); }
    bool HasUserCheckedAuthentication() const { return _hasUserCheckedAuthentication; }
    void SetHasUserCheckedAuthentication(bool value) { _hasUserCheckedAuthentication = value; }

    bool IsARSupported() const { return _isARSupported; }
    void SetIsARSupported(bool value) { _isARSupported = value; }
    bool IsARToggled() const { return _isARToggled; }
    void SetIsARToggled(bool value) { _isARToggled = value; }
    bool IsAREnabled() const { return _isARSupported && _isARToggled; }

    // Development lines: written to the engine log only when the registered manager's
    // configuration has EnableDevLogs on and its build type is not Production.
    static void Log(const std::string& message, engine::SceneObject* context = nullptr);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message, engine::SceneObject* context = nullptr);
    // The exception's message, "\n" and its stack trace (none here) at error level, whatever the
    // switch; with includeInnerExceptions the same for each nested exception down the chain.
    static void LogException(const std::exception& ex, bool includeInnerExceptions = false);

    // Registers the singleton, and the first instance as the platform service's legacy manager.
    void WhenCreated() override;

private:
    // The platform service's hand-over (build type as its number).
    void SetAppDataFromClient(const std::string& baseUrl, int buildType) override;
    static bool DevLogsOn();

    std::shared_ptr<DatabaseManagerConfig> _config = std::make_shared<DatabaseManagerConfig>();
    std::string _baseUrl;
    bool _hasUserCheckedAuthentication = false;
    std::string _authToken;
    bool _isARSupported = false;
    bool _isARToggled = false;
};

}  // namespace backend
