/*
 * Carries a play from entry through camera permission and scene placement to the running game, and
 * takes it down again. The permission step asks the permission service and moves on once access is
 * granted, with one prompt for a retry and another leading to the app settings. The process step
 * then places the scene: in AR the assets appear when the player picks a plane, otherwise at once.
 * Both ways meet in DoStartGame, which hands over to the base process. `_waitingOnPlayer` is set
 * while permission or placement is pending, and callbacks are detached on the way out.
 */
#include "session/states/play/GamePlayState.h"

#include "avatar/parts/AvatarInGameManager.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/ui/prompts/IPromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/IPromptCameraPermissionDontAskUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "host/analytics/StartedGamePayload.h"
#include "host/analytics/ViewedEnvironmentPayload.h"
#include "host/permissions/IPermissionService.h"
#include "host/platform/IPlatformService.h"
#include "location/ui/ARController.h"
#include "location/ui/CameraJoystickUI.h"
#include "location/ui/NonARController.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/IGameStatesController.h"
#include "session/ui/IGameSceneUI.h"
#include "tutorials/TutorialRenderer.h"

namespace session {

namespace {

// Drops empty references and keeps the order: of three references with an empty middle one, the
// first and third are returned.
std::vector<tutorials::TutorialElement*> Elements(const std::vector<engine::Ref<tutorials::TutorialElement>>& refs) {
    std::vector<tutorials::TutorialElement*> items;
    for (const auto& r : refs)
        if (r) items.push_back(r.Get());
    return items;
}

}  // namespace

// --- services ------------------------------------------------------------------------------------

location::CameraJoystickUI* GamePlayState::_cameraJoystickUI() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetCameraJoystickUI() : nullptr;
}

// The retry prompt: its interface is named after a denial, but it is registered under the
// CameraPermissionAsk key.
core::IPromptCameraPermissionDeniedUI* GamePlayState::_promptCameraPermissionAskUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI();
    return prompts ? prompts->GetPrompt<core::IPromptCameraPermissionDeniedUI>(
                         core::AppConstants::Prompts::CameraPermissionAsk)
                   : nullptr;
}

core::IPromptCameraPermissionDontAskUI* GamePlayState::_promptCameraPermissionDontAskUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI();
    return prompts ? prompts->GetPrompt<core::IPromptCameraPermissionDontAskUI>(
                         core::AppConstants::Prompts::CameraPermissionDontAsk)
                   : nullptr;
}

host::IPermissionService* GamePlayState::_cameraPermissionService() const {
    core::IAppController* app = _appController();
    return app ? app->GetCameraPermissionService() : nullptr;
}

location::ARController* GamePlayState::_arController() const {
    IGameSceneController* scene = _gameSceneController();
    return scene ? scene->ArController() : nullptr;
}

location::NonARController* GamePlayState::_nonARController() const {
    IGameSceneController* scene = _gameSceneController();
    return scene ? scene->NonARController() : nullptr;
}

// --- enter and exit ------------------------------------------------------------------------------

void GamePlayState::SetupState() {
    GameState::SetupState();
    SetupAvatarInGame();
}

void GamePlayState::SetupAvatarInGame() {
    IGameDataManager* data = _gameDataManager();
    avatar::AvatarInGameManager* manager = data ? data->AvatarInGameManager() : nullptr;
    // Stored even when null, so a manager from an earlier visit is not used by the later avatar
    // steps.
    avatarInGameManager = manager;
    if (!manager) return;
    IGameStatesController* machine = _gameStatesController();
    // The state machine's current key wins; StateKey() is used when there is no machine or it has
    // no current key.
    std::string key = machine && machine->CurrentKey() ? *machine->CurrentKey() : StateKey();
    // Init supplies the data, the 3D root and the state key before Setup is run.
    manager->Init(_appDataManager(), _root3d.Get(), key);
    manager->Setup();
}

void GamePlayState::CleanupAvatarInGame() {
    if (avatar::AvatarInGameManager* manager = avatarInGameManager.Get()) manager->Cleanup();
}

void GamePlayState::StartState() {
    ApplyEnvironmentSkybox();
    GameState::StartState();
}

