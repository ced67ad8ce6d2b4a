/*
 * Switches a legacy game between a map view and a camera view and starts and stops the session
 * played in the latter. Each view is entered in two steps: a request for its permission, then a
 * callback on the matching Permissions event that rearranges the screen. ActiveGameState records
 * the view and decides which exit prompt appears, while _isGameActive records whether a session
 * runs and gates StartGame, StopGame and OnEnterPlayableLocation. Collaborators are looked up once
 * in WhenCreated and tested at each use, so a missing one costs its own step and not the whole
 * sequence. Subscriptions to the static events last from WhenEnabled to WhenDisabled.
 */
#include "legacymap/GameManager.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/ILegacyCollectible.h"
#include "backend/legacy/Transactions.h"
#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadAchievements.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "core/FindInScenes.h"
#include "core/ui/legacy/BackgroundManager.h"
#include "core/ui/legacy/LoadingAnimation.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/spinners/SpinnerManager.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/TappedExitButtonPayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/localization/LocTranslations.h"
#include "host/permissions/Permissions.h"
#include "legacymap/GameUI.h"
#include "legacymap/InsufficientTokensPanel.h"
#include "legacymap/map/MapViewManager.h"
#include "location/ui/ARController.h"
#include "location/ui/JoystickManager.h"
#include "location/ui/NonARController.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "selector/legacy/GameSpawnManager.h"
#include "tutorials/TutorialRenderer.h"

namespace legacymap {

namespace {

// Kept in the engine's registry and not in a C++ static, so the delegate belongs to the current
// engine and is shared by the game managers in it.
struct GameManagerStatics {
    engine::Delegate<void()> onCenterMap;
};

GameManagerStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<GameManagerStatics>();
}

// The unset reference is logged once per use and the step that needs it skipped.
void LogMissing(const char* what) {
    engine::Debug::LogError(std::string("GameManager: no ") + what + "; its step is skipped");
}

// A missing database manager counts as a guest, the same as an empty auth token. The answer is
// read afresh on each call, so a sign-in between two calls changes the buttons and the exit
// prompt.
bool IsGuest() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return !database || database->AuthToken().empty();
}

// Needs both support on the device and the player's toggle: a device that supports AR with the
// toggle off gives false, and the joystick may then be used.
bool IsARInUse() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return database && database->IsARSupported() && database->IsARToggled();
}

// Takes null so that the button helpers can pass an unset reference straight through; unlike
// LogMissing's callers, it stays silent.
void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

GameManager::GameManager() = default;
GameManager::GameManager(const GameManager& other) = default;
GameManager::~GameManager() = default;

engine::Delegate<void()>& GameManager::OnCenterMap() {
    return Statics().onCenterMap;
}

// Goes through the spawner's active game, so it finds the manager whether or not a session is
// running. The backend's own CurrentInstance, which SetGameActive maintains, is set only during a
// session.
GameManager* GameManager::CurrentInstance() {
    selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
    engine::SceneObject* game = spawner ? spawner->ActiveGame() : nullptr;
    return game ? game->GetComponent<GameManager>() : nullptr;
}

GameUI* GameManager::gameUI() const {
    return GetSceneObject() ? GetSceneObject()->GetComponent<GameUI>() : nullptr;
}

tutorials::TutorialRenderer* GameManager::TutorialRenderer() const {
    return _tutorialRenderer.Get();
}

// The one place where these references are filled. Anything not yet in a loaded scene at this
// point stays empty for this object's lifetime unless a derived class sets it, and later steps
// that need it are skipped.
void GameManager::WhenCreated() {
    swiftEventManager = host::SwiftEventManager::Instance();
    gameSpawnManager = selector::GameSpawnManager::Instance();
    joystickManager = location::JoystickManager::Instance();
    warningPanels = core::WarningPanels::Instance();
    permissions = core::FindFirstInLoadedScenes<host::Permissions>();
    loadingAnimation = core::FindFirstInLoadedScenes<core::LoadingAnimation>();
    _arController = core::FindFirstInLoadedScenes<location::ARController>();
    _nonArController = core::FindFirstInLoadedScenes<location::NonARController>();
    _tutorialRenderer = core::FindFirstInLoadedScenes<tutorials::TutorialRenderer>();
    host::AppData::SetEngineCommand(std::string(backend::GamesCollection::GameTypeName(GameType_)));
}

