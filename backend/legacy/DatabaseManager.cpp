/*
 * Keeps the settings that other code reads from the registered manager and hands out the static
 * events. Host data comes in through SetAppDataFromClient and a player's token through
 * SetAuthToken; both store first and raise their event last, so a listener that reads the manager
 * back sees the new values. The development log functions are static and take their switch from
 * the registered instance's configuration, so they write nothing while no instance is registered.
 */
#include "backend/legacy/DatabaseManager.h"

#include "backend/legacy/UserData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {
// Subscriptions are held here rather than in a manager, so a listener can attach before one exists
// and stays attached when one is replaced.
struct DatabaseManagerEvents {
    engine::Delegate<void(DatabaseManagerConfig&)> onBuildTypeSet;
    engine::Delegate<void()> onSetAuthTokenDone;
    DatabaseManager::Event<const PayloadAppData&> onGetGameDataDone;
    DatabaseManager::Event<const PayloadUserGameData&> onGetPlayerStateDone;
    DatabaseManager::Event<std::shared_ptr<PayloadAchievements>> onCheckForAchievementsSuccess;
    DatabaseManager::Event<> onCheckForAchievementsFailed;
    DatabaseManager::Event<std::shared_ptr<PayloadImpulsePurchaseData>> onImpulseCollectibleSuccess;
    DatabaseManager::Event<> onImpulseCollectibleFailed;
    DatabaseManager::Event<std::shared_ptr<PayloadImpulsePurchaseSpendables>, bool> onImpulseRewardSuccess;
    DatabaseManager::Event<> onImpulseRewardFailed;
    DatabaseManager::Event<std::shared_ptr<PayloadImpulsePurchaseItem>> onImpulseSpendablesSuccess;
    DatabaseManager::Event<> onImpulseSpendablesFailed;
};

// Looked up on each call, not cached: a kept reference would go on naming the earlier engine's
// events after the current engine changes.
DatabaseManagerEvents& Events() { return engine::Engine::Current().GetRegistry().Get<DatabaseManagerEvents>(); }
}  // namespace

engine::Delegate<void(DatabaseManagerConfig&)>& DatabaseManager::OnBuildTypeSet() { return Events().onBuildTypeSet; }

engine::Delegate<void()>& DatabaseManager::OnSetAuthTokenDone() { return Events().onSetAuthTokenDone; }

DatabaseManager::Event<const PayloadAppData&>& DatabaseManager::OnGetGameDataDone() {
    return Events().onGetGameDataDone;
}
DatabaseManager::Event<const PayloadUserGameData&>& DatabaseManager::OnGetPlayerStateDone() {
    return Events().onGetPlayerStateDone;
}
DatabaseManager::Event<std::shared_ptr<PayloadAchievements>>& DatabaseManager::OnCheckForAchievementsSuccess() {
    return Events().onCheckForAchievementsSuccess;
}
DatabaseManager::Event<>& DatabaseManager::OnCheckForAchievementsFailed() {
    return Events().onCheckForAchievementsFailed;
}
DatabaseManager::Event<std::shared_ptr<PayloadImpulsePurchaseData>>&
DatabaseManager::OnGetImpulsePurchaseCollectibleDataSuccess() {
    return Events().onImpulseCollectibleSuccess;
}
DatabaseManager::Event<>& DatabaseManager::OnGetImpulsePurchaseCollectibleDataFailed() {
    return Events().onImpulseCollectibleFailed;
}
DatabaseManager::Event<std::shared_ptr<PayloadImpulsePurchaseSpendables>, bool>&
DatabaseManager::OnGetImpulsePurchaseRewardSpendablesSuccess() {
    return Events().onImpulseRewardSuccess;
}
DatabaseManager::Event<>& DatabaseManager::OnGetImpulsePurchaseRewardSpendablesFailed() {
    return Events().onImpulseRewardFailed;
}
DatabaseManager::Event<std::shared_ptr<PayloadImpulsePurchaseItem>>&
DatabaseManager::OnGetImpulsePurchaseSpendablesDataSuccess() {
    return Events().onImpulseSpendablesSuccess;
}
DatabaseManager::Event<>& DatabaseManager::OnGetImpulsePurchaseSpendablesDataFailed() {
    return Events().onImpulseSpendablesFailed;
}

void DatabaseManager::WhenCreated() {
    Singleton::WhenCreated();
    // Singleton::WhenCreated has to run first, since it settles which instance is registered. A
    // further instance stops here and leaves the three roles with the first.
    if (Instance() != this) return;
    host::ILegacyDataManager::SetCurrent(this);
    ILegacyTransactionSender::SetCurrent(this);
    ILegacyItemTables::SetCurrent(this);
}

