#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/model/AvatarDataManager.h"
#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/redemption/CodeRedemptionDataManager.h"
#include "core/DataManager.h"
#include "core/IAppDataManager.h"
#include "core/app/DataApp.h"
#include "core/PayloadGameTiles.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}
namespace backend {
class RequestAppData;
}

namespace core {


// The app-wide data facade (a component of the build scene "Main"): the signed-in player, the
// backend's app data with its game look-ups and tiles, session ids, the audio and AR toggles and
// the data managers of the running game. Configuration questions go to the legacy data manager
// set on it. Until the first load every read of the app data answers "", none or false.
class AppDataManager : public DataManager, public virtual IAppDataManager {
public:
    using SuccessCallback = IAppDataManager::LoadSuccess;
    using ErrorCallback = IAppDataManager::LoadError;

    // Preferences key of the AR toggle.
    static constexpr const char* _toggleARPlayerPrefsKey = "ARToggle";
    // Name of the session that SetGameIdSelected starts.
    static constexpr const char* GameSessionName = "Game";

    // The configuration and legacy data facade, set in the scene. Its token also goes to the
    // registered legacy data manager when none is set.
    backend::DatabaseManagerLegacy* GetLegacyDatabaseManager() const { return _legacyDatabaseManager.Get(); }
    void SetLegacyDatabaseManager(backend::DatabaseManagerLegacy* manager) {
        _legacyDatabaseManager = manager;
    }

    // The data manager's set-up, asset bundles on, the configuration's set-up, then the avatar and
    // code-redemption data managers added to this object and set up.
    void Setup() override;
    // The data manager's clean-up, the configuration's, then those two managers destroyed.
    // Harmless when repeated (destruction runs it again).
    void Cleanup() override;
    void LegecySetup();
    void LegecyCleanup();

    // Loading. `Load` loads from the backend. The app-data request's own retries apply; an error
    // answer, and a drop, time-out or cancellation left after them, call onError, so start-up
    // never waits for an answer that will not come. A new load disposes the one in flight.
    void Load(SuccessCallback onSuccess, ErrorCallback onError) override;
    void LoadFromBackend(SuccessCallback onSuccess, ErrorCallback onError);
    // The offline store's copy of the last app data; onError (with no web service) without one.
    void LoadFromCache(SuccessCallback onSuccess, ErrorCallback onError);
    // Keeps the data (and hands it to the offline store), processes it, then calls onSuccess.
    // An app data that fails its check is a failed load: nothing is stored or used.
    void LoadSuccess(std::shared_ptr<const backend::PayloadAppData> appData,
                     const SuccessCallback& onSuccess, const ErrorCallback& onError);
    void LoadError(const ErrorCallback& onError, backend::IWebService* webService);
    void ProcessData(const backend::PayloadAppData& appData);
    void ProcessDataLegacy(const backend::PayloadAppData& appData);
    // The app-data request last sent (it keeps itself alive until its outcome); null before one.
    const std::shared_ptr<backend::RequestAppData>& GetRequestAppData() const { return _requestAppData; }

    // Player identity.
    std::string GetAuthToken() const override { return _authToken; }
    // Also the legacy data manager's token; an empty one (a guest) clears the user name, the
    // avatar data and rebuilds the avatar tutorial keys. Raises nothing: the caller does.
    void SetAuthToken(const std::string& val) override;
    bool IsUserAuthenticated() const override { return !_authToken.empty(); }
    bool IsUserGuest() const;
    std::string GetUserId() const override { return _userId; }
    void SetUserId(const std::string& val) override { _userId = val; }
    std::string UserName() const override { return _userName; }
    // Then the avatar tutorial keys of the new user, then UpdateUserData.
    void SetUserName(const std::string& val) override;

    // Selected game and look-ups.
    std::string GetGameIdSelected() const override { return _gameIdSelected; }
    // A non-empty id starts a new "Game" session id.
    void SetGameIdSelected(const std::string& val) override;
    // The id of the first game whose launch command is exactly `gameType`; "" when none does.
    std::string GetGameId(std::string_view gameType) const override;
    std::string GetGameId(backend::GamesCollection::GameType gameType) const;
    // The selected game's definition; none, with the warning "No game found with the id: <id>".
    const backend::PayloadGameData* GetPayloadGameData() const override;
    const PayloadGameTiles* GetPayloadGameTiles() const override { return _payloadGameTiles.get(); }
    const backend::PayloadAppData* GetPayloadAppData() const override { return _appData.get(); }
    const DataApp* GetDataApp() const { return _dataApp.get(); }

    // Forwarded to the configuration; none, "" or false without one.
    std::optional<std::string> GetGameDisplayName(const std::string& id) const override;
    std::optional<std::string> GetGameSelectedDisplayName() const override;
    const backend::GameTileData* GetGameTileData(const std::string& id) const override;
    std::optional<std::string> GetGameStateKey(const std::string& id) const override;
    std::optional<std::vector<std::string>> GetGameAssetBundleLabels(const std::string& id) const override;
    std::optional<std::vector<std::string>> GetGameRequiredFiles(const std::string& id) const override;
    bool IsEnableDevLogs() const override;
    bool IsEnableSceneAssetBundles() const override;
    std::string GetEditorBaseUrl() const override;
    int GetEditorEnviroment() const override;
    std::string GetEditorUsername() const;
    std::string GetEditorPassword() const;
    std::string GetEditorOverrideAuthToken() const;
    // The fixed location used when the game layer runs without a device.
    LatLng GetEditorLatLng() const override { return LatLng(37.795709, -122.402903); }

