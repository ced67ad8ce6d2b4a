/*
 * Drives the game selector scene from set-up to exit. Set-up connects the back button, the offline
 * controller and the UI, then may wait for an avatar check; entering fills the tiles, applies the
 * login state, hides the loading screen and shows the UI. A tile tap passes a row of guards before
 * the choice is stored in the app data and the state machine or the host app is asked to open the
 * game. The canSelectGame flag ties these paths together: it locks the tiles during a login check
 * or a launch, and each path that stays here has to release it.
 */
#include "selector/GameSelectorSceneController.h"

#include <algorithm>

#include "backend/content/GameData.h"
#include "backend/content/GameTileData.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/offline/OfflineManager.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/PayloadGameTiles.h"
#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/scenes/ISceneState.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/analytics/TappedButtonInGameSelectorPayload.h"
#include "host/analytics/TappedToggleInGameSelectorPayload.h"
#include "host/analytics/ViewedGameSelectorPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageGameSpawn.h"
#include "host/messages/PayloadMessageGameStatus.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/IPlatformService.h"
#include "selector/UserAvatarCheck.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "selector/ui/GameSelectorTileData.h"
#include "selector/ui/GameSelectorUI.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialRenderer.h"

namespace selector {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Callers take a missing store to mean that the device is connected, so its absence doesn't block
// a game.
backend::OfflineManager* Store() {
    return backend::OfflineManager::Instance();
}

// Gives null when the database manager is absent or of another kind; callers then handle the game
// as one that isn't a mobile game.
const backend::GameData* LegacyGameData(const std::string& gameId) {
    auto* legacy = dynamic_cast<backend::DatabaseManagerLegacy*>(backend::DatabaseManager::Instance());
    return legacy ? legacy->GetGameDataFromId(gameId) : nullptr;
}

}  // namespace

GameSelectorSceneController::GameSelectorSceneController() = default;
GameSelectorSceneController::GameSelectorSceneController(const GameSelectorSceneController& other) = default;
GameSelectorSceneController::~GameSelectorSceneController() = default;

std::optional<core::AppConstants::SceneData> GameSelectorSceneController::_sceneData() const {
    return core::AppConstants::Scenes::GameSelector();
}

// --- set-up and clean-up -------------------------------------------------------------------------

void GameSelectorSceneController::SetupDependencies() {
    core::SceneController::SetupDependencies();
    UILoadingSetup();
    SetupBackButton();
    OfflineControllerSetup();
    SetupAvatarDataManager();
}

void GameSelectorSceneController::CleanupDependencies() {
    // The back button is disconnected first, so a press can't reach the controller while the rest
    // is taken apart.
    CleanupBackButton();
    core::SceneController::CleanupDependencies();
    UILoadingCleanup();
    OfflineControllerCleanup();
    UnregisterUserAvatarLogin();
    UnregisterUserAvatarAutoLogin();
    CleanupAvatarDataManager();
}

void GameSelectorSceneController::UILoadingSetup() {
    uiLoading = _appController ? _appController->GetUILoading() : nullptr;
}

void GameSelectorSceneController::UILoadingCleanup() {
    uiLoading = nullptr;
}

void GameSelectorSceneController::SetupBackButton() {
    if (host::IPlatformService* platform = _platformService.Get())
        engine::AddOnce(platform->OnClickBack,
                        engine::Bind(this, &GameSelectorSceneController::DoClickPlatformBack));
}

void GameSelectorSceneController::CleanupBackButton() {
    // Removal works by building an equal binding, so the object and the method must match those
    // used when it was added.
    if (host::IPlatformService* platform = _platformService.Get())
        platform->OnClickBack -= engine::Bind(this, &GameSelectorSceneController::DoClickPlatformBack);
}

void GameSelectorSceneController::OfflineControllerSetup() {
    // It sits on an object of "Main"; the app controller's reference covers a disabled object.
    GameSelectorOfflineController* found = engine::FindObjectOfType<GameSelectorOfflineController>();
    if (!found && _appController) found = _appController->GetGameSelectorOfflineController();
    offlineController = found;
    // The selector works without an offline controller: each later use checks the reference and
    // skips the offline part.
    if (!found) return;
    found->OnGameAvailableOffline += engine::Bind(this, &GameSelectorSceneController::DoGameAvailableOffline);
    found->OnGameUnavailableOffline += engine::Bind(this, &GameSelectorSceneController::DoGameUnavailableOffline);
}

void GameSelectorSceneController::OfflineControllerCleanup() {
    // Uses the stored reference instead of searching again, so the handlers come off the same
    // object they were added to.
    if (GameSelectorOfflineController* found = offlineController.Get()) {
        found->OnGameAvailableOffline -= engine::Bind(this, &GameSelectorSceneController::DoGameAvailableOffline);
        found->OnGameUnavailableOffline -= engine::Bind(this, &GameSelectorSceneController::DoGameUnavailableOffline);
    }
    offlineController = nullptr;
}

// The app's avatar data manager is reached through UserAvatarCheck.
void GameSelectorSceneController::SetupAvatarDataManager() {}