// Each role is given up only if it still names this instance, so destroying a surplus manager does
// not take the role from the one in use.
void DatabaseManager::WhenDestroyed() {
    if (ILegacyTransactionSender::Current() == this) ILegacyTransactionSender::SetCurrent(nullptr);
    if (ILegacyItemTables::Current() == this) ILegacyItemTables::SetCurrent(nullptr);
    Singleton::WhenDestroyed();
}

std::string DatabaseManager::GetCurrentGameId() const { return UserData::GameId(); }

// Refusing null keeps _config set for the manager's whole life; SetAppDataFromClient and DevLogsOn
// dereference it without a check.
void DatabaseManager::SetDatabaseManagerConfig(std::shared_ptr<DatabaseManagerConfig> config) {
    if (!config) {
        host::DeveloperLog::LogError("DatabaseManager: a configuration is required; keeping the current one");
        return;
    }
    _config = std::move(config);
}

// An empty URL does not stop the call: the old URL stays, while the build type is still stored and
// the event still raised.
void DatabaseManager::SetAppDataFromClient(const std::string& baseUrl, BuildType buildType) {
    SetBaseURL(baseUrl);
    _config->buildType = buildType;
    // Written into the shared configuration itself, so a later switch back to Develop or Staging
    // does not turn the trace on again.
    if (buildType == BuildType::Production) _config->EnableSpinnerTrace = false;
    auto& event = OnBuildTypeSet();
    // Listeners get the live configuration by mutable reference; what they change stays changed
    // for everyone who holds it.
    if (event) event(*_config);
}

// The number follows BuildType's own numbering: 0 is Develop, 1 Staging, 2 Production.
void DatabaseManager::SetAppDataFromClient(const std::string& baseUrl, int buildType) {
    SetAppDataFromClient(baseUrl, static_cast<BuildType>(buildType));
}

void DatabaseManager::SetBaseURL(const std::string& url) {
    if (url.empty()) {
        LogWarning("Cannot allow empty URL to be assigned. Using existing value: " + _baseUrl);
        return;
    }
    _baseUrl = url;
}

// An empty token still counts as checked, which tells a known guest from a player whose sign-in
// has not been looked at yet. The event is raised even when the token is the same as before.
void DatabaseManager::SetAuthToken(const std::string& authToken) {
    _hasUserCheckedAuthentication = true;
    _authToken = authToken;
    auto& event = OnSetAuthTokenDone();
    if (event) event();
}

bool DatabaseManager::DevLogsOn() {
    DatabaseManager* m = Instance();
    if (!m) return false;
    const DatabaseManagerConfig& c = *m->_config;
    // Production wins over the switch: with EnableDevLogs on, Staging logs and Production does
    // not.
    return c.EnableDevLogs && c.buildType != BuildType::Production;
}

void DatabaseManager::Log(const std::string& message, engine::SceneObject* /*context*/) {
    if (DevLogsOn()) engine::Debug::Log(message);
}

void DatabaseManager::LogWarning(const std::string& message) {
    if (DevLogsOn()) engine::Debug::LogWarning(message);
}

void DatabaseManager::LogError(const std::string& message, engine::SceneObject* /*context*/) {
    if (DevLogsOn()) engine::Debug::LogError(message);
}

// Goes straight to the engine log, past DevLogsOn. The chain is followed by recursion, outermost
// first: A wrapping B wrapping C gives three error entries, A, B, C.
void DatabaseManager::LogException(const std::exception& ex, bool includeInnerExceptions) {
    // No stack traces in this runtime: the line after the message stays empty.
    engine::Debug::LogError(std::string(ex.what()) + "\n");
    if (!includeInnerExceptions) return;
    // Only exceptions thrown with std::throw_with_nested, or otherwise derived from
    // std::nested_exception, carry an inner one; for others the cast gives null and the chain
    // ends.
    auto* nested = dynamic_cast<const std::nested_exception*>(&ex);
    // The nested_ptr check is required: rethrow_nested calls std::terminate when nothing was
    // captured. Rethrowing is how the inner exception's type and message are reached; one not
    // derived from std::exception is swallowed and ends the chain.
    if (nested && nested->nested_ptr()) {
        try {
            nested->rethrow_nested();
        } catch (const std::exception& inner) {
            LogException(inner, true);
        } catch (...) {
        }
    }
}

}  // namespace backend
