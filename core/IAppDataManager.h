#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IDataManager.h"
#include "core/LatLng.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"

// Types of higher subsystems that the app data facade hands out. Only pointers to them cross this
// seam, so this low target needs none of their definitions.
namespace backend {
class IWebService;
struct PayloadAppData;
struct PayloadGameData;
struct GameTileData;
class CodeRedemptionDataManager;
}  // namespace backend
namespace avatar {
class AvatarDataManager;
}
namespace session {
class IUserGameDataManager;
class IGameDataManager;
}  // namespace session

namespace core {

struct PayloadGameTiles;

// The app-wide data facade: the signed-in player, the app data of the backend and its game tiles,
// session ids, the audio and AR toggles, and the data managers of the running game. Reached through
// `IAppController::GetAppDataManager`. "None" results are null pointers or empty optionals.
class IAppDataManager : public virtual IDataManager {
public:
    using LoadSuccess = engine::Delegate<void()>;
    using LoadError = engine::Delegate<void(backend::IWebService* webService)>;

    virtual bool IsARSupported() const = 0;
    virtual bool IsRecordingSupported() const = 0;
    virtual std::string UserName() const = 0;
    virtual void Load(LoadSuccess onSuccess, LoadError onError) = 0;
    virtual const PayloadGameTiles* GetPayloadGameTiles() const = 0;
    virtual std::string GetGameIdSelected() const = 0;
    virtual void SetGameIdSelected(const std::string& val) = 0;
    virtual std::string CreateSessionId(const std::string& name) = 0;
    virtual std::optional<std::string> GetSessionId(const std::string& name) const = 0;
    virtual std::string GeneratUniqueId(const std::string& context) = 0;
    virtual std::string GetAuthToken() const = 0;
    virtual void SetAuthToken(const std::string& val) = 0;
    // The id of the first game whose launch command is exactly `gameType` ("" when none). The
    // overload taking `GamesCollection::GameType` is its value's name passed here; that enum
    // belongs to the backend target, above this one.
    virtual std::string GetGameId(std::string_view gameType) const = 0;
    virtual std::string GetUserId() const = 0;
    virtual void SetUserId(const std::string& val) = 0;
    virtual bool IsUserAuthenticated() const = 0;
    virtual void SetUserName(const std::string& val) = 0;
    virtual std::optional<std::string> GetGameStateKey(const std::string& id) const = 0;
    virtual std::optional<std::vector<std::string>> GetGameAssetBundleLabels(const std::string& id) const = 0;
    virtual std::optional<std::vector<std::string>> GetGameRequiredFiles(const std::string& id) const = 0;
    virtual avatar::AvatarDataManager* GetAvatarDataManager() const = 0;
    virtual backend::CodeRedemptionDataManager* GetCodeRedemptionDataManager() const = 0;
    virtual session::IUserGameDataManager* GetUserGameDataManager() const = 0;
    // Adds a T to the manager's own scene object, keeps it as the user-game data manager and sets
    // it up. T is a component implementing session::IUserGameDataManager.
    template <class T>
    T* SetupUserGameDataManager() {
        engine::SceneObject* o = GetSceneObject();
        if (!o) return nullptr;
        T* m = o->AddComponent<T>();
        AdoptUserGameDataManager(m);
        return m;
    }
    virtual void CleanupUserGameDataManager() = 0;
    virtual session::IGameDataManager* GetGameDataManager() const = 0;
    virtual void SetGameDataManager(session::IGameDataManager* gameDataManager) = 0;
    virtual void CleanupGameDataManager() = 0;
    virtual const backend::GameTileData* GetGameTileData(const std::string& id) const = 0;
    virtual const backend::PayloadAppData* GetPayloadAppData() const = 0;
    virtual bool GetAudioToggle() const = 0;
    virtual void SetAudioToggle(bool val) = 0;
    virtual bool GetARToggle() = 0;
    virtual void SetARToggle(bool val) = 0;
    virtual std::string GetEditorBaseUrl() const = 0;
    virtual int GetEditorEnviroment() const = 0;
    virtual LatLng GetEditorLatLng() const = 0;
    virtual const backend::PayloadGameData* GetPayloadGameData() const = 0;
    virtual bool IsEnableDevLogs() const = 0;
    virtual bool IsEnableSceneAssetBundles() const = 0;
    virtual bool IsArAllowed() = 0;
    virtual bool IsAssetBundlesSupported() const = 0;
    virtual void SetIsAssetBundlesSupported(bool val) = 0;
    virtual std::optional<std::string> GetGameDisplayName(const std::string& id) const = 0;
    virtual std::optional<std::string> GetGameSelectedDisplayName() const = 0;
    virtual bool IsNavigateToAvatarRecording() const = 0;
    virtual void SetIsNavigateToAvatarRecording(bool val) = 0;

protected:
    // The step of SetupUserGameDataManager after the component was added: keep it, set it up.
    virtual void AdoptUserGameDataManager(session::IUserGameDataManager* manager) = 0;
};

}  // namespace core