void GamePlayState::StartPermission() {
    // One dispatcher pass later, so the state's show has landed before the system dialog.
    ScheduleInVisit(0.0f, engine::Bind(this, [this] { StartCameraPermission(); }));
}

// Does not call the base process yet: placement comes first, and DoStartGame calls it when the
// scene is ready.
void GamePlayState::StartProcess() { StartPlayState(false); }

void GamePlayState::StartProcessDone() {
    // The AI waits until the start process is over; by then placement has had its chance to create
    // the avatar.
    StartAvatarAI();
    GameState::StartProcessDone();
}

void GamePlayState::CleanupState() {
    // The visit can end while a permission or placement is still pending, so the flag is cleared
    // here as well as in the normal flow.
    _waitingOnPlayer = false;
    CleanupAvatarInGame();
    StopCameraPermission();
    if (auto* ask = _promptCameraPermissionAskUI()) {
        // Handlers come off before the prompt is hidden, so it can no longer call into a state
        // that is being left.
        UnregisterCameraPermissionAsk();
        ask->Hide();
    }
    if (auto* dontAsk = _promptCameraPermissionDontAskUI()) {
        UnregisterCameraPermissionDontAsk();
        dontAsk->Hide();
    }
    if (core::IAppController* app = _appController()) app->ResetFrameRate();
    GameState::CleanupState();
}

// Both controllers are stopped whichever mode was played, and the environment is destroyed only
// after them and the joystick have been released.
void GamePlayState::StopStateDone() {
    if (auto* nonAR = _nonARController()) nonAR->StopNonAR();
    if (auto* ar = _arController()) ar->StopAR();
    HideCameraJoystick();
    if (GameEnvironment* environment = gameEnvironment.Get()) environment->DestroyEnvironment();
    GameState::StopStateDone();
}

// --- game assets ---------------------------------------------------------------------------------

void GamePlayState::ApplyEnvironmentSkybox() {
    if (GameEnvironment* environment = gameEnvironment.Get()) environment->ApplyEnvironmentSkybox();
}

void GamePlayState::InstantiateAvatar() {
    if (avatar::AvatarInGameManager* manager = avatarInGameManager.Get()) manager->InstantiateAvatar();
}

void GamePlayState::StartAvatarAI() {
    if (avatar::AvatarInGameManager* manager = avatarInGameManager.Get()) manager->StartAI();
}

void GamePlayState::InstantiateEnvironment() {
    GameEnvironment* environment = gameEnvironment.Get();
    if (!environment) return;
    environment->InstantiateEnvironment();
    // Reached only when there is an environment, so a play without one reports no view. In AR the
    // ground plane is already set at this point, and the event reads it.
    SendViewedEnvironmentAnalytics();
}

void GamePlayState::InstantiateGameAssets() {
    InstantiateEnvironment();
    InstantiateAvatar();
}

// --- placement -----------------------------------------------------------------------------------

void GamePlayState::StartPlayState(bool showTutorial) {
    _waitingOnPlayer = true;
    core::IAppDataManager* data = _appDataManager();
    // Missing app data counts as AR not allowed, so play falls back to the non-AR path.
    const bool arAllowed = data && data->IsArAllowed();
    if (arAllowed) {
        location::ARController* ar = _arController();
        if (!ar) {
            // Nothing could place the scene; play where it stands rather than wait for ever.
            engine::Debug::LogError("GamePlayState: AR is allowed but the scene has no ARController");
            InstantiateGameAssets();
            DoStartGame();
            return;
        }
        // Cleared before subscribing, so the analytics flag only reflects brightness reports from
        // this start onward.
        brightnessMessageShown = false;
        ar->OnChangedBrightness += engine::Bind(this, &GamePlayState::DoChangedBrightnessAR);
        // Only scanning begins here. The first callback creates the assets on the chosen plane,
        // the second starts the game.
        ar->StartAR(_root3d.Get(), _relativeSpawnPosition(),
                    location::ARController::SpawnedCallback(
                        ForVisit([this](location::ARPlane* plane, const location::ARRaycastHit& hit) {
                            DoSpawnAREnvironment(plane, hit);
                        })),
                    location::ARController::StartCallback(ForVisit([this] { DoStartGame(); })));
        return;
    }
    InstantiateGameAssets();
    location::NonARController* nonAR = _nonARController();
    if (nonAR) nonAR->StartNonAR(_root3d.Get(), _relativeSpawnPosition());
    tutorials::TutorialRenderer* renderer = _tutorialRenderer();
    // StartProcess passes false, so the tutorial needs a caller that asks for it. The completion's
    // bool is ignored: either value starts the game.
    if (showTutorial && renderer && nonAR) {
        renderer->Render(Elements(nonAR->Tutorial()),
                         tutorials::TutorialRenderer::CompletedHandler(ForVisit([this](bool) { DoStartGame(); })));
        return;
    }
    DoStartGame();
}