void GameSelectorSceneController::CleanupAvatarDataManager() {
    _onGetUserAvatarSuccess = nullptr;
    _onGetUserAvatarError = nullptr;
}

void GameSelectorSceneController::SetupUI() {
    // The audio setting is applied before the UI check, because it also drives the listener and
    // has to take effect without a UI.
    UpdateAudio();
    UpdateAR();
    GameSelectorUI* ui = uiGameSelector.Get();
    if (!ui) return;
    engine::AddOnce(ui->OnPlayGameTileSelected,
                    engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIGameTileSelected));
    engine::AddOnce(ui->OnLeaderboardSelected,
                    engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUILeaderboardSelected));
    engine::AddOnce(ui->OnDropdownToggled,
                    engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUISettingsMenuToggled));
    engine::AddOnce(ui->OnDropdownAudioButtonPressed,
                    engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIAudioToggled));
    engine::AddOnce(ui->OnDropdownARModeButtonPressed,
                    engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIARModeToggled));
    engine::AddOnce(ui->OnDropdownOfflineModeButtonPressed,
                    engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIOfflineModeToggled));
    engine::AddOnce(
        ui->OnDropdownEditAvatarButtonPressed,
        engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIEditAvatarButtonSelected));
    // The handlers are connected before the UI is set up, and it then stays hidden until EnterUI
    // shows it.
    ui->Setup();
    ui->Hide();
}

void GameSelectorSceneController::CleanupUI() {
    core::SceneController::CleanupUI();
    UIGameSelectorCleanup();
}

void GameSelectorSceneController::UIGameSelectorCleanup() {
    GameSelectorUI* ui = uiGameSelector.Get();
    if (!ui) return;
    // A pending avatar answer is dropped before the UI it could act on is cleaned up.
    UnregisterUserAvatarLogin();
    UnregisterUserAvatarAutoLogin();
    ui->Cleanup();
    ui->OnPlayGameTileSelected -= engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIGameTileSelected);
    ui->OnLeaderboardSelected -= engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUILeaderboardSelected);
    ui->OnDropdownToggled -= engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUISettingsMenuToggled);
    ui->OnDropdownAudioButtonPressed -= engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIAudioToggled);
    ui->OnDropdownARModeButtonPressed -= engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIARModeToggled);
    ui->OnDropdownOfflineModeButtonPressed -=
        engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIOfflineModeToggled);
    ui->OnDropdownEditAvatarButtonPressed -=
        engine::Bind(this, &GameSelectorSceneController::OnGameSelectorUIEditAvatarButtonSelected);
}

void GameSelectorSceneController::SetupScene() {
    // UserAuthorizationValid starts its own avatar check only once set-up has finished. Clearing
    // the flag here keeps that check from running on top of the one made during set-up.
    _hasSetupFinished = false;
    GetUserAvatarAutoLogin();
}

// --- the avatar check ----------------------------------------------------------------------------

void GameSelectorSceneController::GetUserAvatarAutoLogin() {
    core::IAppDataManager* data = _appDataManager.Get();
    backend::OfflineManager* store = Store();
    const bool connected = !store || store->HasInternetConnection();
    // The check is skipped when it was already made, when nobody is logged in or when there is no
    // connection, and set-up finishes at once. Otherwise SetupSceneDone waits for the answer, so
    // set-up can end much later than this call.
    if (UserAvatarCheck::HasAvatarChecked() || !data || !data->IsUserAuthenticated() || !connected) {
        SetupSceneDone();
        return;
    }
    // The handlers have to be in place before the request, since GetUserAvatar passes on whatever
    // the two slots hold at that moment.
    RegisterUserAvatarAutoLogin();
    GetUserAvatar();
}

void GameSelectorSceneController::GetUserAvatarAutoLoginDone() {
    SetupSceneDone();
}

// The check for a login that happens once the selector is set up. It locks the tiles until an
// answer arrives, and both the success and the error path lead to a release. The early return
// comes before the lock, so a skipped check leaves the tiles as they were.
void GameSelectorSceneController::GetUserAvatarLogin() {
    backend::OfflineManager* store = Store();
    const bool connected = !store || store->HasInternetConnection();
    if (UserAvatarCheck::HasAvatarChecked() || !connected) return;
    canSelectGame = false;
    if (core::IAppDataManager* data = _appDataManager.Get()) data->SetIsNavigateToAvatarRecording(false);
    RegisterUserAvatarLogin();
    GetUserAvatar();
}

void GameSelectorSceneController::GetUserAvatarLoginDone() {
    canSelectGame = true;
}

void GameSelectorSceneController::RegisterUserAvatarAutoLogin() {
    _onGetUserAvatarSuccess = engine::Bind(this, &GameSelectorSceneController::DoGetUserAvatarAutoLoginSuccess);
    _onGetUserAvatarError = engine::Bind(this, &GameSelectorSceneController::DoGetUserAvatarAutoLoginError);
}

// Overwrites the handlers of the set-up check, so only one of the two checks can be waiting for an
// answer at a time.
void GameSelectorSceneController::RegisterUserAvatarLogin() {
    _onGetUserAvatarSuccess = engine::Bind(this, &GameSelectorSceneController::DoGetUserAvatarLoginSuccess);
    _onGetUserAvatarError = engine::Bind(this, &GameSelectorSceneController::DoGetUserAvatarLoginError);
}

