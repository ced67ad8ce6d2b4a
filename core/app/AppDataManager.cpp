/*
 * Loads the app data from the backend or the offline copy and holds what the rest of the app reads
 * from it: the game list, the player's identity, the AR toggle, session ids and the running game's
 * data managers. Both sources meet in LoadSuccess, which validates, saves and processes the data
 * before it calls the caller back; failures meet in LoadError. Many getters forward to the legacy
 * database manager, whose tables ProcessData refreshes, so they answer with a default while that
 * manager is missing. The auth token is kept here and passed to the legacy manager as well. Set-up
 * must come before loading, because it prepares the legacy manager and adds the avatar and
 * code-redemption components.
 */
#include "core/app/AppDataManager.h"

#include <algorithm>
#include <chrono>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/requests/RequestAppData.h"
#include "backend/web/BackendServices.h"
#include "backend/web/RequestImpl.h"
#include "core/AsyncProcessor.h"
#include "core/Encrypt.h"
#include "core/IGameDataManager.h"
#include "backend/redemption/CodeRedemptionDataManager.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/DeviceSupport.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/Device.h"
#include "host/platform/IPlatformService.h"

namespace core {

namespace {

// Clean-up can run when no engine exists any more. The clean-up methods ask this before
// engine::Destroy and otherwise just drop their references.
bool EngineRuns() {
    return engine::Engine::CurrentOrNull() != nullptr;
}

// Runs on AsyncProcessor and not on the manager's own object, so it has to find out for itself
// whether the manager still exists. The url is taken by value because the coroutine outlives the
// call that started it.
engine::Routine ProfilePictureCR(engine::Ref<AppDataManager> self, std::string url) {
    std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequestTexture::GetTexture(url);
    request->SendWebRequest();
    while (!request->IsDone()) {
        co_await engine::NextFrame{};
        // The manager may have been destroyed during the frame just waited, so the reference is
        // resolved again after each wait. A destroyed manager or an inactive scene object ends the
        // download without touching the picture.
        AppDataManager* manager = self.Get();
        engine::SceneObject* object = manager ? manager->GetSceneObject() : nullptr;
        if (!object || !object->ActiveInHierarchy()) {
            request->Dispose();
            co_return;
        }
    }
    // A failed download is logged and leaves the present picture as it is. The manager is looked
    // up once more in the other branch, since the loop's pointer is out of scope and the loop may
    // not have run at all.
    if (request->IsNetworkError() || request->IsHttpError()) {
        host::DeveloperLog::LogWarning("Failed to load: " + url + "\n" + request->Error());
    } else if (AppDataManager* manager = self.Get()) {
        // An answer that is no image keeps the previous picture (the handler logs what came).
        if (std::shared_ptr<engine::Texture2D> texture =
                engine::net::DownloadHandlerTexture::GetContent(*request))
            manager->SetProfilePicTexture(std::move(texture));
    }
    request->Dispose();
}

}  // namespace

// --- set-up and clean-up ------------------------------------------------------------------------

void AppDataManager::Setup() {
    DataManager::Setup();
    _isAssetBundlesSupported = true;
    LegecySetup();
    SetupAvatarDataManager();
    SetupCodeRedemptionDataManager();
}

// Safe to repeat for the two added components: each clean-up clears its reference first and does
// nothing further when that reference was already empty.
void AppDataManager::Cleanup() {
    DataManager::Cleanup();
    LegecyCleanup();
    CleanupAvatarDataManager();
    CleanupCodeRedemptionDataManager();
}

void AppDataManager::LegecySetup() {
    if (backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get()) legacy->Setup();
}

void AppDataManager::LegecyCleanup() {
    if (backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get()) legacy->Cleanup();
}

void AppDataManager::SetupAvatarDataManager() {
    engine::SceneObject* object = GetSceneObject();
    // A repeated set-up keeps the manager it made.
    if (!object || _avatarDataManager) return;
    // The component is added to this manager's own scene object, and the field is filled before
    // Setup runs, so code that Setup reaches can already find it.
    auto* manager = object->AddComponent<avatar::AvatarDataManager>();
    _avatarDataManager = manager;
    manager->Setup();
}

void AppDataManager::CleanupAvatarDataManager() {
    avatar::AvatarDataManager* manager = _avatarDataManager.Get();
    _avatarDataManager = nullptr;
    if (manager && EngineRuns()) engine::Destroy(manager);
}

void AppDataManager::SetupCodeRedemptionDataManager() {
    engine::SceneObject* object = GetSceneObject();
    if (!object || _codeRedemptionDataManager) return;
    auto* manager = object->AddComponent<backend::CodeRedemptionDataManager>();
    manager->Setup();
    _codeRedemptionDataManager = manager;
}

// Unlike the avatar manager, this one has its own Cleanup, which runs even when no engine is left;
// just the destruction of the component depends on the engine.
void AppDataManager::CleanupCodeRedemptionDataManager() {
    backend::CodeRedemptionDataManager* manager = _codeRedemptionDataManager.Get();
    _codeRedemptionDataManager = nullptr;
    if (!manager) return;
    manager->Cleanup();
    if (EngineRuns()) engine::Destroy(manager);
}

// --- loading ------------------------------------------------------------------------------------

void AppDataManager::Load(SuccessCallback onSuccess, ErrorCallback onError) {
    LoadFromBackend(std::move(onSuccess), std::move(onError));
}

// Starts a fresh request and reports through exactly the callbacks given here. An earlier request
// still held is disposed before the new one takes its place. Without a platform service the
// platform parameter is sent as an empty string.
void AppDataManager::LoadFromBackend(SuccessCallback onSuccess, ErrorCallback onError) {
    if (_requestAppData) _requestAppData->Dispose();
    auto parameters = std::make_shared<backend::RequestAppData::Parameters>();
    host::IPlatformService* platform = backend::BackendServices::GetPlatformService();
    parameters->platform = platform ? platform->GetPlatform() : std::string();
    auto request = std::make_shared<backend::RequestAppData>(parameters);
    // The player hears of a backend that does not answer within the start-up's bound, whatever
    // the retries have left.
    request->timeLimit = backend::BackendServices::StartupLimit();

    // The request outlives a destroyed manager until its outcome; then nobody is left to answer.
    engine::Ref<AppDataManager> self(this);
    // The success handler carries onError too, because an answer that arrives but fails validation
    // still ends as a failed load.
    request->onSuccess = [self, onSuccess, onError](std::shared_ptr<backend::PayloadAppData> payload) {
        if (AppDataManager* manager = self.Get()) manager->LoadSuccess(std::move(payload), onSuccess, onError);
    };
    // One handler serves error, drop, timeout and cancellation, so the caller sees a single kind
    // of failure whichever way the request ended. All handlers are in place before Send, so even
    // an outcome reported during Send would find them.
    auto failed = [self, onError](backend::IWebService* webService) {
        if (AppDataManager* manager = self.Get()) manager->LoadError(onError, webService);
    };
    request->onError = failed;
    request->onDrop = failed;
    request->onTimeout = failed;
    request->onCancelled = failed;
    _requestAppData = request;
    request->Send();
}

// Answers within the call, with no request. A missing store or an empty one is a failure with a
// null web service, so an error callback must cope with null.
void AppDataManager::LoadFromCache(SuccessCallback onSuccess, ErrorCallback onError) {
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    std::shared_ptr<backend::PayloadAppData> cached = store ? store->GetAppData() : nullptr;
    if (!cached) {
        LoadError(onError, nullptr);
        return;
    }
    // A copy: the store's own record changes with its next save.
    LoadSuccess(std::make_shared<const backend::PayloadAppData>(*cached), onSuccess, onError);
}

// The common end of backend and cache loads. The order matters: validation comes before saving so
// that bad data cannot replace the stored copy, and processing comes before onSuccess so that the
// callback already finds the new games and tiles through the getters. Cached data passes through
// here as well and is therefore saved again.
void AppDataManager::LoadSuccess(std::shared_ptr<const backend::PayloadAppData> appData,
                                 const SuccessCallback& onSuccess, const ErrorCallback& onError) {
    if (!appData) return;
    if (!appData->Validate()) {
        // Neither stored nor used: the good offline copy stays, and the start-up takes its
        // failed-load road.
        host::DeveloperLog::LogError("AppDataManager - the app data has no games; the load failed");
        LoadError(onError, nullptr);
        return;
    }
    if (backend::OfflineManager* store = backend::OfflineManager::Instance())
        store->SaveAppData(appData.get());
    _appData = appData;
    ProcessData(*appData);
    // The player's results that an earlier run sent without the backend's answer go again now.
    if (backend::OfflineManager* store = backend::OfflineManager::Instance()) store->SendUnacknowledged(_authToken);
    if (onSuccess) onSuccess();
}

void AppDataManager::LoadError(const ErrorCallback& onError, backend::IWebService* webService) {
    if (onError) onError(webService);
}

// Builds new read-only objects from the payload and swaps them in whole, so code still holding a
// shared pointer to the former ones keeps a consistent, if older, view.
void AppDataManager::ProcessData(const backend::PayloadAppData& appData) {
    _dataApp = std::make_shared<const DataApp>(appData);
    ProcessDataLegacy(appData);
    _payloadGameTiles = std::make_shared<const PayloadGameTiles>(appData);
}

void AppDataManager::ProcessDataLegacy(const backend::PayloadAppData& appData) {
    // App data loaded here (from the backend or the offline copy) rebuilds the legacy manager's
    // item tables as its own load would.
    if (backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get()) legacy->AppDataPatch(appData);
}

// --- player identity ----------------------------------------------------------------------------

backend::DatabaseManager* AppDataManager::LegacyManager() const {
    // The manager's own legacy reference wins; the global instance is the fallback. The token and
    // the AR flags go through this choice, while the game look-ups and editor settings use the own
    // reference alone.
    if (backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get()) return legacy;
    return backend::DatabaseManager::Instance();
}

// An empty token means sign-out: the user name and the avatar data go with it. A non-empty token
// leaves the user name alone, so a new player's name has to be set separately through SetUserName.
void AppDataManager::SetAuthToken(const std::string& val) {
    _authToken = val;
    if (backend::DatabaseManager* legacy = LegacyManager()) legacy->SetAuthToken(val);
    if (!val.empty()) return;
    _userName.clear();
    if (avatar::AvatarDataManager* avatar = _avatarDataManager.Get()) {
        avatar->ClearAvatarData();
        // The user name changed: the previous player's tutorial keys must not stay in use.
        avatar->SetTutorialKeys();
    }
}

// With no legacy manager to ask, the player counts as a guest.
bool AppDataManager::IsUserGuest() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->IsUserGuest() : true;
}

