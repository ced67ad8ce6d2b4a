/*
 * Brings a game scene from set-up to a running session as a chain of callbacks, and takes it down
 * again. EnterData loads the user data, success starts the content loader, and its OnLoaded leads
 * to EnterDataDone; EnterProcess then waits for the loading screen, stamps the enter time, plays
 * the UI entry and ends in StartGame. A failed load leaves this chain through
 * LoadUserGameDataError and does not go on. The enter time also marks that the loading screen has
 * handed over, and _hasSessionStarted decides whether a homepage request is obeyed.
 */
#include "session/scene/GameSceneController.h"

#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "selector/content/GameAssetBundleManager.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "session/data/GameDataManager.h"
#include "session/data/GuestGameDataManager.h"
#include "session/data/UserGameDataManager.h"
#include "session/environment/GameScene3D.h"
#include "session/states/GameStatesController.h"
#include "session/ui/GameSceneUI.h"
#include "tutorials/TutorialRenderer.h"
#include "tutorials/TutorialSequencer.h"

namespace session {

GameSceneController::GameSceneController() = default;
GameSceneController::GameSceneController(const GameSceneController& other) = default;

void GameSceneController::SetGameSceneUI(GameSceneUI* ui) { _gameSceneUI = ui; }
void GameSceneController::SetGameScene3D(GameScene3D* root) { _gameScene3D = root; }
void GameSceneController::SetGameStatesController(GameStatesController* machine) { _gameStatesController = machine; }
void GameSceneController::SetGameDataManager(GameDataManager* data) { _gameDataManager = data; }
void GameSceneController::SetTutorialSequencer(tutorials::TutorialSequencer* s) { _tutorialSequencer = s; }
void GameSceneController::SetTutorialRenderer(tutorials::TutorialRenderer* r) { _tutorialRenderer = r; }

// --- set-up and clean-up -------------------------------------------------------------------------

void GameSceneController::Setup() {
    ARSceneController::Setup();
    SetupGameStateController();
}

void GameSceneController::Cleanup() {
    ARSceneController::Cleanup();
    CleanupGameStateController();
}

void GameSceneController::SetupGameStateController() {
    GameStatesController* machine = _gameStatesController.Get();
    if (!machine) {
        // A missing machine is only logged: the scene can still enter, but
        // StartGameStateController then finds null and starts no state.
        host::DeveloperLog::LogError("GameSceneController - the scene has no session state machine");
        return;
    }
    // The link back to this controller is in place before Setup runs, so the machine can already
    // use it there.
    machine->SetGameSceneController(this);
    machine->Setup();
}

// ExitData ends the session too, so on a normal exit EndSession is called twice and has to bear
// the second call.
void GameSceneController::CleanupGameStateController() {
    // No handler of the session may outlive the scene.
    if (GameStatesController* machine = _gameStatesController.Get()) machine->EndSession();
    _gameStatesController = nullptr;
}

void GameSceneController::SetupDependencies() {
    // The base runs first because the steps below read _appController, _appDataManager and
    // _platformService, which this class never assigns itself.
    ARSceneController::SetupDependencies();
    if (_appController) {
        _uiLoading = _appController->GetUILoading();
        // A loading screen of another type gives null here, and EnterProcess then goes on without
        // waiting for it.
        _loadingGame = dynamic_cast<selector::LoadingSceneGame*>(_appController->GetLoadingGame());
    }
    SetupUserData();
    SetupGameData();
    SetupAssetBundleManager();
    SetupNativeHandlers();
}

void GameSceneController::CleanupDependencies() {
    _uiLoading = nullptr;
    _loadingGame = nullptr;
    CleanupUserData();
    CleanupGameData();
    CleanupAssetBundleManager();
    CleanupNativeHandlers();
    // Comes last, since the clean-up steps above still need the app data and the platform service
    // to detach from them.
    ARSceneController::CleanupDependencies();
}

// Installs one user-data manager, chosen by whether the player is signed in. Without app data none
// is installed, _userGameDataManager stays null, and LoadUserGameData later treats that as a
// failed load.
void GameSceneController::SetupUserData() {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data) return;
    if (data->IsUserAuthenticated())
        SetupAuthenticatedUserData();
    else
        SetupGuestUserData();
}