void GamePlayState::DoSpawnAREnvironment(location::ARPlane* plane, const location::ARRaycastHit&) {
    // Must precede InstantiateGameAssets, whose viewed-environment event reports a detected plane
    // from this field.
    groundPlane = plane;
    InstantiateGameAssets();
    // Looks the controller up again when it runs, since that may be after the tutorial, when an
    // earlier pointer could be stale.
    auto showStart = [this] {
        if (auto* ar = _arController()) ar->ShowStartButton();
    };
    tutorials::TutorialRenderer* renderer = _tutorialRenderer();
    location::ARController* ar = _arController();
    // With no tutorial to show, the start button appears right away; without it the player could
    // not begin.
    if (!renderer || !ar) {
        showStart();
        return;
    }
    renderer->Render(ar->Tutorial(),
                     tutorials::TutorialRenderer::CompletedHandler(ForVisit([showStart](bool) { showStart(); })));
}

// Common end of each placement path. The waiting flag drops first, then the joystick appears, the
// base process begins and the started-game event is sent.
void GamePlayState::DoStartGame() {
    _waitingOnPlayer = false;
    ShowCameraJoystick();
    // The qualified call matters: the virtual StartProcess would enter StartPlayState again and
    // place the scene a second time.
    GameState::StartProcess();
    SendGameStartedAnalytics();
}

void GamePlayState::DoChangedBrightnessAR(bool passing) {
    // Latches on the first failed check and stays set. Reports of true, false, true give false,
    // true, true.
    brightnessMessageShown = brightnessMessageShown || !passing;
}

// --- camera permission ---------------------------------------------------------------------------

void GamePlayState::StartCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    // With no permission service there is nobody to ask, so the step counts as finished.
    if (!service) {
        StartCameraPermissionDone();
        return;
    }
    _waitingOnPlayer = true;
    // Handlers go on before the request, so an answer given during the call itself is not lost.
    RegisterCameraPermission();
    service->Request();
}

void GamePlayState::StopCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    UnregisterCameraPermission();
    service->StopRequest();
}

void GamePlayState::StartCameraPermissionDone() {
    // Detaches and ends the request before moving on, so a further report cannot complete this
    // step twice.
    StopCameraPermission();
    _waitingOnPlayer = false;
    GameState::StartPermission();
}

void GamePlayState::RetryCameraPermission() {
    UnregisterCameraPermission();
    StartCameraPermission();
}

// Plain assignment replaces the previous handler, so registering again on a retry does not stack
// up calls. A denial leads to the app settings prompt, while "should ask" leads to the retry
// prompt.
void GamePlayState::RegisterCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    service->OnEnabled = engine::Bind(this, &GamePlayState::DoCameraPermissionEnabled);
    service->OnDisabled = engine::Bind(this, &GamePlayState::DoCameraPermissionDisabled);
    service->OnDenied = engine::Bind(this, &GamePlayState::DoCameraPermissionDontAsk);
    service->OnGranted = engine::Bind(this, &GamePlayState::DoCameraPermissionGranted);
    service->OnShouldAsk = engine::Bind(this, &GamePlayState::DoCameraPermissionAsk);
}

void GamePlayState::UnregisterCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    service->OnDenied = nullptr;
    service->OnGranted = nullptr;
    service->OnShouldAsk = nullptr;
}

