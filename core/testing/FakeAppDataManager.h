/*
 * Keeps the app's identity, toggles, session ids and game selection in plain members, so that code
 * depending on them can run in a test without a backend. The test fills the public fields and maps
 * first; the getters and look-ups then answer from them at the moment of the call. Some setters
 * have side effects that later reads depend on: selecting a game creates a session id, and
 * clearing the auth token clears the user name. The services and payloads are raw pointers that
 * the test owns.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"

namespace core {

// An in-memory app data manager for tests (add it as a component). Identity, toggles, session ids
// and the selected game behave as the real facade's plain accessors do; the look-ups that the real
// one forwards to the backend configuration answer from the public maps; `Load` answers at once
// with `loadSucceeds`. Nothing touches the network, the preferences store or the backend.
class FakeAppDataManager : public DataManager, public virtual IAppDataManager {
public:
    // `IsArAllowed` combines this with the AR toggle, which starts on, so setting this flag alone
    // is enough to allow AR.
    bool isARSupported = false;
    bool isRecordingSupported = false;
    // Read on each `Load`, so a test can let one load fail and the next succeed by changing it in
    // between.
    bool loadSucceeds = true;
    int loadCalls = 0;
    // An unknown command gives an empty string, whereas the look-ups that return an optional
    // report a missing id as `nullopt`.
    std::map<std::string, std::string> gameIdsByCommand;  // launch command -> game id
    std::map<std::string, std::string> stateKeysById;     // game id -> scene-state key
    std::map<std::string, std::string> displayNamesById;  // game id -> display name
    std::map<std::string, std::vector<std::string>> assetBundleLabelsById;
    std::map<std::string, std::vector<std::string>> requiredFilesById;
    const PayloadGameTiles* payloadGameTiles = nullptr;
    const backend::PayloadAppData* payloadAppData = nullptr;
    const backend::PayloadGameData* payloadGameData = nullptr;
    // The pointed-to tiles belong to the test. An id that is missing and an id mapped to null look
    // the same to the caller, since both give null.
    std::map<std::string, const backend::GameTileData*> tileDataById;
    avatar::AvatarDataManager* avatarDataManager = nullptr;
    backend::CodeRedemptionDataManager* codeRedemptionDataManager = nullptr;
    std::string editorBaseUrl;
    int editorEnvironment = 0;
    bool enableDevLogs = false;
    bool enableSceneAssetBundles = false;

    bool IsARSupported() const override { return isARSupported; }
    bool IsRecordingSupported() const override { return isRecordingSupported; }
    std::string UserName() const override { return _userName; }
    // The callback runs before `Load` returns, so a caller must have its own state ready before
    // calling. The counter goes up first, which means a callback already sees this call counted.
    // On failure the handler receives null instead of an error, so it must not rely on details
    // being there. An empty callback is skipped.
    void Load(LoadSuccess onSuccess, LoadError onError) override {
        ++loadCalls;
        if (loadSucceeds) {
            if (onSuccess) onSuccess();
        } else if (onError) {
            onError(nullptr);
        }
    }
    const PayloadGameTiles* GetPayloadGameTiles() const override { return payloadGameTiles; }
    std::string GetGameIdSelected() const override { return _gameIdSelected; }
    // Each non-empty selection starts a new "Game" session, even when the same id is selected
    // again. Clearing the selection keeps the last session id, so `GetSessionId("Game")` still
    // answers afterwards.
    void SetGameIdSelected(const std::string& val) override {
        _gameIdSelected = val;
        if (!val.empty()) CreateSessionId("Game");
    }
    // One id is kept per name: a second call with the same name replaces the first id, and the
    // older one can no longer be looked up.
    std::string CreateSessionId(const std::string& name) override {
        std::string id = GeneratUniqueId(name);
        _sessionIds[name] = id;
        return id;
    }
    std::optional<std::string> GetSessionId(const std::string& name) const override {
        auto it = _sessionIds.find(name);
        if (it == _sessionIds.end()) return std::nullopt;
        return it->second;
    }
    // Deterministic: the context and a running number.
    std::string GeneratUniqueId(const std::string& context) override {
        // The number is shared by all contexts and raised before use. Asking for "Game", then
        // "Video", then "Game" on a new instance gives "Game-1", "Video-2" and "Game-3", so
        // expected ids in a test depend on every id created earlier.
        return context + "-" + std::to_string(++_uniqueIds);
    }
    std::string GetAuthToken() const override { return _authToken; }
    // An empty token signs the user out: the name goes with it, but the user id stays. The name is
    // cleared directly, so `UpdateUserData` is not called on this path as it is in `SetUserName`.
    void SetAuthToken(const std::string& val) override {
        _authToken = val;
        if (val.empty()) _userName.clear();
    }
    // The map is keyed by `std::string` and its default ordering cannot search by `string_view`,
    // hence the temporary copy.
    std::string GetGameId(std::string_view gameType) const override {
        auto it = gameIdsByCommand.find(std::string(gameType));
        return it == gameIdsByCommand.end() ? std::string() : it->second;
    }
    std::string GetUserId() const override { return _userId; }
    void SetUserId(const std::string& val) override { _userId = val; }
    // Depends on the token alone; setting a user id or name does not make the user authenticated.
    bool IsUserAuthenticated() const override { return !_authToken.empty(); }
    // The name is stored before `UpdateUserData` runs, so anything that call reads through
    // `UserName` is already the new value.
    void SetUserName(const std::string& val) override {
        _userName = val;
        UpdateUserData();
    }
    std::optional<std::string> GetGameStateKey(const std::string& id) const override {
        return Find(stateKeysById, id);
    }
    std::optional<std::vector<std::string>> GetGameAssetBundleLabels(const std::string& id) const override {
        return Find(assetBundleLabelsById, id);
    }
    std::optional<std::vector<std::string>> GetGameRequiredFiles(const std::string& id) const override {
        return Find(requiredFilesById, id);
    }
    avatar::AvatarDataManager* GetAvatarDataManager() const override { return avatarDataManager; }
    backend::CodeRedemptionDataManager* GetCodeRedemptionDataManager() const override {
        return codeRedemptionDataManager;
    }
    session::IUserGameDataManager* GetUserGameDataManager() const override { return _userGameDataManager; }
    // Only forgets the pointer; the manager object itself is not destroyed here.
    void CleanupUserGameDataManager() override { _userGameDataManager = nullptr; }
    session::IGameDataManager* GetGameDataManager() const override { return _gameDataManager.Get(); }
    void SetGameDataManager(session::IGameDataManager* gameDataManager) override {
        _gameDataManager = gameDataManager;
    }
    void CleanupGameDataManager() override { _gameDataManager = nullptr; }
    const backend::GameTileData* GetGameTileData(const std::string& id) const override {
        auto it = tileDataById.find(id);
        return it == tileDataById.end() ? nullptr : it->second;
    }
    const backend::PayloadAppData* GetPayloadAppData() const override { return payloadAppData; }
    bool GetAudioToggle() const override { return _audioToggle; }
    void SetAudioToggle(bool val) override { _audioToggle = val; }
    bool GetARToggle() override { return _arToggle; }
    void SetARToggle(bool val) override { _arToggle = val; }
    std::string GetEditorBaseUrl() const override { return editorBaseUrl; }
    int GetEditorEnviroment() const override { return editorEnvironment; }
    // A fixed position, so that code depending on the location gives the same result on each run.
    LatLng GetEditorLatLng() const override { return LatLng(37.795709, -122.402903); }
    const backend::PayloadGameData* GetPayloadGameData() const override { return payloadGameData; }
    bool IsEnableDevLogs() const override { return enableDevLogs; }
    bool IsEnableSceneAssetBundles() const override { return enableSceneAssetBundles; }
    bool IsArAllowed() override { return isARSupported && GetARToggle(); }
    bool IsAssetBundlesSupported() const override { return _assetBundlesSupported; }
    void SetIsAssetBundlesSupported(bool val) override { _assetBundlesSupported = val; }
    std::optional<std::string> GetGameDisplayName(const std::string& id) const override {
        return Find(displayNamesById, id);
    }
    // With no game selected this looks up the empty id, which gives `nullopt` unless the test has
    // stored a name under that key.
    std::optional<std::string> GetGameSelectedDisplayName() const override {
        return GetGameDisplayName(_gameIdSelected);
    }
    bool IsNavigateToAvatarRecording() const override { return _navigateToAvatarRecording; }
    void SetIsNavigateToAvatarRecording(bool val) override { _navigateToAvatarRecording = val; }

protected:
    // Replaces the current manager without deleting the one before it.
    void AdoptUserGameDataManager(session::IUserGameDataManager* manager) override {
        _userGameDataManager = manager;
    }

private:
    // Returns a copy, so a caller cannot change the test's maps through the result. `nullopt`
    // means the id has no entry, which differs from an entry holding an empty string or an empty
    // list.
    template <class Map>
    static std::optional<typename Map::mapped_type> Find(const Map& map, const std::string& id) {
        auto it = map.find(id);
        if (it == map.end()) return std::nullopt;
        return it->second;
    }

    std::string _authToken;
    std::string _userId;
    std::string _userName;
    std::string _gameIdSelected;
    std::map<std::string, std::string> _sessionIds;
    int _uniqueIds = 0;
    bool _audioToggle = false;
    bool _arToggle = true;
    bool _assetBundlesSupported = false;
    bool _navigateToAvatarRecording = false;
    session::IUserGameDataManager* _userGameDataManager = nullptr;
    engine::Ref<session::IGameDataManager> _gameDataManager;
};

}  // namespace core