void GameSceneController::SetupGuestUserData() {
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        data->SetupUserGameDataManager<GuestGameDataManager>();
        // Read back as a plain pointer. This class never deletes the manager; CleanupUserData asks
        // the app data to do the clean-up.
        _userGameDataManager = data->GetUserGameDataManager();
    }
}

void GameSceneController::SetupAuthenticatedUserData() {
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        data->SetupUserGameDataManager<UserGameDataManager>();
        _userGameDataManager = data->GetUserGameDataManager();
    }
}

void GameSceneController::CleanupUserData() {
    if (core::IAppDataManager* data = _appDataManager.Get(); data && _userGameDataManager)
        data->CleanupUserGameDataManager();
    // A plain pointer does not turn null by itself when the manager goes, so it is reset here.
    _userGameDataManager = nullptr;
}

void GameSceneController::SetupGameData() {
    GameDataManager* game = _gameDataManager.Get();
    if (!game) return;
    core::IAppDataManager* data = _appDataManager.Get();
    // Published before Setup and Load, so that code reaching the manager through the app data, as
    // the states do, already finds it while it loads.
    if (data) data->SetGameDataManager(game);
    game->Setup();
    // Keeps the selected game's payload, then merges the local spendables and collectibles.
    game->Load(data ? data->GetPayloadGameData() : nullptr);
}

void GameSceneController::CleanupGameData() {
    // Only this scene's own manager is dropped: the app data's handle reads none by itself once
    // the manager is destroyed, and another scene's manager set meanwhile stays.
    core::IAppDataManager* data = _appDataManager.Get();
    if (data && _gameDataManager && data->GetGameDataManager() == _gameDataManager.Get())
        data->SetGameDataManager(nullptr);
    _gameDataManager = nullptr;
}

void GameSceneController::CleanupAssetBundleManager() {
    // Has to come before the reference is reset: with a null loader UnsubscribeAssetBundles has
    // nothing to detach from, and the handlers would stay attached.
    UnsubscribeAssetBundles();
    _gameAssetBundleManager = nullptr;
}

// From here on the platform can ask for the homepage, even while the scene is still loading;
// DoGoToHomepage drops such early requests.
void GameSceneController::SetupNativeHandlers() {
    if (host::IPlatformService* platform = _platformService.Get())
        platform->OnReceiveGoToHomepage += engine::Bind(this, &GameSceneController::DoGoToHomepage);
}

void GameSceneController::CleanupNativeHandlers() {
    if (host::IPlatformService* platform = _platformService.Get())
        platform->OnReceiveGoToHomepage -= engine::Bind(this, &GameSceneController::DoGoToHomepage);
}

void GameSceneController::SetupUI() {
    ARSceneController::SetupUI();
    SetupGameSceneUI();
}

void GameSceneController::CleanupUI() {
    ARSceneController::CleanupUI();
    CleanupGameSceneUI();
}

void GameSceneController::SetupGameSceneUI() {
    GameSceneUI* ui = _gameSceneUI.Get();
    if (!ui) return;
    // Both managers are set before the UI's own Setup so that it can use them there. The user-data
    // manager may be null.
    ui->SetGameDataManager(_gameDataManager.Get());
    ui->SetUserGameDataManager(_userGameDataManager);
    ui->Setup();
    if (meta::InventoryPanelUI* inventory = ui->GetInventoryPanelUI())
        inventory->OnCoinsButtonClicked += engine::Bind(this, &GameSceneController::DoClickedCoinShop);
    if (meta::MarketplaceUI* market = ui->GetMarketplaceUI())
        market->OnCoinsButtonPressed += engine::Bind(this, &GameSceneController::DoClickedCoinShop);
}