void GamePlayState::DoCameraPermissionAsk() {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) {
        engine::Debug::LogError("GamePlayState: no camera permission prompt under \"" +
                                std::string(core::AppConstants::Prompts::CameraPermissionAsk) + "\"");
        return;
    }
    // The service may report the same answer repeatedly; a prompt already on screen is left alone
    // rather than animated again.
    if (ask->IsVisible()) return;
    RegisterCameraPermissionAsk();
    // The two prompts replace each other, so the other one is sent away before this one appears.
    HideCameraPermissionDontAsk({});
    ask->ShowTween();
}

void GamePlayState::DoCameraPermissionDontAsk() {
    auto* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) {
        engine::Debug::LogError("GamePlayState: no camera permission prompt under \"" +
                                std::string(core::AppConstants::Prompts::CameraPermissionDontAsk) + "\"");
        return;
    }
    if (dontAsk->IsVisible()) return;
    RegisterCameraPermissionDontAsk();
    // Mirror of the swap in DoCameraPermissionAsk; the empty callback means the two animations are
    // not chained.
    HideCameraPermissionAsk({});
    dontAsk->ShowTween();
}

void GamePlayState::DoCameraPermissionGranted() {
    // Access can be granted while either prompt is up, for instance after a trip to the settings,
    // so both are hidden. The flow goes on without waiting for their animations.
    HideCameraPermissionAsk({});
    HideCameraPermissionDontAsk({});
    StartCameraPermissionDone();
}

void GamePlayState::HideCameraPermissionAsk(engine::Delegate<void()> callback) {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) {
        // The callback runs even without a prompt, because callers hang their next step on it,
        // such as a retry or the exit.
        if (callback) callback();
        return;
    }
    // Unhooked before the animation starts, so a second tap while it fades cannot trigger another
    // retry or exit.
    UnregisterCameraPermissionAsk();
    ask->HideTween(ForVisit([callback] {
        if (callback) callback();
    }));
}

void GamePlayState::HideCameraPermissionDontAsk(engine::Delegate<void()> callback) {
    auto* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) {
        if (callback) callback();
        return;
    }
    // The settings button goes dead at once, though the prompt is still animating out.
    UnregisterCameraPermissionDontAsk();
    dontAsk->HideTween(ForVisit([callback] {
        if (callback) callback();
    }));
}

void GamePlayState::RegisterCameraPermissionAsk() {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) return;
    ask->OnRetry = engine::Bind(this, &GamePlayState::DoCameraPermissionAskRetry);
    ask->OnExit = engine::Bind(this, &GamePlayState::DoCameraPermissionAskExit);
}

void GamePlayState::UnregisterCameraPermissionAsk() {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) return;
    ask->OnRetry = nullptr;
    ask->OnExit = nullptr;
}

void GamePlayState::RegisterCameraPermissionDontAsk() {
    // The prompt is looked up each time, so registering and unregistering are harmless when it
    // does not exist.
    auto* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) return;
    dontAsk->OnAppSettings = engine::Bind(this, &GamePlayState::DoCameraPermissionDontAskAppSettings);
}

void GamePlayState::UnregisterCameraPermissionDontAsk() {
    auto* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) return;
    dontAsk->OnAppSettings = nullptr;
}

void GamePlayState::DoCameraPermissionDontAskAppSettings() {
    // The next poll reports the answer the player gave in the settings.
    if (host::IPermissionService* service = _cameraPermissionService()) service->OpenSettings();
}

void GamePlayState::DoCameraPermissionAskRetry() {
    // The new request waits for the hide to finish; otherwise a quick "should ask" could find the
    // prompt still visible and be dropped by the check in DoCameraPermissionAsk.
    HideCameraPermissionAsk(engine::Bind(this, [this] { RetryCameraPermission(); }));
}

void GamePlayState::DoCameraPermissionAskExit() {
    // The request ends first, so no late answer can bring up a prompt or start the play while the
    // player is leaving.
    StopCameraPermission();
    HideCameraPermissionAsk(engine::Bind(this, [this] { GoToGameSelectorScene(); }));
}

// --- joystick ------------------------------------------------------------------------------------