// Makes WhenDisabled and WhenDestroyed return at once, so that shutdown neither unsubscribes from
// nor calls into other objects that may be going away too.
void GameManager::WhenApplicationQuits() {
    _isQuitting = true;
}

void GameManager::WhenStarted() {
    if (GameUI* ui = gameUI()) ui->HidePreviewMode();
    if (engine::SceneObject* button = CenterMapButton.Get()) {
        if (auto* label = button->GetComponentInChildren<engine::Text>(true))
            label->SetText(host::LocTranslations::GetTranslation("MAPS_RECENTER", "recenter"));
    }
    // The clamp matters only where the joystick can be used, so this is the same condition as
    // IsJoystickUsed.
    if (!IsARInUse() && EnableJoystickForNonAR) {
        if (location::JoystickManager* joystick = joystickManager.Get())
            joystick->SetClampCameraToGroundPlane(ClampNonARCameraToGroundPlane);
    }
    // Tells the host that the game has loaded; GameStatus messages follow later from StartGame and
    // StopGame.
    if (host::SwiftEventManager* bridge = swiftEventManager.Get())
        bridge->SendEngineSwiftMessage(host::SwiftMessage::Load, "1");
    else
        LogMissing("legacy bridge");
}

// Each line here needs its twin in WhenDisabled with the same target and method, or re-enabling
// the object would leave a handler attached twice. The bound methods are virtual, so a concrete
// game's override is what runs.
void GameManager::WhenEnabled() {
    host::SwiftEventManager::OnShowMapView() += engine::Bind(this, &GameManager::ShowMapView);
    InsufficientTokensPanel::OnInsufficientPanelReturnToMap() += engine::Bind(this, &GameManager::StopGameAndReturnToMap);
    host::Permissions::OnLocationPermissionGranted() +=
        engine::Bind(this, &GameManager::DoShowMapAfterPermissionLocationGranted);
    host::Permissions::OnCameraPermissionGranted() +=
        engine::Bind(this, &GameManager::DoShowCameraAfterCameraPermissionGranted);
    if (engine::Button* button = GoToMapsButton.Get())
        button->onClick += engine::Bind(this, &GameManager::DoStopGameAndReturnToMap);
}

void GameManager::WhenDisabled() {
    if (_isQuitting) return;
    host::SwiftEventManager::OnShowMapView() -= engine::Bind(this, &GameManager::ShowMapView);
    InsufficientTokensPanel::OnInsufficientPanelReturnToMap() -= engine::Bind(this, &GameManager::StopGameAndReturnToMap);
    host::Permissions::OnLocationPermissionGranted() -=
        engine::Bind(this, &GameManager::DoShowMapAfterPermissionLocationGranted);
    host::Permissions::OnCameraPermissionGranted() -=
        engine::Bind(this, &GameManager::DoShowCameraAfterCameraPermissionGranted);
    if (engine::Button* button = GoToMapsButton.Get())
        button->onClick -= engine::Bind(this, &GameManager::DoStopGameAndReturnToMap);
}

void GameManager::WhenDestroyed() {
    if (_isQuitting) return;
    TweenKill();
    // Withdraws this object as the backend's current manager, which would otherwise keep pointing
    // at a destroyed component.
    SetGameActive(false);
    if (MapViewManager* map = _mapViewManager.Get()) {
        map->OnPindropTapped -= engine::Bind(this, &GameManager::OnPindropTapped);
        map->OnPindropRemoved -= engine::Bind(this, &GameManager::DoPinDropRemoved);
        map->OnShowMap -= engine::Bind(this, &GameManager::ApplyMapFog);
    }
    StopGame();
}

// The session flag and the backend's registration change together, so _isGameActive should not be
// written elsewhere. On deactivation the registration is cleared only if it is still this object;
// a manager that registered in the meantime stays current. The calls are qualified because
// GameManager declares a CurrentInstance of its own that hides the backend's.
void GameManager::SetGameActive(bool active) {
    _isGameActive = active;
    // The backend's item tables reach the running game only.
    if (active)
        backend::IGameManager::SetCurrentInstance(this);
    else if (backend::IGameManager::CurrentInstance() == this)
        backend::IGameManager::SetCurrentInstance(nullptr);
}