void GameSceneController::CleanupGameSceneUI() {
    GameSceneUI* ui = _gameSceneUI.Get();
    if (!ui) return;
    // The panels are asked for again instead of being stored, so one that is no longer there is
    // skipped. The UI reference is dropped only after both handlers are off.
    if (meta::InventoryPanelUI* inventory = ui->GetInventoryPanelUI())
        inventory->OnCoinsButtonClicked -= engine::Bind(this, &GameSceneController::DoClickedCoinShop);
    if (meta::MarketplaceUI* market = ui->GetMarketplaceUI())
        market->OnCoinsButtonPressed -= engine::Bind(this, &GameSceneController::DoClickedCoinShop);
    _gameSceneUI = nullptr;
}

// --- enter chain ---------------------------------------------------------------------------------

void GameSceneController::EnterData() {
    ARSceneController::EnterData();
    // Settled before any load begins. The same flag is read back on exit for the analytics event.
    SetOfflineMode();
    LoadUserGameData();
}

void GameSceneController::SetOfflineMode() {
    backend::OfflineManager* offline = backend::OfflineManager::Instance();
    if (!offline) return;
    selector::GameSelectorOfflineController* games =
        _appController ? _appController->GetGameSelectorOfflineController() : nullptr;
    core::IAppDataManager* data = _appDataManager.Get();
    // The flag is written in either case, so a value left by an earlier game does not carry over.
    // A missing game list or missing app data counts as not available offline.
    offline->SetUseOfflineMode(games && data && games->IsGameAvailableOffline(data->GetGameIdSelected()));
}

void GameSceneController::LoadUserGameData() {
    if (!_userGameDataManager) {
        LoadUserGameDataError();
        return;
    }
    _userGameDataManager->LoadUserGameData(engine::Bind(this, &GameSceneController::LoadUserGameDataSuccess),
                                           engine::Bind(this, &GameSceneController::LoadUserGameDataError));
}

// Short links like this one are virtual so that a game's controller can put work between two
// steps. An override must reach the next step in the end, or the entry stops there.
void GameSceneController::LoadUserGameDataSuccess() { LoadAssetBundles(); }

void GameSceneController::LoadAssetBundles() {
    selector::GameAssetBundleManager* loader = _gameAssetBundleManager.Get();
    if (!loader) {
        // Nothing could ever hand the scene over: report it as a failed load.
        host::DeveloperLog::LogError("GameSceneController - the scene has no content loader");
        LoadUserGameDataError();
        return;
    }
    // Removing first keeps a repeated call from attaching each handler twice. The handlers then go
    // on before Load, so that a load finishing inside that call is still heard.
    UnsubscribeAssetBundles();
    loader->OnLoaded += engine::Bind(this, &GameSceneController::DoLoadedAssetBundles);
    loader->OnProgress += engine::Bind(this, &GameSceneController::DoProgessAssetBundles);
    loader->OnError += engine::Bind(this, &GameSceneController::DoErrorAssetBundles);
    _isLoadingAssetBundles = true;
    loader->Load();
}

void GameSceneController::UnsubscribeAssetBundles() {
    selector::GameAssetBundleManager* loader = _gameAssetBundleManager.Get();
    _isLoadingAssetBundles = false;
    if (!loader) return;
    loader->OnLoaded -= engine::Bind(this, &GameSceneController::DoLoadedAssetBundles);
    loader->OnProgress -= engine::Bind(this, &GameSceneController::DoProgessAssetBundles);
    loader->OnError -= engine::Bind(this, &GameSceneController::DoErrorAssetBundles);
}

void GameSceneController::DoProgessAssetBundles(const std::string&, float progress) {
    if (selector::LoadingSceneGame* loading = _loadingGame.Get()) loading->UpdateGameLoadProgress(progress);
}

void GameSceneController::DoLoadedAssetBundles() {
    // Detached before going on, because the next step carries the entry forward and a further
    // OnLoaded must not enter the scene a second time.
    UnsubscribeAssetBundles();
    LoadAssetBundlesDone();
}