// Both pairs share the one slot, so unregistering either silences a pending answer.
void GameSelectorSceneController::UnregisterUserAvatarAutoLogin() {
    _onGetUserAvatarSuccess = nullptr;
    _onGetUserAvatarError = nullptr;
    UserAvatarCheck::Cancel();
}

void GameSelectorSceneController::UnregisterUserAvatarLogin() {
    UnregisterUserAvatarAutoLogin();
}

void GameSelectorSceneController::GetUserAvatar() {
    core::IAppDataManager* data = _appDataManager.Get();
    UserAvatarCheck::GetUserAvatar(data ? data->GetAuthToken() : std::string(), _onGetUserAvatarSuccess,
                                   _onGetUserAvatarError);
}

void GameSelectorSceneController::DoGetUserAvatarAutoLoginSuccess() {
    // Unregistering comes first, so the finished request can't answer again while the steps below
    // change the scene.
    UnregisterUserAvatarAutoLogin();
    UserAvatarCheck::SetHasAvatarChecked(true);
    if (UserAvatarCheck::IsNewAvatarUser()) {
        // The login check clears this flag before its request; the set-up check does so here, once
        // it is known that the user goes to the creator.
        if (core::IAppDataManager* data = _appDataManager.Get()) data->SetIsNavigateToAvatarRecording(false);
        GoToAvatarFromMissing();
        return;
    }
    GetUserAvatarAutoLoginDone();
}

// A failed check must not leave the app on its loading screen: the player is told and the set-up
// goes on; the check stays unmarked, so the next visit asks again.
void GameSelectorSceneController::DoGetUserAvatarAutoLoginError() {
    UnregisterUserAvatarAutoLogin();
    ShowAvatarMessageError();
    GetUserAvatarAutoLoginDone();
}

void GameSelectorSceneController::DoGetUserAvatarLoginSuccess() {
    UnregisterUserAvatarLogin();
    // Marked before the branch, so a user who is sent to the creator isn't checked again on return
    // unless the mark is reset by a logout.
    UserAvatarCheck::SetHasAvatarChecked(true);
    if (UserAvatarCheck::IsNewAvatarUser()) {
        GoToAvatarFromMissing();
        return;
    }
    GetUserAvatarLoginDone();
}

// As at set-up: the tiles become selectable again rather than staying locked for the visit.
void GameSelectorSceneController::DoGetUserAvatarLoginError() {
    UnregisterUserAvatarLogin();
    ShowAvatarMessageError();
    GetUserAvatarLoginDone();
}

// --- entering ------------------------------------------------------------------------------------

void GameSelectorSceneController::Enter() {
    // The loading screen goes up before the base class starts entering, so it covers the filling
    // of the tiles; HideLoadingAnimationTween takes it down.
    LoadingAnimationShow();
    if (host::IPlatformService* platform = _platformService.Get())
        platform->SendPayloadAnalytic(host::ViewedGameSelectorPayload{});
    core::SceneController::Enter();
}

void GameSelectorSceneController::LoadingAnimationShow() {
    if (core::ILoadingUI* loading = uiLoading.Get()) loading->Show();
}

void GameSelectorSceneController::EnterData() {
    core::SceneController::EnterData();
    // The lock is released before the authorization update, because that update can start a login
    // check that sets it again. In the opposite order the tiles would be open while the check is
    // still running.
    canSelectGame = true;
    // The tiles have to exist before the authorization update, which may set the offline mark on
    // each of them.
    PayloadGameTilesUpdate();
    UpdateUserAuthorization();
    EnterDataDone();
}

void GameSelectorSceneController::EnterProcess() {
    core::SceneController::EnterProcess();
    EnterTiles();
}

// This step and the next hand over at once, without waiting; the order is tiles, loading screen,
// UI.
void GameSelectorSceneController::EnterTiles() {
    EnterTilesDone();
}

void GameSelectorSceneController::EnterTilesDone() {
    HideLoadingAnimationTween();
}

void GameSelectorSceneController::HideLoadingAnimationTween() {
    // The loading screen is asked to hide before the UI starts its own entry, so the two don't
    // cover each other for long.
    if (core::ILoadingUI* loading = uiLoading.Get()) loading->Hide();
    EnterUI();
}

void GameSelectorSceneController::EnterUI() {
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->Enter(engine::Bind(this, &GameSelectorSceneController::EnterUIDone));
    if (GameSelectorOfflineController* offline = offlineController.Get()) {
        std::vector<core::PayloadGameTile> downloadable;
        // The offline controller is given only the games that need a download; the others have
        // nothing for it to fetch.
        for (const core::PayloadGameTile& tile : payloadGameTiles)
            if (tile.requiresDownload) downloadable.push_back(tile);
        offline->Init(_appDataManager.Get(), downloadable);
    }
    // Sends the mode for the selector itself. GameSelected sends it again with the value that
    // applies to the chosen game.
    SendOfflineModeMessage(true);
}