    // Device and toggles.
    bool IsARSupported() const override;
    void SetIsARSupported(bool val);
    // AR support and a device model the app data does not list as unable to record.
    bool IsRecordingSupported() const override;
    // True until the player switched AR off; copied into the configuration's AR toggle.
    bool GetARToggle() override;
    void SetARToggle(bool val) override;
    // The toggle when AR is supported (only then is it read); false otherwise.
    bool IsArAllowed() override;
    bool GetAudioToggle() const override { return _isAudioToggled; }
    void SetAudioToggle(bool val) override { _isAudioToggled = val; }
    bool GetAudioAllowed() const { return _isAudioAllowed; }
    void SetAudioAllowed(bool val) { _isAudioAllowed = val; }
    bool IsNavigateToAvatarRecording() const override { return _isNavigateToAvatarRecording; }
    void SetIsNavigateToAvatarRecording(bool val) override { _isNavigateToAvatarRecording = val; }
    bool IsAssetBundlesSupported() const override { return _isAssetBundlesSupported; }
    void SetIsAssetBundlesSupported(bool val) override { _isAssetBundlesSupported = val; }

    // The running game's and the player's data managers.
    avatar::AvatarDataManager* GetAvatarDataManager() const override { return _avatarDataManager.Get(); }
    backend::CodeRedemptionDataManager* GetCodeRedemptionDataManager() const override {
        return _codeRedemptionDataManager.Get();
    }
    session::IUserGameDataManager* GetUserGameDataManager() const override;
    // Destroys the component SetupUserGameDataManager added and drops it.
    void CleanupUserGameDataManager() override;
    // The game scene's manager; none once its component is destroyed, also when the scene went
    // without dropping it here (a scene changed directly).
    session::IGameDataManager* GetGameDataManager() const override { return _gameDataManager.Get(); }
    void SetGameDataManager(session::IGameDataManager* gameDataManager) override;
    // Drops the game scene's manager; the scene that owns its component destroys it.
    void CleanupGameDataManager() override;

    // Session ids: the MD5 (32 lower-case hex digits) of the device id, a blank, the local time as
    // "yyyyMMddHHmmssFFF" and the context, so two calls in one millisecond give the same id.
    std::string GeneratUniqueId(const std::string& context) override;
    // A new id stored under the name, replacing the earlier one, and returned.
    std::string CreateSessionId(const std::string& name) override;
    std::optional<std::string> GetSessionId(const std::string& name) const override;

    // Downloads the image on the shared routine host; a failure keeps the previous picture and
    // logs "Failed to load: <url>\n<error>". Stops when this object becomes inactive meanwhile.
    void LoadProfilePicture(const std::string& imageUrl);
    const std::shared_ptr<engine::Texture2D>& ProfilePicTexture() const { return _profilePicTexture; }
    void SetProfilePicTexture(std::shared_ptr<engine::Texture2D> texture) {
        _profilePicTexture = std::move(texture);
    }

protected:
    // SetupUserGameDataManager has just added the manager: it is this object's newest component.
    void AdoptUserGameDataManager(session::IUserGameDataManager* manager) override;

private:
    // The configuration's DatabaseManager frame, else the registered legacy data manager.
    backend::DatabaseManager* LegacyManager() const;
    void SetupAvatarDataManager();
    void CleanupAvatarDataManager();
    void SetupCodeRedemptionDataManager();
    void CleanupCodeRedemptionDataManager();
    void GenerateGameSessionId();

    engine::Ref<backend::DatabaseManagerLegacy> _legacyDatabaseManager;
    std::string _authToken;
    std::string _userId;
    std::string _gameIdSelected;
    bool _isAudioToggled = false;
    bool _isAudioAllowed = false;
    bool _isNavigateToAvatarRecording = false;
    // Shared, not owned alone: components are copyable, and a copy reads the same loaded data.
    std::shared_ptr<const backend::PayloadAppData> _appData;
    std::shared_ptr<const PayloadGameTiles> _payloadGameTiles;
    session::IUserGameDataManager* _userDataManager = nullptr;
    engine::Ref<engine::Component> _userDataManagerComponent;
    engine::Ref<avatar::AvatarDataManager> _avatarDataManager;
    engine::Ref<backend::CodeRedemptionDataManager> _codeRedemptionDataManager;
    engine::Ref<session::IGameDataManager> _gameDataManager;
    std::shared_ptr<const DataApp> _dataApp;
    std::map<std::string, std::string> _sessionIds;
    bool _isAssetBundlesSupported = false;
    std::string _userName;
    std::shared_ptr<engine::Texture2D> _profilePicTexture;
    std::shared_ptr<backend::RequestAppData> _requestAppData;
};

}  // namespace core