// The exception itself is not passed on: a content failure is reported in the same way as failed
// user data.
void GameSceneController::DoErrorAssetBundles(std::exception_ptr) {
    UnsubscribeAssetBundles();
    LoadUserGameDataError();
}

void GameSceneController::LoadAssetBundlesDone() { EnterDataDone(); }

void GameSceneController::EnterProcess() {
    selector::LoadingSceneGame* loading = _loadingGame.Get();
    if (!loading) {
        // With no loading screen to wait for, the scene takes over at once.
        ResumeEnterProcess();
        return;
    }
    // One wait, answered once: an abandoned run ("aborted") does not resume the scene.
    engine::Ref<GameSceneController> self(this);
    // Registered before FinishedLoading so that an answer given inside that call is not missed. A
    // true result leaves the resuming to this callback; a false one leaves it to the check after
    // FinishedLoading.
    const bool waiting = loading->WaitLoadingDone([self](selector::LoadingOutcome outcome) {
        // The answer may come after the scene is gone, so the callback goes through the reference
        // instead of a captured this and does nothing when it is null.
        GameSceneController* c = self.Get();
        if (c && outcome == selector::LoadingOutcome::Done) c->ResumeEnterProcess();
    });
    loading->FinishedLoading();
    if (!waiting) ResumeEnterProcess();  // no run in use: nothing stands in front of the scene
}

void GameSceneController::ResumeEnterProcess() {
    // The base step is held back until here, so it does not run while the loading screen is still
    // being waited for.
    ARSceneController::EnterProcess();
    // Stamped after the loads and before the UI entry: the time reported on exit leaves out the
    // loading but includes the entry and the loading animation.
    UpdateEnterTime();
    EnterUI();
}

void GameSceneController::UpdateEnterTime() { _enterTime = host::AnalyticsContext::UtcNow(); }

void GameSceneController::EnterUI() {
    GameSceneUI* ui = _gameSceneUI.Get();
    if (!ui) {
        EnterUIDone();
        return;
    }
    core::IAppDataManager* data = _appDataManager.Get();
    // Preview is off only for a signed-in player; missing app data counts as preview as well.
    ui->SetIsPreview(!(data && data->IsUserAuthenticated()));
    ui->Enter(engine::Bind(this, &GameSceneController::EnterUIDone));
}

void GameSceneController::EnterUIDone() {
    // This may start the game before it returns, when there is no loading UI or it is already
    // tweening. EnterProcessDone then runs after the state machine was sent to its default state,
    // so nothing in it may count on the game not having started.
    EnterUILoading();
    EnterProcessDone();
}

void GameSceneController::EnterUILoading() {
    core::ILoadingUI* loading = _uiLoading.Get();
    // An animation already under way is neither restarted nor waited for; the game starts at once.
    if (!loading || loading->IsTweening()) {
        EnterUILoadingDone();
        return;
    }
    loading->StartAnimation(engine::Bind(this, &GameSceneController::EnterUILoadingDone), "");
}

void GameSceneController::EnterUILoadingDone() { StartGame(); }

void GameSceneController::StartGame() {
    // The data manager's session is opened before the machine moves, so the default state starts
    // with it already open.
    StartSession();
    StartGameStateController();
}

void GameSceneController::StartSession() {
    if (GameDataManager* game = _gameDataManager.Get()) game->StartSession();
}

void GameSceneController::StartGameStateController() {
    // Set before GoToDefault, so that a homepage request raised while the default state starts is
    // already accepted. It is set without a machine too, and GoToHomepage then does nothing.
    _hasSessionStarted = true;
    if (GameStatesController* machine = _gameStatesController.Get()) machine->GoToDefault();
}

// --- failures ------------------------------------------------------------------------------------

void GameSceneController::LoadUserGameDataError() {
    // Shared by failed user data, failed content and a missing content loader, so this text alone
    // does not tell them apart. EnterDataDone is not called on this path, which leaves the scene
    // unentered.
    host::DeveloperLog::LogWarning("Load User Game Data Error");
    ShowInternetConnectionFailure();
}