void GameManager::EachFrame() {
    CheckAndroidBackButton();
}

// Adds up fixed steps and not frames, and does so whether or not a session is active.
void GameManager::EachFixedStep() {
    host::AppData::SetTrackedTime(host::AppData::TrackedTime() + engine::Engine::Current().FixedDeltaTime());
}

// Escape is the key code under which Android delivers its back button, so a desktop Escape press
// takes the same path.
void GameManager::CheckAndroidBackButton() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) CheckExitState();
}

bool GameManager::IsEnoughSpendables(backend::ILegacyCollectible& collectible) {
    return backend::Transactions::VerifyCollectibleTransactionRequirements(collectible);
}

// Map view.

void GameManager::ShowMapView() {
    // Set before the permission is answered, so a back press or a second StopGameAndReturnToMap
    // during the request already treats the game as being on the map.
    ActiveGameState = GameState::Map;
    if (host::Permissions* p = permissions.Get()) {
        p->RequestLocationPermission();
    } else {
        LogMissing("Permissions; the location permission counts as granted");
        DoShowMapAfterPermissionLocationGranted();
    }
}

// Also runs when the location permission is granted without ShowMapView having asked, since it is
// bound to the static event.
void GameManager::DoShowMapAfterPermissionLocationGranted() {
    if (core::BackgroundManager* background = core::BackgroundManager::Instance()) background->Clear();
    if (GameUI* ui = gameUI()) {
        if (location::SpendablesTutorialPanel* panel = ui->SpendablesTutorialPanel.Get()) panel->Hide();
    }
    StartRoutine(ShowMapViewCR());
}

// Works in two parts around a pause of a quarter of a second: first the camera view's panels, AR
// and session are cleared away and the map object is made ready, then the map and its panels
// appear. Stopping the routine during the pause leaves the map spawned but not shown by this call.
engine::Routine GameManager::ShowMapViewCR() {
    if (_activeCameraState != CameraState::FirstGame) SetGameActive(false);
    HideGoToMapsButton();
    if (selector::GameSpawnManager* spawner = gameSpawnManager.Get()) spawner->HideSplashScreen();
    GameUI* ui = gameUI();
    if (ui) ui->HidePreviewMode();
    if (core::LoadingAnimation* loading = loadingAnimation.Get())
        loading->StopAnimation();
    else
        LogMissing("loading animation");
    if (ui) {
        ui->Hide(GameUI::PanelTypes::TokenThrowPanel, true);
        ui->Hide(GameUI::PanelTypes::ImpulsePurchasePanel, true);
        ui->Hide(GameUI::PanelTypes::InsufficientTokensPanel, true);
        ui->Hide(GameUI::PanelTypes::BottomPanel, true);
    }
    ShowExitButton();
    if (ui) ui->Show(GameUI::PanelTypes::TopBanners, false, true, true, true);
    // StopGame also stops AR, but only when it ends an active session; this call covers the other
    // cases.
    if (location::ARController* ar = _arController.Get()) ar->StopAR();
    StopGame();
    // Set again because the permission event can start this routine without ShowMapView having set
    // the state.
    ActiveGameState = GameState::Map;
    SpawnMapView();
    // Comes after StopGame, which clears the warnings and hides the active panel when it ends a
    // session and would take this one down as well.
    if (core::WarningPanels* warnings = warningPanels.Get()) warnings->Show(core::WarningPanels::Panels::Driving);
    co_await engine::WaitForSeconds(0.25f);
    // Fetched again because the object may have lost its GameUI during the wait; the pointer from
    // before it must not be reused.
    ui = gameUI();
    if (ui) {
        ui->Show(GameUI::PanelTypes::RightBarPanel, false, true, true, true);
        ui->Show(GameUI::PanelTypes::ItemsCollectionPanel, true, true, true, true);
    }
    if (MapViewManager* map = _mapViewManager.Get()) map->ShowMap();
    ShowCenterMapButton();
    host::AppData::SetInCollectionAnimation(false);
}

