#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/PayloadGameTile.h"
#include "core/ui/scenes/SceneController.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace core {
class ILoadingUI;
}
namespace tutorials {
class TutorialRenderer;
}

namespace selector {

class GameSelectorOfflineController;
class GameSelectorUI;
struct GameSelectorTileData;

// Root of the game-selector scene. Builds a tile per game of the app data that has a tile
// definition, then the scene's preview-only tiles; turns a tile tap, through a fixed order of
// guards, into the game's scene state, the avatar creator or a game the host runs itself; applies
// the settings dropdown; checks once whether a signed-in player has an avatar; shows guests the
// tile tutorial; tells the host when to show its bottom bar. It drives the screen only through
// GameSelectorUI and the offline games only through GameSelectorOfflineController.
class GameSelectorSceneController : public core::SceneController {
public:
    // Preferences key set once the guest tutorial has completed on this device.
    static constexpr const char* GameTilesTutorialKey = "GameTilesTutorial";

    GameSelectorSceneController();
    GameSelectorSceneController(const GameSelectorSceneController& other);
    ~GameSelectorSceneController() override;

    // Set in the scene.
    engine::Ref<GameSelectorUI> uiGameSelector;
    std::vector<GameSelectorTileData> addOnTiles;
    engine::Ref<tutorials::TutorialRenderer> tutorialRenderer;

    void Enter() override;

    bool CanSelectGame() const { return canSelectGame; }
    const std::vector<std::string>& LoadedGames() const { return loadedGames; }
    // The app data's tiles as last read, display names taken from the game definitions.
    const std::vector<core::PayloadGameTile>& PayloadGameTiles() const { return payloadGameTiles; }

    // Handlers of the UI's events.
    void OnGameSelectorUIGameTileSelected(const std::string& gameId);
    void OnGameSelectorUILeaderboardSelected() {}
    void OnGameSelectorUISettingsMenuToggled(bool value);
    void OnGameSelectorUIAudioToggled(bool);
    void OnGameSelectorUIARModeToggled(bool);
    void OnGameSelectorUIOfflineModeToggled(bool);
    void OnGameSelectorUIEditAvatarButtonSelected();
    // The offline controller's events.
    void DoGameAvailableOffline(const std::string& gameId);
    void DoGameUnavailableOffline(const std::string& gameId);
    // The device back button.
    void DoClickPlatformBack();
    void OnTutorialCompleted(bool);

protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override;
    void SetupScene() override;
    void CleanupDependencies() override;
    void SetupDependencies() override;
    void CleanupUI() override;
    void SetupUI() override;
    void EnterData() override;
    void EnterProcess() override;
    void ExitProcess() override;
    void ExitProcessDone() override;
    void DoUpdateUserData(core::IDataManager&) override;
    void DoUpdateAudioData(core::IDataManager&) override;

    // Set-up steps.
    void UILoadingSetup();
    void UILoadingCleanup();
    void SetupBackButton();
    void CleanupBackButton();
    void OfflineControllerSetup();
    void OfflineControllerCleanup();
    void SetupAvatarDataManager();
    void CleanupAvatarDataManager();
    void UIGameSelectorCleanup();

    // The avatar check, at set-up and after a sign-in.
    void GetUserAvatarAutoLogin();
    void GetUserAvatarAutoLoginDone();
    void GetUserAvatarLogin();
    void GetUserAvatarLoginDone();
    void RegisterUserAvatarAutoLogin();
    void UnregisterUserAvatarAutoLogin();
    void RegisterUserAvatarLogin();
    void UnregisterUserAvatarLogin();
    // Asks for the player's avatar; the answer comes back through the registered pair.
    virtual void GetUserAvatar();
    void DoGetUserAvatarAutoLoginSuccess();
    void DoGetUserAvatarAutoLoginError();
    void DoGetUserAvatarLoginSuccess();
    void DoGetUserAvatarLoginError();

    // Enter steps.
    void PayloadGameTilesUpdate();
    void UpdateUserAuthorization();
    void UserAuthorizationValid();
    void UserAuthorizationInvalid();
    void EnterTiles();
    void EnterTilesDone();
    void HideLoadingAnimationTween();
    void LoadingAnimationShow();
    void EnterUI();
    void EnterUIDone();
    void ExitUI();
    void ExitUIDone();
    engine::Routine EnterGameTilesTutorial();

    // Tile tap.
    bool GameIsPreviewOnly(const std::string& gameId) const;
    void GameSelected(const std::string& gameId, bool offline);
    void GoToGameOrAvatar();
    void GoToMobileGameFromGameSelector();
    void GoToGameFromGameSelector();
    void GoToGame(const std::string& stateKey);
    void GoToAvatarFromGameSelector(bool navigateToRecording);
    void GoToAvatarFromTile();
    void GoToAvatarFromMissing();
    // False (with an error) when the avatar creator's state has no scene.
    bool GoToAvatarCreator();
    // The state of the key exists in the app's scene-state machine and its scene can be loaded.
    bool HasSceneForState(const std::string& stateKey) const;

    // Settings.
    void UpdateAudio();
    void UpdateAR();

    // Host messages and analytics.
    void SendNavBarMessage(bool visible);
    void SendOfflineModeMessage(bool offline);
    void SendGameSpawnMessage(const std::string& gameId);
    void NativeLoginPanel();
    void SendSpawnedGameAnalytics(const std::string& gameId, const char* path);
    void SendToggleAnalytics(const char* toggle, bool enabled);

    // Message boxes.
    void ShowGameDownloadingMessage();
    void ShowInternetRequiredMessage();
    void ShowAccountRequiredMessage();
    void ShowLoginMessage(const std::string& message);
    void ShowAvatarMessageError();
    void ShowMessage(const std::string& message, bool closesItself);

    engine::Ref<core::ILoadingUI> uiLoading;
    std::vector<core::PayloadGameTile> payloadGameTiles;
    engine::Ref<GameSelectorOfflineController> offlineController;
    bool canSelectGame = false;
    std::vector<std::string> loadedGames;
    // The pair of answers the next avatar request reports to (none while unregistered).
    engine::Delegate<void()> _onGetUserAvatarSuccess;
    engine::Delegate<void()> _onGetUserAvatarError;
};

}  // namespace selector