void GameSelectorSceneController::EnterUIDone() {
    SendNavBarMessage(true);
    // The tutorial runs beside the entry and isn't waited for, so the scene counts as entered even
    // while it is showing. It may hide the navigation bar that was just shown.
    StartRoutine(EnterGameTilesTutorial());
    EnterProcessDone();
}

// The app data's list is handed out read-only, so the display names are taken into this copy;
// the tiles themselves show the titles of their definitions.
void GameSelectorSceneController::PayloadGameTilesUpdate() {
    core::IAppDataManager* data = _appDataManager.Get();
    const core::PayloadGameTiles* tiles = data ? data->GetPayloadGameTiles() : nullptr;
    // Without app data or a list the copy becomes empty, which also removes the tiles of an
    // earlier visit, so a tap can't match an outdated entry.
    payloadGameTiles = tiles && tiles->games ? *tiles->games : std::vector<core::PayloadGameTile>{};
    if (data)
        for (core::PayloadGameTile& tile : payloadGameTiles)
            if (std::optional<std::string> name = data->GetGameDisplayName(tile.id)) tile.displayName = *name;
    GameSelectorUI* ui = uiGameSelector.Get();
    if (!ui) return;
    // The list of loaded ids outlives a single visit, so entering again adds only what is new. An
    // id that occurs twice in the data also gets one tile.
    auto loaded = [this](const std::string& id) {
        return std::find(loadedGames.begin(), loadedGames.end(), id) != loadedGames.end();
    };
    for (const core::PayloadGameTile& tile : payloadGameTiles) {
        const backend::GameTileData* definition = data ? data->GetGameTileData(tile.id) : nullptr;
        // A game without a definition isn't recorded as loaded, so it is tried again on the next
        // entry and appears once its definition is there.
        if (!definition || loaded(tile.id)) continue;
        ui->SetData(*definition, tile.id);
        loadedGames.push_back(tile.id);
    }
    // Add-on tiles come after the app's own games; an add-on that shares an id with a game already
    // loaded is left out.
    for (const GameSelectorTileData& addOn : addOnTiles) {
        if (loaded(addOn.GameID)) continue;
        ui->SetData(addOn);
        loadedGames.push_back(addOn.GameID);
    }
}

void GameSelectorSceneController::UpdateUserAuthorization() {
    core::IAppDataManager* data = _appDataManager.Get();
    GameSelectorUI* ui = uiGameSelector.Get();
    if (!ui || !data) return;
    // The dropdown is closed before the login state changes, so it isn't left open with entries
    // that belong to the previous state.
    ui->ForceCloseSettingsDropdown();
    if (data->IsUserAuthenticated()) {
        UserAuthorizationValid();
    } else {
        UserAuthorizationInvalid();
    }
}

void GameSelectorSceneController::UserAuthorizationValid() {
    // UpdateUserAuthorization has checked both the UI and the app data, so they are used here
    // without another check; a new caller has to do the same.
    uiGameSelector->SetUserAuthorization(true);
    // A login without a user name yet only changes the look of the UI. The avatar check and the
    // offline refresh wait for an update that brings the name.
    if (_appDataManager->UserName().empty()) return;
    if (HasSetupFinished()) GetUserAvatarLogin();
    if (GameSelectorOfflineController* offline = offlineController.Get()) {
        // Preview mode is switched off before the refresh, so the list is rebuilt for a logged-in
        // user.
        offline->SetIsPreviewMode(false);
        offline->RefreshOfflineGames();
    }
}

void GameSelectorSceneController::UserAuthorizationInvalid() {
    GameSelectorUI* ui = uiGameSelector.Get();
    ui->SetUserAuthorization(false);
    // After a logout the next user has to be checked anew, so the result of the previous one is
    // forgotten.
    UserAvatarCheck::SetHasAvatarChecked(false);
    if (GameSelectorOfflineController* offline = offlineController.Get()) {
        offline->HideOfflineUI(true);
        offline->SetIsPreviewMode(true);
    }
    // Reads the app data's list and not the local copy, so it works even before the copy has been
    // filled. Entries without an id have no tile to address and are passed over.
    const core::PayloadGameTiles* tiles = _appDataManager->GetPayloadGameTiles();
    if (!tiles || !tiles->games) return;
    for (const core::PayloadGameTile& tile : *tiles->games)
        if (!tile.id.empty()) ui->SetGameOfflineAvailability(tile.id, false);
}

void GameSelectorSceneController::DoUpdateUserData(core::IDataManager&) {
    UpdateUserAuthorization();
}

void GameSelectorSceneController::DoUpdateAudioData(core::IDataManager&) {
    UpdateAudio();
}