void AppDataManager::SetUserName(const std::string& val) {
    // The name is stored before the tutorial keys are set anew, so that they follow the new player
    // and not the previous one.
    _userName = val;
    if (avatar::AvatarDataManager* avatar = _avatarDataManager.Get()) avatar->SetTutorialKeys();
    UpdateUserData();
}

// --- selected game and look-ups -----------------------------------------------------------------

void AppDataManager::SetGameIdSelected(const std::string& val) {
    _gameIdSelected = val;
    // Every selection of a game starts a new session id, even if the same game is chosen again.
    // Clearing the selection with an empty id leaves the last session id readable.
    if (!val.empty()) GenerateGameSessionId();
}

// Finds the id of the first game whose launch command equals the given type, skipping entries
// without game data. The comparison is exact, and the result is an empty string when nothing
// matches or no app data is loaded.
std::string AppDataManager::GetGameId(std::string_view gameType) const {
    if (!_appData) return {};
    for (const backend::PayloadGame& game : _appData->games)
        if (game.gameData && game.gameData->launchCommand == gameType) return game.gameData->id;
    return {};
}

std::string AppDataManager::GetGameId(backend::GamesCollection::GameType gameType) const {
    return GetGameId(backend::GamesCollection::GameTypeName(gameType));
}

const backend::PayloadGameData* AppDataManager::GetPayloadGameData() const {
    // Null covers three cases alike: no app data yet, no game selected and an id the data does not
    // hold. Callers must check for it.
    const backend::PayloadGameData* game = _dataApp ? _dataApp->DataGames().Find(_gameIdSelected) : nullptr;
    if (!game) host::DeveloperLog::LogWarning("No game found with the id: " + _gameIdSelected);
    return game;
}

