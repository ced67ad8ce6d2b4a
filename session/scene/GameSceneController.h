#pragma once
#include <optional>
#include <string>

#include "core/ui/scenes/ARSceneController.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Ref.h"
#include "session/scene/IGameSceneController.h"

namespace core {
class ILoadingUI;
}
namespace selector {
class GameAssetBundleManager;
class LoadingSceneGame;
}  // namespace selector

namespace session {

class GameDataManager;
class GameStatesController;
class IUserGameDataManager;

// The root of every game scene: loads the player's data for the game, then the game's content
// while the loading screen shows its progress, takes over from the loading screen, plays the scene
// UI's entry, brings the loading animation up and starts the session state machine from its
// default state. On exit it ends the session at once and reports the time spent.
//
// Per-game controllers add their content loader in SetupAssetBundleManager and may choose their
// user-data manager type in SetupAuthenticatedUserData.
class GameSceneController : public core::ARSceneController, public virtual IGameSceneController {
public:
    GameSceneController();
    // Defined where the referenced types are complete (clones copy the references).
    GameSceneController(const GameSceneController& other);

    void Setup() override;
    void Cleanup() override;

    GameSceneUI* GetGameSceneUI() const override { return _gameSceneUI.Get(); }
    GameScene3D* GetGameScene3D() const override { return _gameScene3D.Get(); }
    location::ARController* ArController() const override { return ARSceneController::ArController(); }
    location::NonARController* NonARController() const override { return ARSceneController::NonARController(); }
    tutorials::TutorialSequencer* GetTutorialSequencer() const override { return _tutorialSequencer.Get(); }
    tutorials::TutorialRenderer* GetTutorialRenderer() const override { return _tutorialRenderer.Get(); }
    void NativeCoinShop() override;
    void NativeProfilePanel();

    // Fields set in the scene.
    void SetGameSceneUI(GameSceneUI* ui);
    void SetGameScene3D(GameScene3D* root);
    void SetGameStatesController(GameStatesController* machine);
    GameStatesController* GetGameStatesController() const { return _gameStatesController.Get(); }
    void SetGameDataManager(GameDataManager* data);
    void SetTutorialSequencer(tutorials::TutorialSequencer* s);
    void SetTutorialRenderer(tutorials::TutorialRenderer* r);

    selector::GameAssetBundleManager* GetGameAssetBundleManager() const { return _gameAssetBundleManager.Get(); }
    IUserGameDataManager* GetUserGameDataManager() const { return _userGameDataManager; }
    const std::optional<engine::compat::DateTime>& EnterTime() const { return _enterTime; }
    // The state machine has been told to go to its default state.
    bool HasSessionStarted() const { return _hasSessionStarted; }

protected:
    void SetupDependencies() override;
    void CleanupDependencies() override;
    void SetupUI() override;
    void CleanupUI() override;
    void EnterData() override;
    void EnterProcess() override;
    void ExitData() override;
    void DoUpdateUserGameData() override;
    void DoQuitScene(const std::string& resetGroundPlane) override;

    virtual void CleanupGameStateController();
    virtual void SetupGameStateController();
    virtual void CleanupGameData();
    virtual void SetupGameData();
    virtual void CleanupAssetBundleManager();
    // Nothing here: each game adds its own content loader, keeps it and sets it up.
    virtual void SetupAssetBundleManager() {}
    virtual void CleanupUserData();
    virtual void SetupUserData();
    virtual void SetupGuestUserData();
    virtual void SetupAuthenticatedUserData();
    virtual void CleanupGameSceneUI();
    virtual void SetupGameSceneUI();
    virtual void CleanupNativeHandlers();
    virtual void SetupNativeHandlers();
    virtual void DoGoToHomepage();
    virtual void LoadUserGameData();
    virtual void LoadUserGameDataSuccess();
    virtual void LoadAssetBundles();
    virtual void LoadAssetBundlesDone();
    virtual void LoadUserGameDataError();
    virtual void DoUpdateUserGameDataSuccess() {}
    virtual void DoUpdateUserGameDataError();
    virtual void ResumeEnterProcess();
    virtual void EnterUI();
    virtual void EnterUIDone();
    virtual void EnterUILoading();
    virtual void EnterUILoadingDone();
    virtual void StartGame();
    virtual void StartSession();
    virtual void StartGameStateController();
    virtual void ExitUserData();
    virtual void GoToHomepage();
    virtual void DoClickedProfile();
    virtual void DoClickedCoinShop();

    void SetOfflineMode();
    void UpdateEnterTime();
    void SendAnalyticSpentTimeInGameSession();
    void DoLoadedAssetBundles();
    void DoProgessAssetBundles(const std::string& gameId, float progress);
    void DoErrorAssetBundles(std::exception_ptr error);

    engine::Ref<GameSceneUI> _gameSceneUI;
    engine::Ref<GameScene3D> _gameScene3D;
    engine::Ref<GameStatesController> _gameStatesController;
    engine::Ref<GameDataManager> _gameDataManager;
    engine::Ref<tutorials::TutorialSequencer> _tutorialSequencer;
    engine::Ref<tutorials::TutorialRenderer> _tutorialRenderer;
    engine::Ref<core::ILoadingUI> _uiLoading;
    engine::Ref<selector::LoadingSceneGame> _loadingGame;
    IUserGameDataManager* _userGameDataManager = nullptr;
    engine::Ref<selector::GameAssetBundleManager> _gameAssetBundleManager;
    std::optional<engine::compat::DateTime> _enterTime;

private:
    void ShowConnectionFailureMessage();
    void UnsubscribeAssetBundles();

    bool _hasSessionStarted = false;
    bool _isLoadingAssetBundles = false;
};

}  // namespace session