engine::Routine GameSelectorSceneController::EnterGameTilesTutorial() {
    core::IAppDataManager* data = _appDataManager.Get();
    // Shown only to players who are not logged in and haven't completed it. Without app data the
    // stored key alone decides.
    if (engine::Engine::Current().GetPrefs().HasKey(GameTilesTutorialKey) || (data && data->IsUserAuthenticated()))
        co_return;
    co_await engine::WaitForSeconds{0.2f};
    // The UI and the renderer are looked up after the wait, not before, since either may have gone
    // in the meantime.
    GameSelectorUI* ui = uiGameSelector.Get();
    tutorials::TutorialRenderer* renderer = tutorialRenderer.Get();
    if (!ui || !renderer) co_return;
    ui->SetIsViewingTutorials(true);
    SendNavBarMessage(false);
    // Without a tile the second element is null, and the renderer passes over it.
    renderer->Render(ui->Tutorials(), engine::Bind(this, &GameSelectorSceneController::OnTutorialCompleted));
}

void GameSelectorSceneController::OnTutorialCompleted(bool) {
    // The key is written only on completion, whatever the argument says, so a tutorial that was
    // cut short is offered again on a later entry. The navigation bar hidden at its start comes
    // back here.
    engine::Engine::Current().GetPrefs().SetInt(GameTilesTutorialKey, 1);
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->SetIsViewingTutorials(false);
    SendNavBarMessage(true);
}

// --- tile tap ------------------------------------------------------------------------------------

bool GameSelectorSceneController::GameIsPreviewOnly(const std::string& gameId) const {
    return std::any_of(addOnTiles.begin(), addOnTiles.end(),
                       [&](const GameSelectorTileData& t) { return t.GameID == gameId; });
}

// Guards run from the cheapest to the most specific: preview tile, running download, lock, unknown
// id, connection and scene. None of them changes the selection, so a refused tap leaves the tiles
// usable. Preview tiles are handled before the lock and show their pop-up even while it is set.
void GameSelectorSceneController::OnGameSelectorUIGameTileSelected(const std::string& gameId) {
    GameSelectorOfflineController* offline = offlineController.Get();
    if (GameIsPreviewOnly(gameId)) {
        if (GameSelectorUI* ui = uiGameSelector.Get()) ui->DoShowTilePopupTemp();
        return;
    }
    if (offline && offline->IsAnyGameDownloading()) {
        ShowGameDownloadingMessage();
        return;
    }
    if (!canSelectGame) return;
    auto tile = std::find_if(payloadGameTiles.begin(), payloadGameTiles.end(),
                             [&](const core::PayloadGameTile& t) { return t.id == gameId; });
    if (tile == payloadGameTiles.end()) {
        host::DeveloperLog::LogError("Can't find game with id: " + gameId);
        return;
    }
    const bool availableOffline = offline && offline->IsGameAvailableOffline(gameId);
    backend::OfflineManager* store = Store();
    const bool connected = !store || store->HasInternetConnection();
    // With a connection this is false for every game. Without one the game must support offline
    // mode and, if it needs a download, must already be on the device. For example, a game that
    // supports offline mode and needs a download passes when it is available and gets the message
    // when it isn't.
    if ((!availableOffline && !connected && tile->requiresDownload) || (!connected && !tile->supportsOfflineMode)) {
        ShowInternetRequiredMessage();
        return;
    }
    // Checked before anything changes: a game whose state cannot load stays selectable.
    const backend::GameData* definition = LegacyGameData(gameId);
    // Mobile games are opened by the host app through a message, so they need no scene state here
    // and skip these checks.
    if (!definition || !definition->IsMobileGame) {
        core::IAppDataManager* data = _appDataManager.Get();
        // A missing state key becomes an empty one, which HasSceneForState rejects.
        const std::string stateKey = data ? data->GetGameStateKey(gameId).value_or("") : "";
        if (!HasSceneForState(stateKey)) {
            host::DeveloperLog::LogError("GameSelectorSceneController - the game " + gameId +
                                         " has no scene for its state \"" + stateKey + "\"");
            return;
        }
        // The selector's own tile: the machine would refuse to enter the current state again and
        // the tiles would stay locked.
        core::ISceneStatesController* machine = _sceneStatesController.Get();
        if (machine && machine->CurrentKey() == stateKey) {
            host::DeveloperLog::LogWarning("GameSelectorSceneController - the game " + gameId + " is already open");
            return;
        }
    }
    // The choice is stored before the navigation, because GoToGameOrAvatar reads the game id back
    // from the app data.
    GameSelected(gameId, availableOffline);
    GoToGameOrAvatar();
}

// Tells whether going to a state could load something. The key must be known to the machine, a
// state component with that key must exist below it, and its scene must be in the build or allowed
// from a bundle. A gap at any step gives false, so callers can refuse before they lock the tiles.
bool GameSelectorSceneController::HasSceneForState(const std::string& stateKey) const {
    if (stateKey.empty()) return false;
    core::ISceneStatesController* machine = _sceneStatesController.Get();
    // Falls back to the app controller's machine when this controller's own reference isn't set.
    if (!machine && _appController) machine = _appController->GetSceneStateController();
    if (!machine || !machine->HasState(stateKey)) return false;
    engine::SceneObject* object = machine->GetSceneObject();
    if (!object) return false;
    for (core::ISceneState* state : object->GetComponentsInChildren<core::ISceneState>(true)) {
        // The first component with the key decides; later ones with the same key aren't looked at.
        if (state->StateKey() != stateKey) continue;
        std::optional<core::AppConstants::SceneData> scene = state->SceneData();
        if (!scene) return false;
        if (engine::Engine::Current().Scenes().HasScene(scene->BuildScene)) return true;
        // A scene from content bundles is only known once its catalog is read.
        core::IAppDataManager* data = _appDataManager.Get();
        return scene->IsUseAssetBundle && scene->AssetBundleScene && data && data->IsEnableSceneAssetBundles();
    }
    return false;
}