// Called on every visit to the map but builds the view once. The early return also keeps the
// handlers below from being attached a second time. An empty key, a failed instantiation and a
// template without a MapViewManager all end in the same logged error, and the next visit tries
// again.
void GameManager::SpawnMapView() {
    if (_mapViewManager) return;
    engine::SceneObject* view = nullptr;
    if (!MapViewTemplate.empty())
        view = engine::Engine::Current().GetTemplates().Instantiate(MapViewTemplate, GetTransform());
    MapViewManager* map = view ? view->GetComponent<MapViewManager>() : nullptr;
    if (!map) {
        LogMissing("map view template");
        return;
    }
    _mapViewManager = map;
    map->OnPindropTapped += engine::Bind(this, &GameManager::OnPindropTapped);
    map->OnPindropRemoved += engine::Bind(this, &GameManager::DoPinDropRemoved);
    map->OnEnterPlayableLocation += engine::Bind(this, &GameManager::OnEnterPlayableLocation);
    map->OnShowMap += engine::Bind(this, &GameManager::ApplyMapFog);
}

// These two defaults do nothing; a concrete game overrides them to react to the map's pindrops.
void GameManager::OnPindropTapped(const std::string&, const std::string&, engine::Transform*) {}
void GameManager::DoPinDropRemoved(const std::string&) {}

// May run before the map was ever spawned; then only the button is hidden.
void GameManager::HideMapView() {
    if (MapViewManager* map = _mapViewManager.Get()) map->HideMap();
    HideCenterMapButton();
}

// Camera view.

void GameManager::OnEnterPlayableLocation(const PlayableLocation& playableLocation) {
    // A location reached during a session is ignored, so the stored location remains the one the
    // session was entered from.
    if (_isGameActive) return;
    if (core::SpinnerManager* spinner = core::SpinnerManager::Instance()) spinner->ForceHide("");
    _activeCameraState = CameraState::PlayableLocation;
    // Stored before ShowCameraView because without a Permissions object the camera callback runs
    // inside that call, and an override may already read lastPlayableLocation(). That getter
    // returns null until the flag on the next line is set.
    _lastPlayableLocation = playableLocation;
    _hasLastPlayableLocation = true;
    ShowCameraView();
}

void GameManager::ShowCameraView() {
    if (host::Permissions* p = permissions.Get()) {
        p->RequestCameraPermission();
    } else {
        LogMissing("Permissions; the camera permission counts as granted");
        DoShowCameraAfterCameraPermissionGranted();
    }
}

// Prepares the camera view but does not start a session; the concrete game calls StartGame itself.
void GameManager::DoShowCameraAfterCameraPermissionGranted() {
    _isCameraPermissionGranted = true;
    HideMapView();
    if (selector::GameSpawnManager* spawner = gameSpawnManager.Get()) spawner->HideSplashScreen();
    if (GameUI* ui = gameUI()) {
        ui->Hide(GameUI::PanelTypes::ItemsCollectionPanel, false);
        ui->Hide(GameUI::PanelTypes::TopBanners, false);
        ui->Hide(GameUI::PanelTypes::BottomPanel, true);
    }
    // Guests are offered the exit and signed-in players the way back to the map, matching the two
    // prompts CheckExitState chooses between in the camera states.
    if (IsGuest()) {
        ShowExitButton();
        HideGoToMapsButton();
    } else {
        ShowGoToMapsButton();
        HideExitButton();
    }
    if (GameUI* ui = gameUI()) ui->Hide(GameUI::PanelTypes::RightBarPanel, true);
    ActiveGameState = GameState::Camera_Game;
}

// Games.

void GameManager::StartGame() {
    if (_isGameActive) return;
    // Comes before the OnStartGame hook, so the hook already finds this manager registered with
    // the backend and IsGameActive() true.
    SetGameActive(true);
    OnStartGame();
    ShowJoystick();
    ShowGoToMapsButton();
    if (GameUI* ui = gameUI()) {
        if (IsGuest())
            ui->ShowPreviewMode();
        else
            ui->HidePreviewMode(true);
    }
    if (host::SwiftEventManager* bridge = swiftEventManager.Get())
        bridge->SendEngineSwiftMessage(host::SwiftMessage::GameStatus, "0");
    else
        LogMissing("legacy bridge");
    host::AppData::SetImpulseId("");
}