std::optional<std::string> AppDataManager::GetGameDisplayName(const std::string& id) const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetGameDisplayName(id) : std::nullopt;
}

std::optional<std::string> AppDataManager::GetGameSelectedDisplayName() const {
    return GetGameDisplayName(_gameIdSelected);
}

const backend::GameTileData* AppDataManager::GetGameTileData(const std::string& id) const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetGameTileData(id) : nullptr;
}

std::optional<std::string> AppDataManager::GetGameStateKey(const std::string& id) const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetGameStateKey(id) : std::nullopt;
}

std::optional<std::vector<std::string>> AppDataManager::GetGameAssetBundleLabels(
    const std::string& id) const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetGameAssetBundleLabels(id) : std::nullopt;
}

std::optional<std::vector<std::string>> AppDataManager::GetGameRequiredFiles(const std::string& id) const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetGameRequiredFiles(id) : std::nullopt;
}

bool AppDataManager::IsEnableDevLogs() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy && legacy->IsEnableDevLogs();
}

bool AppDataManager::IsEnableSceneAssetBundles() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy && legacy->IsEnableSceneAssetBundles();
}

std::string AppDataManager::GetEditorBaseUrl() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetEditorBaseUrl() : std::string();
}

int AppDataManager::GetEditorEnviroment() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    // Develop is the environment assumed without a legacy manager.
    return legacy ? legacy->GetEditorEnviroment()
                  : static_cast<int>(backend::DatabaseManagerConfig::BuildType::Develop);
}