void GameSelectorSceneController::GameSelected(const std::string& gameId, bool offline) {
    // Stays set while the selector is being left, so a second tap can't start another game.
    // EnterData releases it on the next visit; a path that ends up staying here has to release it
    // itself.
    canSelectGame = false;
    // The mode follows the availability of this one game: a downloaded game is opened offline even
    // when there is a connection.
    if (backend::OfflineManager* store = Store()) store->SetUseOfflineMode(offline);
    if (core::IAppDataManager* data = _appDataManager.Get()) data->SetGameIdSelected(gameId);
    SendOfflineModeMessage(offline);
}

void GameSelectorSceneController::GoToGameOrAvatar() {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data) return;
    const std::string gameId = data->GetGameIdSelected();
    const backend::GameData* definition = LegacyGameData(gameId);
    // The mobile check comes first, so such a game goes to the host whatever its state key is. The
    // avatar creator is told apart by its state key, because it needs a login and a recording flag
    // that other games don't.
    if (definition && definition->IsMobileGame) {
        GoToMobileGameFromGameSelector();
    } else if (data->GetGameStateKey(gameId).value_or("") == core::AppConstants::SceneStates::AvatarCreator) {
        GoToAvatarFromGameSelector(true);
    } else {
        GoToGameFromGameSelector();
    }
}

void GameSelectorSceneController::GoToMobileGameFromGameSelector() {
    // The selector stays open behind a mobile game and isn't entered again, so the lock set by
    // GameSelected is released at once.
    canSelectGame = true;
    const std::string gameId = _appDataManager ? _appDataManager->GetGameIdSelected() : std::string();
    if (host::IPlatformService* platform = _platformService.Get()) {
        host::PayloadMessageUI message;
        message.Message = "9";
        message.GameId = gameId;
        platform->SendPayloadMessage(message);
    }
    SendSpawnedGameAnalytics(gameId, host::SpawnedGamePayload::Values::Path::Tile);
}

void GameSelectorSceneController::GoToGameFromGameSelector() {
    core::IAppDataManager* data = _appDataManager.Get();
    // The id is copied before the state changes, so the message and the analytics after it name
    // the game that was tapped.
    const std::string gameId = data ? data->GetGameIdSelected() : std::string();
    GoToGame(data ? data->GetGameStateKey(gameId).value_or("") : std::string());
    SendGameSpawnMessage(gameId);
    SendSpawnedGameAnalytics(gameId, host::SpawnedGamePayload::Values::Path::Tile);
}

void GameSelectorSceneController::GoToGame(const std::string& stateKey) {
    if (core::ISceneStatesController* machine = _sceneStatesController.Get()) machine->GoTo(stateKey, false, false);
}

void GameSelectorSceneController::GoToAvatarFromGameSelector(bool navigateToRecording) {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data) return;
    // A tile tap has already locked the tiles by now. ShowLoginMessage releases them, so the
    // player can pick something else after the refusal.
    if (!data->IsUserAuthenticated()) {
        ShowLoginMessage(host::LocTranslations::GetTranslation("ERROR_AVATAR_NOT_AUTHENTICATED",
                                                               "please login to access the avatar share feature!"));
        return;
    }
    // True when the creator was chosen as a tile, false when it was opened through the edit button
    // in the settings.
    data->SetIsNavigateToAvatarRecording(navigateToRecording);
    GoToAvatarFromTile();
}

void GameSelectorSceneController::GoToAvatarFromTile() {
    // The event is sent only when the navigation went ahead, so a refused one isn't counted as a
    // spawned game.
    if (!GoToAvatarCreator()) return;
    SendSpawnedGameAnalytics(_appDataManager ? _appDataManager->GetGameIdSelected() : std::string(),
                             host::SpawnedGamePayload::Values::Path::Tile);
}

void GameSelectorSceneController::GoToAvatarFromMissing() {
    _isExitImmediately = true;
    if (!GoToAvatarCreator()) return;
    SendSpawnedGameAnalytics(_appDataManager ? _appDataManager->GetGameIdSelected() : std::string(),
                             host::SpawnedGamePayload::Values::Path::MissingAvatar);
}

// Every way from here to the avatar creator leaves at once: the creator may be asked for while
// the selector is still being set up or entered, and its exit animation would only delay it.
bool GameSelectorSceneController::GoToAvatarCreator() {
    const char* stateKey = core::AppConstants::SceneStates::AvatarCreator;
    // Checked before the app data changes. On failure the lock is released, as the tap or the
    // login check that led here may have set it.
    if (!HasSceneForState(stateKey)) {
        host::DeveloperLog::LogError("GameSelectorSceneController - the avatar creator has no scene");
        canSelectGame = true;
        return false;
    }
    core::IAppDataManager* data = _appDataManager.Get();
    const std::string gameId = data ? data->GetGameId(stateKey) : std::string();
    // The creator's own id replaces the selected one. The edit button and the missing-avatar path
    // arrive without a tile tap, and the callers' analytics read the id back from here.
    if (data) data->SetGameIdSelected(gameId);
    SendGameSpawnMessage(gameId);
    // Set before the state change, because the exit it controls can begin inside that call.
    _isExitImmediately = true;
    if (core::ISceneStatesController* machine = _sceneStatesController.Get()) machine->GoTo(stateKey, true, false);
    return true;
}