// Does nothing without an active session, so repeated calls run the hook and send the host's
// status message once per session. GameStatus is "0" on start and "1" on stop.
void GameManager::StopGame() {
    if (!_isGameActive) return;
    // Runs while the session still counts as active, so the hook can still rely on the backend's
    // registration.
    OnStopGame();
    SetGameActive(false);
    if (location::ARController* ar = _arController.Get()) ar->StopAR();
    HideJoystick();
    if (GameUI* ui = gameUI()) {
        ui->HidePreviewMode();
        ui->Hide(GameUI::PanelTypes::ItemsCollectionPanel, true);
        ui->Hide(GameUI::PanelTypes::GameTutorialPanel, false);
        ui->Hide(GameUI::PanelTypes::SwipeTossTutorial, false);
    }
    if (core::WarningPanels* warnings = warningPanels.Get()) {
        warnings->Clear();
        warnings->HideActivePanel(false);
    }
    ActiveCollectType = CollectType::None;
    if (host::SwiftEventManager* bridge = swiftEventManager.Get())
        bridge->SendEngineSwiftMessage(host::SwiftMessage::GameStatus, "1");
    else
        LogMissing("legacy bridge");
}

bool GameManager::IsJoystickUsed() const {
    return EnableJoystickForNonAR && !IsARInUse();
}

// The camera comes from the non-AR controller and is handed over before the joystick is shown; if
// either object is missing, the joystick stays hidden.
void GameManager::ShowJoystick() {
    if (!IsJoystickUsed()) return;
    location::JoystickManager* joystick = joystickManager.Get();
    if (!joystick) return LogMissing("joystick");
    location::NonARController* nonAr = _nonArController.Get();
    if (!nonAr) return LogMissing("non-AR controller");
    joystick->SetCamera(nonAr->Camera());
    joystick->Show();
}

void GameManager::HideJoystick() {
    if (!IsJoystickUsed()) return;
    location::JoystickManager* joystick = joystickManager.Get();
    if (!joystick) return;
    joystick->Hide();
    // Drops the camera given in ShowJoystick, so the joystick does not hold on to it between
    // sessions.
    joystick->SetCamera(nullptr);
    joystick->ResetRotation();
}

// Leaving.

void GameManager::StopGameAndReturnToMap() {
    // On the map there is nothing to leave, so a repeated request ends here.
    if (ActiveGameState == GameState::Map) return;
    // Cancels a ShowMapViewCR still in its pause before ShowMapView starts another. It stops every
    // routine on this component, so it has to come before that call and not after.
    StopAllRoutines();
    StopGame();
    if (tutorials::TutorialRenderer* renderer = TutorialRenderer())
        renderer->Dismiss();
    else
        LogMissing("tutorial renderer");
    if (host::SwiftEventManager* bridge = swiftEventManager.Get())
        bridge->CleanupGame();
    else
        LogMissing("legacy bridge");
    ShowMapView();
}

// Asks first: the button leads to the exit prompt, and StopGameAndReturnToMap runs only if the
// player confirms there.
void GameManager::DoStopGameAndReturnToMap() {
    CheckExitState();
}

void GameManager::OnExitButtonClicked() {
    CheckExitState();
}

// Shared by the back button, the exit button and the go-to-maps button. The game is paused before
// the prompt appears, and answering no calls ResumeGame. For example, in Camera_Game a signed-in
// player who confirms goes to StopGameAndReturnToMap, while a guest goes to ExitGame; on the map
// both go to ExitGame.
void GameManager::CheckExitState() {
    PauseGame();
    switch (ActiveGameState) {
        case GameState::None:
        case GameState::Map:
            ShowExitPrompt(host::LocTranslations::GetTranslation("CORE_EXIT_GAME_PROMPT", ""), &GameManager::ExitGame);
            break;
        case GameState::Camera_NoGame:
        case GameState::Camera_Game:
            if (IsGuest())
                ShowExitPrompt(host::LocTranslations::GetTranslation("CORE_EXIT_GAME_PROMPT", ""),
                               &GameManager::ExitGame);
            else
                ShowExitPrompt(host::LocTranslations::GetTranslation(
                                   "CORE_EXIT_TO_HOMEPAGE_PROMPT", "are you sure you want to exit to the homepage?"),
                               &GameManager::StopGameAndReturnToMap);
            break;
        case GameState::Reaction:
            ShowExitPrompt(host::LocTranslations::GetTranslation("CORE_EXIT_REACTION_PROMPT", ""),
                           &GameManager::StopGameAndReturnToMap);
            break;
    }
}