std::string AppDataManager::GetEditorUsername() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetEditorUsername() : std::string();
}

std::string AppDataManager::GetEditorPassword() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetEditorPassword() : std::string();
}

std::string AppDataManager::GetEditorOverrideAuthToken() const {
    backend::DatabaseManagerLegacy* legacy = _legacyDatabaseManager.Get();
    return legacy ? legacy->GetEditorOverrideAuthToken() : std::string();
}

// --- device and toggles -------------------------------------------------------------------------

bool AppDataManager::IsARSupported() const {
    backend::DatabaseManager* legacy = LegacyManager();
    return legacy && legacy->IsARSupported();
}

void AppDataManager::SetIsARSupported(bool val) {
    if (backend::DatabaseManager* legacy = LegacyManager()) legacy->SetIsARSupported(val);
}

// Needs loaded app data and either AR support or the device setting, and then a model that is not
// on the blacklist. For example, a device without AR whose setting is on can record, unless its
// model name appears in the list exactly as the device reports it.
bool AppDataManager::IsRecordingSupported() const {
    // The device setting lets a device without AR record (the headless host and tests).
    if ((!IsARSupported() && !engine::DeviceSupport::IsRecordingSupported()) || !_appData) return false;
    const std::vector<std::string>& blacklist = _appData->recordingBlacklist;
    return std::find(blacklist.begin(), blacklist.end(), host::Device::DeviceModel()) == blacklist.end();
}

// A player who never touched the toggle has it on: a missing key gives true, a stored 0 gives
// false and a stored 1 gives true. Reading also copies the result to the legacy manager, which is
// why this getter is not const.
bool AppDataManager::GetARToggle() {
    bool toggled = true;
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        const engine::Prefs& prefs = e->GetPrefs();
        toggled = !prefs.HasKey(_toggleARPlayerPrefsKey) || prefs.GetInt(_toggleARPlayerPrefsKey) > 0;
    }
    if (backend::DatabaseManager* legacy = LegacyManager()) legacy->SetIsARToggled(toggled);
    return toggled;
}