// --- settings ------------------------------------------------------------------------------------

void GameSelectorSceneController::OnGameSelectorUIAudioToggled(bool) {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data) return;
    // Flips the stored value and ignores the argument, so the app data stays the single source and
    // the button is redrawn from it.
    const bool value = !data->GetAudioToggle();
    data->SetAudioToggle(value);
    data->UpdateAudioData();
    // Applied after the value is stored, since UpdateAudio reads it back for both the button and
    // the listener.
    UpdateAudio();
    if (host::IPlatformService* platform = _platformService.Get()) {
        host::PayloadMessageUI message;
        message.Message = "5";
        message.Value = BoolText(value);
        platform->SendPayloadMessage(message);
    }
    SendToggleAnalytics(host::TappedToggleInGameSelectorPayload::Toggle::Audio, value);
}

void GameSelectorSceneController::UpdateAudio() {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data) return;
    const bool on = data->GetAudioToggle();
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->SetDropdownAudioState(on);
    // Sound off both pauses the listener and sets its volume to 0; sound on undoes both, so the
    // two have to be changed together.
    engine::AudioListener::SetPause(!on);
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

// Works like the audio toggle, but only the app data, the button and the analytics learn of it; no
// message goes to the host.
void GameSelectorSceneController::OnGameSelectorUIARModeToggled(bool) {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data) return;
    const bool value = !data->GetARToggle();
    data->SetARToggle(value);
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->SetDropdownARModeState(value);
    SendToggleAnalytics(host::TappedToggleInGameSelectorPayload::Toggle::AR, value);
}

void GameSelectorSceneController::UpdateAR() {
    core::IAppDataManager* data = _appDataManager.Get();
    GameSelectorUI* ui = uiGameSelector.Get();
    if (data && ui) ui->SetDropdownARModeState(data->GetARToggle());
}

void GameSelectorSceneController::OnGameSelectorUIOfflineModeToggled(bool) {
    core::IAppDataManager* data = _appDataManager.Get();
    // Missing app data counts as not logged in. The dropdown is left open in that case, as nothing
    // else is shown in its place.
    if (!data || !data->IsUserAuthenticated()) {
        ShowAccountRequiredMessage();
        return;
    }
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->ForceCloseSettingsDropdown();
    if (GameSelectorOfflineController* offline = offlineController.Get()) offline->ShowOfflineUI(true);
    if (host::IPlatformService* platform = _platformService.Get()) {
        host::TappedButtonInGameSelectorPayload event;
        event.button = host::TappedButtonInGameSelectorPayload::Values::Button::Offline;
        platform->SendPayloadAnalytic(event);
    }
}

void GameSelectorSceneController::OnGameSelectorUIEditAvatarButtonSelected() {
    // Closed before the navigation, so it doesn't stay open over the login message when the
    // creator is refused.
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->ForceCloseSettingsDropdown();
    GoToAvatarFromGameSelector(false);
}

void GameSelectorSceneController::OnGameSelectorUISettingsMenuToggled(bool value) {
    SendToggleAnalytics(host::TappedToggleInGameSelectorPayload::Toggle::Settings, value);
}

void GameSelectorSceneController::DoGameAvailableOffline(const std::string& gameId) {
    // Runs when the offline controller reports a change, so a tile's mark follows it while the
    // selector is open.
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->SetGameOfflineAvailability(gameId, true);
}

void GameSelectorSceneController::DoGameUnavailableOffline(const std::string& gameId) {
    if (GameSelectorUI* ui = uiGameSelector.Get()) ui->SetGameOfflineAvailability(gameId, false);
}

// Quitting is only asked of the engine: the embedding app decides what to do with the request.
void GameSelectorSceneController::DoClickPlatformBack() {
    GameSelectorOfflineController* offline = offlineController.Get();
    // One press undoes one layer: the offline panel first, then an open dropdown or pop-up, and
    // only with none of them open does it ask to quit.
    if (offline && offline->IsUIVisible()) {
        offline->HideOfflineUI(true);
        return;
    }
    GameSelectorUI* ui = uiGameSelector.Get();
    // The open dropdown and the open tile pop-up close themselves on the same button.
    if (ui && (ui->DropdownIsActive() || ui->TileInfoPopupIsActive())) return;
    engine::Engine::Current().Quit();
}

// --- exit ----------------------------------------------------------------------------------------

void GameSelectorSceneController::ExitProcess() {
    // The base class's step is put off until the UI has finished leaving; ExitUIDone calls it.
    // Calling it here as well would run it twice.
    ExitUI();
}