// `yes` is a pointer to a virtual method, so a game that overrides ExitGame or
// StopGameAndReturnToMap gets its own version called.
void GameManager::ShowExitPrompt(const std::string& text, void (GameManager::*yes)()) {
    core::MessageManager* messages = core::MessageManager::Instance();
    if (!messages) return LogMissing("message manager");
    // Removes a prompt that is still open, so repeated back presses do not pile up messages.
    messages->ClearAllMessages(true);
    messages->ShowWithButtons(text, host::LocTranslations::GetTranslation("CORE_YES", ""),
                              host::LocTranslations::GetTranslation("CORE_NO", ""), engine::Bind(this, yes),
                              engine::Bind(this, &GameManager::ResumeGame), true, 0.25f, false, false, 5, 35);
}

void GameManager::ExitGame() {
    StartRoutine(ExitGameCR());
}

// The analytics event is sent first and the host is asked to clean up the scene a frame later, so
// the session and game ids are read while the game is still in place.
engine::Routine GameManager::ExitGameCR() {
    host::TappedExitButtonPayload event;
    event.gameSessionId = host::AppData::GameSessionId();
    event.gameId = backend::UserData::GameId();
    host::AnalyticsSender::SendEngineAnalytics(event);
    co_await engine::NextFrame();
    if (host::SwiftEventManager* bridge = swiftEventManager.Get())
        bridge->CleanupScene("True");
    else
        LogMissing("legacy bridge");
}

// Buttons and small steps.

void GameManager::OnCenterMapClicked() {
    auto& center = OnCenterMap();
    // The delegate is empty until a map view has set it, and a click is then ignored.
    if (center) center();
}

void GameManager::ShowCenterMapButton() { SetActive(CenterMapButton.Get(), true); }
void GameManager::HideCenterMapButton() { SetActive(CenterMapButton.Get(), false); }
void GameManager::ShowExitButton() { SetActive(ExitButton.Get(), true); }
void GameManager::HideExitButton() { SetActive(ExitButton.Get(), false); }

void GameManager::ShowGoToMapsButton() {
    if (engine::Button* button = GoToMapsButton.Get()) SetActive(button->GetSceneObject(), true);
}

void GameManager::HideGoToMapsButton() {
    if (engine::Button* button = GoToMapsButton.Get()) SetActive(button->GetSceneObject(), false);
}

// The old progress is dropped before the response is read, so a null response or one without a
// challenge leaves none behind instead of that of the previous collectible. The challenge is
// copied, so it does not depend on the response staying alive.
void GameManager::OnSendCollectibleTransaction(const std::shared_ptr<backend::PayloadTransactionCollectible>& response,
                                               bool isSuccess) {
    _isCollectibleSent = isSuccess;
    _currentChallengeProgress.reset();
    if (response && response->challenge)
        _currentChallengeProgress = std::make_shared<backend::CollectionChallengeProgress>(*response->challenge);
}

// Marks the check as done even when the data is null; a true isAchievementCheckDone() therefore
// means answered, not that there are achievements.
void GameManager::OnCheckForAchievementsCompleted(const std::shared_ptr<backend::PayloadAchievements>& achievements) {
    _isAchievementCheckDone = true;
    _achievementsData = achievements;
}

void GameManager::ClearPreferences() {
    // The offline store's queue holds records the player earned that were not sent yet.
    engine::Engine::Current().GetPrefs().DeleteAllExcept(backend::OfflineManager::PrefsKeys);
    if (backend::DatabaseManager* database = backend::DatabaseManager::Instance()) database->ResetVirtualGoods();
}

// Clearing the handle makes a second call harmless. SetTween only replaces the handle, so a tween
// that must not go on running has to be killed here before another is set.
void GameManager::TweenKill() {
    if (_tween) {
        _tween->Kill();
        _tween.reset();
    }
}

}  // namespace legacymap