void GamePlayState::ShowCameraJoystick() {
    core::IAppDataManager* data = _appDataManager();
    // The joystick turns the non-AR camera only. Missing app data shows it, in line with the
    // fallback in StartPlayState.
    if (data && data->IsArAllowed()) return;
    location::CameraJoystickUI* joystick = _cameraJoystickUI();
    if (!joystick) return;
    location::NonARController* nonAR = _nonARController();
    // Collider and camera are set before the joystick is shown, so it is ready for the first
    // touch; the camera is null without a non-AR controller.
    joystick->SetCollider(_groundPlaneCollider.Get());
    joystick->SetCamera(nonAR ? nonAR->Camera() : nullptr);
    joystick->Show();
}

void GamePlayState::HideCameraJoystick() {
    core::IAppDataManager* data = _appDataManager();
    if (data && data->IsArAllowed()) return;
    location::CameraJoystickUI* joystick = _cameraJoystickUI();
    if (!joystick) return;
    // Lets go of the scene's camera and collider, so the joystick does not hold on to objects of a
    // play that has ended.
    joystick->SetCamera(nullptr);
    joystick->SetCollider(nullptr);
    joystick->Hide();
}

// --- navigation ----------------------------------------------------------------------------------

void GamePlayState::GoToHomepageState() {
    // A tutorial still on screen and a running AR session are closed before the state change, so
    // neither carries over to the homepage.
    if (tutorials::TutorialRenderer* renderer = _tutorialRenderer()) renderer->Dismiss();
    if (auto* ar = _arController()) ar->StopAR();
    GameState::GoToHomepageState();
}

void GamePlayState::GoToBackState() {
    GameState::GoToBackState();
    GoToHomepageState();
}

// A pause ends the visit rather than suspending it.
void GamePlayState::GoToApplicationPauseState() { GoToHomepageState(); }

void GamePlayState::DoApplicationPause() {
    GameState::DoApplicationPause();
    // A pause while the system's permission dialog is up belongs to the request: stay.
    host::IPermissionService* service = _cameraPermissionService();
    if (service && service->IsRequesting()) return;
    GoToApplicationPauseState();
}

void GamePlayState::DoClickPlatformBack() {
    core::IAppDataManager* data = _appDataManager();
    const bool arAllowed = data && data->IsArAllowed();
    if (arAllowed) {
        // Scanning, placing and the start button ignore the back button.
        location::ARController* ar = _arController();
        // In AR the press counts only in the Started state; a missing controller also ignores it.
        // Non-AR play goes straight to the base handling.
        if (!ar || ar->CurrentState() != location::ARController::State::Started) return;
    }
    GameState::DoClickPlatformBack();
}

core::MessageBoxYesNoUI::Parameters GamePlayState::BuildExitToHomepageUIParameters() {
    return GameState::BuildExitToHomepageUIParameters();
}

// --- analytics -----------------------------------------------------------------------------------

void GamePlayState::SendViewedEnvironmentAnalytics() {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    core::IAppDataManager* data = _appDataManager();
    IGameDataManager* game = _gameDataManager();
    host::ViewedEnvironmentPayload payload;
    // Without app data the event is still sent, with the session, game and mode fields left at
    // their defaults.
    if (data) {
        payload.gameSessionId = data->GetSessionId("Game");
        payload.gameId = data->GetGameIdSelected();
        payload.arMode = data->IsArAllowed();
    }
    payload.screen = "gameSession";
    if (game) payload.collectibleId = game->SelectedCollectibleId();
    payload.itemType = "collectible";
    // True only after DoSpawnAREnvironment has stored a plane; a non-AR play that never had one
    // reports false.
    payload.planeDetected = static_cast<bool>(groundPlane);
    payload.brightenMessage = brightnessMessageShown;
    platform->SendPayloadAnalytic(payload);
}

void GamePlayState::SendGameStartedAnalytics() {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    core::IAppDataManager* data = _appDataManager();
    host::StartedGamePayload payload;
    if (data) {
        payload.gameSessionId = data->GetSessionId("Game");
        payload.gameId = data->GetGameIdSelected();
        payload.arMode = data->IsArAllowed();
    }
    payload.screen = "gameSession";
    // Sent after placement, so a brightness failure seen while scanning is already included.
    payload.brightenMessage = brightnessMessageShown;
    platform->SendPayloadAnalytic(payload);
}

}  // namespace session