void AppDataManager::SetARToggle(bool val) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->GetPrefs().SetInt(_toggleARPlayerPrefsKey, val ? 1 : 0);
    if (backend::DatabaseManager* legacy = LegacyManager()) legacy->SetIsARToggled(val);
}

bool AppDataManager::IsArAllowed() {
    // The toggle is read, and copied to the legacy manager, just when AR is supported, because the
    // second operand is skipped otherwise.
    return IsARSupported() && GetARToggle();
}

// --- the running game's data managers -----------------------------------------------------------

void AppDataManager::AdoptUserGameDataManager(session::IUserGameDataManager* manager) {
    // The seam hands over the manager as its interface, whose type this target does not see;
    // the component to set up and later destroy is the one just added to this object.
    engine::SceneObject* object = GetSceneObject();
    std::vector<engine::Component*> components =
        object ? object->Components() : std::vector<engine::Component*>();
    // Relies on being called straight after the component was added, while it is still last in the
    // list; adding another component in between would adopt the wrong one. A null manager clears
    // both fields.
    engine::Component* added = manager && !components.empty() ? components.back() : nullptr;
    _userDataManager = added ? manager : nullptr;
    _userDataManagerComponent = added;
    if (auto* setup = dynamic_cast<IComponentSetup*>(added)) setup->Setup();
}

void AppDataManager::CleanupGameDataManager() {
    // Just forgets the pointer and destroys nothing, in contrast to CleanupUserGameDataManager,
    // which destroys the component it adopted.
    _gameDataManager = nullptr;
}

void AppDataManager::SetGameDataManager(session::IGameDataManager* gameDataManager) {
    _gameDataManager = gameDataManager;
}

session::IUserGameDataManager* AppDataManager::GetUserGameDataManager() const {
    // The raw interface pointer cannot tell that its object is gone, so the component reference
    // decides: once the component is destroyed, callers get null.
    return _userDataManagerComponent ? _userDataManager : nullptr;
}

void AppDataManager::CleanupUserGameDataManager() {
    engine::Component* component = _userDataManagerComponent.Get();
    _userDataManagerComponent = nullptr;
    _userDataManager = nullptr;
    if (component && EngineRuns()) engine::Destroy(component);
}

// --- session ids --------------------------------------------------------------------------------

std::string AppDataManager::GeneratUniqueId(const std::string& context) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // The engine's clock is preferred, with the system clock as the fallback when no engine runs.
    auto now = e ? engine::WallClockNow(*e) : std::chrono::system_clock::now();
    engine::compat::DateTime local =
        engine::compat::FromSystemClock(now, engine::compat::DateTimeKind::Local);
    return Encrypt::Md5Sum(host::Device::DeviceUniqueIdentifier() + " " +
                           engine::compat::ToString(local, "yyyyMMddHHmmssFFF") + context);
}

std::string AppDataManager::CreateSessionId(const std::string& name) {
    std::string id = GeneratUniqueId(name);
    // Replaces an id already held under this name; each name keeps its latest id.
    _sessionIds[name] = id;
    return id;
}

// Looks up without creating: a name that has had no CreateSessionId call yields nullopt.
std::optional<std::string> AppDataManager::GetSessionId(const std::string& name) const {
    auto it = _sessionIds.find(name);
    if (it == _sessionIds.end()) return std::nullopt;
    return it->second;
}

void AppDataManager::GenerateGameSessionId() {
    CreateSessionId(GameSessionName);
}

// --- profile picture ----------------------------------------------------------------------------

void AppDataManager::LoadProfilePicture(const std::string& imageUrl) {
    // An empty address is ignored and the current picture stays.
    if (imageUrl.empty()) return;
    AsyncProcessor::StartCR(ProfilePictureCR(engine::Ref<AppDataManager>(this), imageUrl));
}

}  // namespace core