void GameSceneController::DoUpdateUserGameData() {
    ARSceneController::DoUpdateUserGameData();
    if (!_userGameDataManager) return;
    // A refresh has its own pair of callbacks, so its success does not load the content and enter
    // the scene again.
    _userGameDataManager->LoadUserGameData(engine::Bind(this, &GameSceneController::DoUpdateUserGameDataSuccess),
                                           engine::Bind(this, &GameSceneController::DoUpdateUserGameDataError));
}

void GameSceneController::DoUpdateUserGameDataError() {
    host::DeveloperLog::LogWarning("Load User Game Data Error");
    // Once the loading screen has handed over there is no loading error state to show.
    if (_enterTime)
        ShowConnectionFailureMessage();
    else
        ShowInternetConnectionFailure();
}

void GameSceneController::ShowConnectionFailureMessage() {
    core::MessageBoxUI* box = _messageBoxUI.Get();
    if (!box) return;
    box->ShowClosedByTapOutside(host::LocTranslations::GetTranslation(
        "CORE_CONNECTION_FAIL_RESTART_APP", "Connection failure. Please check connection and restart the app."));
}

// --- exit ----------------------------------------------------------------------------------------

void GameSceneController::ExitData() {
    ARSceneController::ExitData();
    if (GameStatesController* machine = _gameStatesController.Get()) machine->EndSession();
    ExitUserData();
}

void GameSceneController::ExitUserData() { SendAnalyticSpentTimeInGameSession(); }

void GameSceneController::SendAnalyticSpentTimeInGameSession() {
    if (!_enterTime) return;  // the session never started: no time to report
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::SpentTimeInGamePayload event(*_enterTime);
    core::IAppDataManager* data = _appDataManager.Get();
    // Without app data the event still goes out, only without the session and game ids.
    if (data) {
        event.gameSessionId = data->GetSessionId("Game");
        event.gameId = data->GetGameIdSelected();
    }
    event.screen = host::SpentTimeInGamePayload::Values::Screen::GameSession;
    backend::OfflineManager* offline = backend::OfflineManager::Instance();
    // A missing offline manager is reported as online.
    event.offline = offline && offline->UseOfflineMode();
    platform->SendPayloadAnalytic(event);
}

// --- commands ------------------------------------------------------------------------------------

void GameSceneController::DoGoToHomepage() {
    // Before the default state has been asked for, the machine has no state to leave. The request
    // is dropped and not kept for later, so it has to be made again.
    if (!_hasSessionStarted) {
        host::DeveloperLog::LogWarning("GameSceneController - go to homepage ignored: the session has not started");
        return;
    }
    GoToHomepage();
}

// Carries no check of its own: the test for a started session sits in DoGoToHomepage, and a direct
// call passes it by.
void GameSceneController::GoToHomepage() {
    if (GameStatesController* machine = _gameStatesController.Get()) machine->GoTo("HOMEPAGE", false, false);
}

void GameSceneController::DoQuitScene(const std::string&) {
    // The argument is not used. The controller's own link to the scene states is tried first, then
    // the one reached through the app controller; with neither, the scene stays.
    if (core::ISceneStatesController* app = _sceneStatesController.Get())
        app->GoTo(core::AppConstants::SceneStates::GameSelector, false, false);
    else if (_appController && _appController->GetSceneStateController())
        _appController->GetSceneStateController()->GoTo(core::AppConstants::SceneStates::GameSelector, false, false);
}

void GameSceneController::DoClickedProfile() { NativeProfilePanel(); }

void GameSceneController::NativeProfilePanel() {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = "3";
    // The profile message carries the selected game when app data is there; the coin shop message
    // is sent without one.
    if (core::IAppDataManager* data = _appDataManager.Get()) message.GameId = data->GetGameIdSelected();
    platform->SendPayloadMessage(message);
}

// The coins buttons of both the inventory panel and the marketplace end here.
void GameSceneController::DoClickedCoinShop() { NativeCoinShop(); }

void GameSceneController::NativeCoinShop() {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = "2";
    platform->SendPayloadMessage(message);
}

}  // namespace session