void GameSelectorSceneController::ExitUI() {
    if (GameSelectorOfflineController* offline = offlineController.Get()) offline->HideOfflineUI(true);
    if (GameSelectorUI* ui = uiGameSelector.Get()) {
        ui->Exit(engine::Bind(this, &GameSelectorSceneController::ExitUIDone));
        return;
    }
    // Without a UI nothing would report the end of its exit, so the step is taken directly and the
    // scene change doesn't hang.
    ExitUIDone();
}

void GameSelectorSceneController::ExitUIDone() {
    core::SceneController::ExitProcess();
}

void GameSelectorSceneController::ExitProcessDone() {
    core::SceneController::ExitProcessDone();
    // The navigation bar is hidden only when the exit is complete, so it stays in view during the
    // UI's exit animation.
    SendNavBarMessage(false);
}

// --- host messages and analytics -----------------------------------------------------------------

void GameSelectorSceneController::SendNavBarMessage(bool visible) {
    // Like the other senders below, it does nothing without a platform service, so callers needn't
    // check for one.
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = "0";
    message.Value = BoolText(visible);
    platform->SendPayloadMessage(message);
}

void GameSelectorSceneController::SendOfflineModeMessage(bool offline) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageGameStatus message;
    message.Message = "2";
    message.Value = BoolText(offline);
    platform->SendPayloadMessage(message);
}

void GameSelectorSceneController::SendGameSpawnMessage(const std::string& gameId) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageGameSpawn message;
    // The game id itself travels in the Message field, where the other messages carry a fixed
    // number.
    message.Message = gameId;
    platform->SendPayloadMessage(message);
}

void GameSelectorSceneController::NativeLoginPanel() {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = "1";
    platform->SendPayloadMessage(message);
}

void GameSelectorSceneController::SendSpawnedGameAnalytics(const std::string& gameId, const char* path) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    // Without app data the event goes out with no session id instead of being dropped.
    platform->SendPayloadAnalytic(host::SpawnedGamePayload::SceneLoading(
        gameId, _appDataManager ? _appDataManager->GetSessionId("Game") : std::nullopt, path));
}

void GameSelectorSceneController::SendToggleAnalytics(const char* toggle, bool enabled) {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    host::TappedToggleInGameSelectorPayload event;
    event.toggle = toggle;
    event.enabled = enabled;
    platform->SendPayloadAnalytic(event);
}

// --- message boxes -------------------------------------------------------------------------------

void GameSelectorSceneController::ShowMessage(const std::string& text, bool closesItself) {
    // The box is fetched on first use and kept; if the reference is empty, the next message asks
    // for it again. When none can be had, the message is skipped silently.
    if (!_messageBoxUI && _promptManagerUI) _messageBoxUI = _promptManagerUI->GetMessageBoxUI();
    core::MessageBoxUI* box = _messageBoxUI.Get();
    if (!box) return;
    core::MessageBoxUI::Parameters parameters;
    parameters.message = text;
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    // Brief notices close after 2 s. Others keep the default for this field and wait for a tap
    // outside.
    if (closesItself) parameters.TimeToAutoDismiss = 2;
    // Without a continue button a tap outside is the only way the player can close a lasting box.
    engine::Ref<core::MessageBoxUI> boxRef(box);
    // Assigned, not added, so messages shown one after another in the same box don't pile up
    // handlers. It captures a reference that is looked up at the tap, since the box may be gone by
    // then.
    box->OnTappedOutside = [boxRef] {
        if (core::MessageBoxUI* b = boxRef.Get()) b->HideTween();
    };
    // The parameters go in before the box is shown, so it doesn't appear with the text of the
    // previous message.
    box->SetParameters(parameters);
    box->ShowTween();
}

void GameSelectorSceneController::ShowGameDownloadingMessage() {
    ShowMessage(host::LocTranslations::GetTranslation(
                    "CORE_OFFLINE_GAME_DOWNLOADING",
                    "oops! you have to wait until the game is done downloading to do that. try again soon!"),
                true);
}

void GameSelectorSceneController::ShowInternetRequiredMessage() {
    ShowMessage(host::LocTranslations::GetTranslation("CORE_INTERNET_REQUIRED",
                                                      "oops! you need an internet connection to perform this action"),
                true);
}

void GameSelectorSceneController::ShowAccountRequiredMessage() {
    ShowMessage(host::LocTranslations::GetTranslation("CORE_OFFLINE_FEATURE_NOT_AVAILABLE",
                                                      "oops! you must be logged in to access this feature!"),
                true);
}

void GameSelectorSceneController::ShowLoginMessage(const std::string& message) {
    ShowMessage(message, true);
    // The refused avatar tile had locked the selection; without this the tiles would stay dead
    // until the next entry.
    canSelectGame = true;
}

void GameSelectorSceneController::ShowAvatarMessageError() {
    // Doesn't close by itself, because the check runs unasked and its failure could otherwise pass
    // unnoticed.
    ShowMessage(host::LocTranslations::GetTranslation(
                    "CORE_AVATAR_GET_ERROR",
                    "oops! error getting user avatar. please check your connection and try again!"),
                false);
}

}  // namespace selector
