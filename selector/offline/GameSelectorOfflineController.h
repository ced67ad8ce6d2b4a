#pragma once
#include <exception>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/PayloadGameTile.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace core {
class IAppDataManager;
}
namespace engine {
class Prefs;
}
namespace backend {
class IWebService;
class OfflineManager;
}  // namespace backend

namespace selector {

class GameOfflineMessagePopup;
class GameSelectorOfflineUI;
class GameTileOffline;
class OfflineAssetsManager;

// Keeps games on the device for play without a connection. Sits on the app controller's object for
// the whole run; the game selector hands it the downloadable tiles on every entry. Switching a
// tile on downloads the game through the offline-assets manager; switching it off first uploads
// the progress made offline (a sync) and then forgets the game. The games kept offline are a
// compact JSON array of ids in the preferences under OfflineGamesKey. Main thread only.
class GameSelectorOfflineController : public core::ComponentSetup {
public:
    static constexpr const char* OfflineGamesKey = "OfflineGamesKey";
    // Where an unreadable stored list is kept before the list is written again.
    static constexpr const char* OfflineGamesBackupKey = "OfflineGamesKey.unreadable";

    GameSelectorOfflineController() = default;
    GameSelectorOfflineController(const GameSelectorOfflineController& other);
    ~GameSelectorOfflineController() override;

    // Registers the templates of the panel, its tile and the message popup.
    static void RegisterTemplates();
    // What the scene sets, built from those templates: the panel under this object and an
    // inactive popup to copy. Call before Setup.
    void CreateLayout();

    // Set in the scene: the panel, and the popup copied at the scene root in Setup.
    engine::Ref<GameSelectorOfflineUI> offlineUI;
    engine::Ref<GameOfflineMessagePopup> gameMessagePopupTemplate;

    // (game id)
    engine::Delegate<void(const std::string&)> OnGameAvailableOffline;
    engine::Delegate<void(const std::string&)> OnGameUnavailableOffline;

    // The player is a guest: Init then does not refresh the tiles.
    bool IsPreviewMode() const { return _isPreviewMode; }
    void SetIsPreviewMode(bool value) { _isPreviewMode = value; }

    void Setup() override;
    void Cleanup() override;

    // Rebuilds the tiles, reads the kept list and (unless in preview mode) refreshes the tiles.
    void Init(core::IAppDataManager* appDataManager, const std::vector<core::PayloadGameTile>& tiles);
    // Re-applies availability to every tile and writes the cleaned list; nothing before Init.
    void RefreshOfflineGames();
    void ShowOfflineUI(bool tween);
    void HideOfflineUI(bool tween);
    bool IsUIVisible() const;
    bool IsGameDownloading(const std::string& gameId) const;
    bool IsAnyGameDownloading() const;
    // Kept in the list and the offline store holds the current user's player state for it; false
    // before the list has been read.
    bool IsGameAvailableOffline(const std::string& gameId) const;

    void StartGameDownload(const std::string& gameId);
    void ProgressGameDownload(const std::string& gameId, float progress);
    void CompleteGameDownload(const std::string& gameId);
    void ErrorGameDownload(const std::string& gameId);
    void CancelGameDownload(const std::string& gameId);
    void DiscardGameOfflineData(const std::string& gameId);
    // The sync of a kept game (nothing when it is not kept).
    void RemoveOfflineGame(const std::string& gameId);
    void ShowInternetRequiredMessage();

    // Hides the panel at once when the app is paused.
    void WhenAppPaused(bool paused);
    void WhenApplicationPaused(bool paused) override { WhenAppPaused(paused); }

    // The kept list as last read or written.
    const std::vector<std::string>& OfflineGames() const { return offlineGames; }
    GameOfflineMessagePopup* GetGameMessagePopup() const;
    bool HasInit() const { return hasInit; }

    // The list stored in `prefs`: a missing key reads as empty; duplicates are merged (first place
    // kept); an unreadable value reads as empty, logs an error and is copied to the backup key.
    static std::vector<std::string> ReadOfflineGames(engine::Prefs& prefs);
    static void WriteOfflineGames(engine::Prefs& prefs, const std::vector<std::string>& games);

    // Handlers.
    void DoGameTileEnabled(const std::string& gameId);
    void DoGameTileDisabled(const std::string& gameId);
    void DoAssetsManagerSuccess(const std::string& gameId);
    void DoAssetsManagerProgress(const std::string& gameId, float progress);
    void DoAssetsManagerCancel(const std::string& gameId);
    void DoAssetsManagerError(const std::string& gameId, std::exception_ptr exception);
    void DoOfflineSelectorCloseButtonClicked();
    void DoInternetConnectivityChanged(bool connected);

protected:
    void OfflineUISetup();
    void OfflineUICleanup();
    void AddAssetsManagerEvents();
    void RemoveAssetsManagerEvents();
    void SetupGameMessagePopup();
    void LoadOfflineGames();
    void SaveOfflineGames();

    engine::Ref<OfflineAssetsManager> offlineAssetsManager;
    std::vector<std::string> offlineGames;
    engine::Ref<GameOfflineMessagePopup> gameMessagePopup;
    bool hasInit = false;

private:
    GameTileOffline* Tile(const std::string& gameId) const;
    void SyncSucceeded(const std::string& gameId);
    void SyncFailed(const std::string& gameId);
    bool IsListed(const std::string& gameId) const;
    static backend::OfflineManager* Store();

    bool _isPreviewMode = false;
    bool _listRead = false;
    // Games switched on while still listed: their download starts once their sync succeeded.
    std::vector<std::string> _downloadAfterSync;
    // The offline store the connectivity handler is attached to.
    engine::Ref<backend::OfflineManager> _connectivitySource;
};

}  // namespace selector
