/*
 * Keeps the list of games that the player wants offline and takes each through download, sync and
 * removal. Switching a tile leads to StartGameDownload or CancelGameDownload, and the assets
 * manager's events report back what became of the download. The list lives in offlineGames and is
 * written to Prefs when it changes. A kept game leaves it only after its progress was synced or
 * the player discarded it. Setup connects the events; Init then fills the tiles and reads the
 * stored list.
 */
#include "selector/offline/GameSelectorOfflineController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/services/Prefs.h"
#include "host/analytics/DownloadedOfflineGamePayload.h"
#include "host/localization/LocTranslations.h"
#include "host/platform/IPlatformService.h"
#include "selector/offline/GameOfflineMessagePopup.h"
#include "selector/offline/GameSelectorOfflineUI.h"
#include "selector/offline/GameTileOffline.h"
#include "selector/offline/OfflineAssetsManager.h"

namespace selector {

using Popup = GameOfflineMessagePopup;

GameSelectorOfflineController::GameSelectorOfflineController(const GameSelectorOfflineController& other) = default;
GameSelectorOfflineController::~GameSelectorOfflineController() = default;

backend::OfflineManager* GameSelectorOfflineController::Store() { return backend::OfflineManager::Instance(); }

// --- the kept list ----------------------------------------------------------------------------

std::vector<std::string> GameSelectorOfflineController::ReadOfflineGames(engine::Prefs& prefs) {
    // With exceptions switched off, text that cannot be parsed gives a discarded value, which is
    // neither an array nor null and so counts as dropped. A missing key reads as "[]" and a stored
    // null as an empty list, both without an error. From ["a", 5, "a"] the result is just "a", and
    // the 5 sends the whole text to the backup key.
    const std::string text = prefs.GetString(OfflineGamesKey, "[]");
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> games;
    bool dropped = false;
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!element.is_string()) {
                dropped = true;
                continue;
            }
            std::string id = element.get<std::string>();
            // A repeated id is skipped without counting as unreadable, and the first one keeps its
            // place.
            if (std::find(games.begin(), games.end(), id) == games.end()) games.push_back(std::move(id));
        }
    } else if (!value.is_null()) {
        dropped = true;
    }
    if (dropped) {
        // The next write replaces the text, so what could not be read is kept aside first.
        engine::Debug::LogError(std::string("GameSelectorOfflineController: \"") + OfflineGamesKey +
                                "\" holds an unreadable list; kept under \"" + OfflineGamesBackupKey + "\"");
        prefs.SetString(OfflineGamesBackupKey, text);
    }
    return games;
}

void GameSelectorOfflineController::WriteOfflineGames(engine::Prefs& prefs, const std::vector<std::string>& games) {
    // Replaces the whole stored text. An empty vector becomes [], which reads back as an empty
    // list.
    prefs.SetString(OfflineGamesKey, nlohmann::json(games).dump());
    prefs.Save();
}

void GameSelectorOfflineController::LoadOfflineGames() {
    offlineGames = ReadOfflineGames(engine::Engine::Current().GetPrefs());
    // Until this is set, IsGameAvailableOffline answers false for every game.
    _listRead = true;
}

void GameSelectorOfflineController::SaveOfflineGames() {
    WriteOfflineGames(engine::Engine::Current().GetPrefs(), offlineGames);
}

bool GameSelectorOfflineController::IsListed(const std::string& gameId) const {
    return std::find(offlineGames.begin(), offlineGames.end(), gameId) != offlineGames.end();
}

void GameSelectorOfflineController::RegisterTemplates() {
    GameSelectorOfflineUI::RegisterTemplate();
    GameOfflineMessagePopup::RegisterTemplate();
}

void GameSelectorOfflineController::CreateLayout() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // One missing template is enough to register both, since both are instantiated below.
    if (!templates.Has(GameSelectorOfflineUI::TemplateName) || !templates.Has(GameOfflineMessagePopup::TemplateName))
        RegisterTemplates();
    if (engine::SceneObject* panel = templates.Instantiate(GameSelectorOfflineUI::TemplateName, GetTransform()))
        offlineUI = panel->GetComponentInChildren<GameSelectorOfflineUI>(true);
    if (engine::SceneObject* popup = templates.Instantiate(GameOfflineMessagePopup::TemplateName, GetTransform())) {
        // This instance is only the original that SetupGameMessagePopup copies, so it stays
        // switched off.
        popup->SetActive(false);
        gameMessagePopupTemplate = popup->GetComponent<GameOfflineMessagePopup>();
    }
}

// --- set-up -----------------------------------------------------------------------------------

void GameSelectorOfflineController::Setup() {
    ComponentSetup::Setup();
    OfflineUISetup();
    core::IAppController* app = backend::BackendServices::GetAppController();
    offlineAssetsManager = app ? app->GetOfflineAssetsManager() : nullptr;
    AddAssetsManagerEvents();
    SetupGameMessagePopup();
    if (backend::OfflineManager* store = Store()) {
        store->OnInternetConnectivityChanged -= engine::Bind(this, &GameSelectorOfflineController::DoInternetConnectivityChanged);
        engine::AddOnce(store->OnInternetConnectivityChanged,
                        engine::Bind(this, &GameSelectorOfflineController::DoInternetConnectivityChanged));
        // Remembered so that Cleanup unsubscribes from this very store, even if Store() gives
        // another one or none by then.
        _connectivitySource = store;
    }
}

void GameSelectorOfflineController::Cleanup() {
    ComponentSetup::Cleanup();
    OfflineUICleanup();
    RemoveAssetsManagerEvents();
    if (backend::OfflineManager* store = _connectivitySource.Get())
        store->OnInternetConnectivityChanged -= engine::Bind(this, &GameSelectorOfflineController::DoInternetConnectivityChanged);
    _connectivitySource = nullptr;
}

void GameSelectorOfflineController::OfflineUISetup() {
    GameSelectorOfflineUI* ui = offlineUI.Get();
    if (!ui) return;
    ui->Setup();
    // Removing before adding leaves one subscription however often Setup runs.
    ui->OnCloseButtonClicked -= engine::Bind(this, &GameSelectorOfflineController::DoOfflineSelectorCloseButtonClicked);
    ui->OnCloseButtonClicked += engine::Bind(this, &GameSelectorOfflineController::DoOfflineSelectorCloseButtonClicked);
    ui->Hide();
}

void GameSelectorOfflineController::OfflineUICleanup() {
    if (GameSelectorOfflineUI* ui = offlineUI.Get())
        ui->OnCloseButtonClicked -= engine::Bind(this, &GameSelectorOfflineController::DoOfflineSelectorCloseButtonClicked);
    offlineUI = nullptr;
}

void GameSelectorOfflineController::AddAssetsManagerEvents() {
    OfflineAssetsManager* manager = offlineAssetsManager.Get();
    if (!manager) return;
    // Takes off this controller's earlier handlers first. Without this, a second Setup would
    // handle each event twice and, for instance, queue two messages for one finished download.
    RemoveAssetsManagerEvents();
    manager->OnSuccess += engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerSuccess);
    manager->OnProgress += engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerProgress);
    manager->OnCancel += engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerCancel);
    manager->OnError += engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerError);
}

void GameSelectorOfflineController::RemoveAssetsManagerEvents() {
    OfflineAssetsManager* manager = offlineAssetsManager.Get();
    if (!manager) return;
    manager->OnSuccess -= engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerSuccess);
    manager->OnProgress -= engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerProgress);
    manager->OnCancel -= engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerCancel);
    manager->OnError -= engine::Bind(this, &GameSelectorOfflineController::DoAssetsManagerError);
}

void GameSelectorOfflineController::SetupGameMessagePopup() {
    // A repeated Setup keeps the popup that exists, along with the messages still waiting in it.
    if (gameMessagePopup) return;
    Popup* original = gameMessagePopupTemplate.Get();
    if (!original) return;
    Popup* popup = engine::Instantiate(*original, nullptr);
    if (!popup) return;
    // The copy comes from an original that CreateLayout switched off, so it has to be switched on.
    // Hide then keeps it out of sight until the first message; its queue is still empty, so Hide
    // brings nothing up.
    popup->GetSceneObject()->SetActive(true);
    popup->Setup();
    popup->Hide();
    gameMessagePopup = popup;
}

GameOfflineMessagePopup* GameSelectorOfflineController::GetGameMessagePopup() const { return gameMessagePopup.Get(); }

// --- opening and refresh ----------------------------------------------------------------------

void GameSelectorOfflineController::Init(core::IAppDataManager* appDataManager,
                                         const std::vector<core::PayloadGameTile>& tiles) {
    if (backend::OfflineManager* store = Store()) store->SetUseOfflineMode(false);
    // Forgets the downloads that were waiting for a sync, so a sync that succeeds later no longer
    // starts one.
    _downloadAfterSync.clear();
    if (GameSelectorOfflineUI* ui = offlineUI.Get()) {
        ui->Init(appDataManager, tiles);
        for (const auto& [id, ref] : ui->GameTiles()) {
            if (GameTileOffline* tile = ref.Get()) {
                tile->OnEnabled += engine::Bind(this, &GameSelectorOfflineController::DoGameTileEnabled);
                tile->OnDisabled += engine::Bind(this, &GameSelectorOfflineController::DoGameTileDisabled);
            }
        }
    }
    hasInit = true;
    LoadOfflineGames();
    // In preview mode the tiles are not marked and the stored list is not written back, since
    // RefreshOfflineGames does both.
    if (!_isPreviewMode) RefreshOfflineGames();
}

void GameSelectorOfflineController::RefreshOfflineGames() {
    // Before Init the list in memory may not have been read yet, and the save at the end would
    // write it over the stored one.
    if (!hasInit) return;
    std::erase(offlineGames, std::string());
    std::vector<std::pair<std::string, engine::Ref<GameTileOffline>>> tiles;
    if (GameSelectorOfflineUI* ui = offlineUI.Get())
        for (const auto& [id, ref] : ui->GameTiles()) tiles.emplace_back(id, ref);
    // Handlers may rebuild the tiles: the walk goes over a copy and skips tiles that went away.
    for (const auto& [id, ref] : tiles) {
        GameTileOffline* tile = ref.Get();
        if (!tile) continue;
        if (IsGameAvailableOffline(id)) {
            tile->SetAvailableOffline();
            OnGameAvailableOffline(id);
        } else {
            // The tile of a download in progress goes back to its queued look instead of being
            // shown as switched off.
            if (tile->IsDownloading())
                tile->SetInQueue();
            else
                tile->SetUnavailableOffline();
            OnGameUnavailableOffline(id);
        }
    }
    // The walk above goes over the tiles, not over the list, so a kept game that has no tile stays
    // in the list and is saved with the rest.
    SaveOfflineGames();
}

// --- queries ----------------------------------------------------------------------------------

void GameSelectorOfflineController::ShowOfflineUI(bool tween) {
    GameSelectorOfflineUI* ui = offlineUI.Get();
    if (!ui) return;
    if (tween)
        ui->ShowTween();
    else
        ui->Show();
}

void GameSelectorOfflineController::HideOfflineUI(bool tween) {
    GameSelectorOfflineUI* ui = offlineUI.Get();
    if (!ui) return;
    if (tween)
        ui->HideTween();
    else
        ui->Hide();
}

bool GameSelectorOfflineController::IsUIVisible() const {
    GameSelectorOfflineUI* ui = offlineUI.Get();
    return ui && ui->IsVisible();
}

// Gives null for a missing panel, an unknown id and a tile that has gone away, so callers have to
// test the result. Several methods look a tile up again after a call instead of keeping the
// pointer, because the tiles may have been rebuilt meanwhile.
GameTileOffline* GameSelectorOfflineController::Tile(const std::string& gameId) const {
    GameSelectorOfflineUI* ui = offlineUI.Get();
    if (!ui) return nullptr;
    const engine::Ref<GameTileOffline>* ref = ui->GameTiles().Find(gameId);
    return ref ? ref->Get() : nullptr;
}

bool GameSelectorOfflineController::IsGameDownloading(const std::string& gameId) const {
    GameTileOffline* tile = Tile(gameId);
    return tile && tile->IsDownloading();
}

bool GameSelectorOfflineController::IsAnyGameDownloading() const {
    GameSelectorOfflineUI* ui = offlineUI.Get();
    if (!ui) return false;
    for (const auto& [id, ref] : ui->GameTiles())
        if (GameTileOffline* tile = ref.Get(); tile && tile->IsDownloading()) return true;
    return false;
}

// Being listed is not enough: the store must also hold player data for the game. A listed game
// without data counts as unavailable here but stays in the list, a case that StartGameDownload
// treats separately.
bool GameSelectorOfflineController::IsGameAvailableOffline(const std::string& gameId) const {
    if (!_listRead || !IsListed(gameId)) return false;
    backend::OfflineManager* store = Store();
    return store && store->GetUserGameData(gameId) != nullptr;
}

// --- switching --------------------------------------------------------------------------------

void GameSelectorOfflineController::DoGameTileEnabled(const std::string& gameId) {
    // A missing store is treated like a missing connection: the player gets the message and the
    // tile's switch is taken back.
    backend::OfflineManager* store = Store();
    if (store && store->HasInternetConnection()) {
        StartGameDownload(gameId);
        return;
    }
    ShowInternetRequiredMessage();
    if (GameTileOffline* tile = Tile(gameId)) tile->RevertState();
}

void GameSelectorOfflineController::DoGameTileDisabled(const std::string& gameId) {
    if (OfflineAssetsManager* manager = offlineAssetsManager.Get())
        manager->CancelDownloadGame(gameId);  // its OnCancel comes back as CancelGameDownload
    else
        CancelGameDownload(gameId);
}

void GameSelectorOfflineController::StartGameDownload(const std::string& gameId) {
    if (gameId.empty()) return;
    if (IsListed(gameId)) {
        // Still kept (its player state is missing): the old offline progress goes up first, and
        // the download waits for that sync to succeed.
        if (std::find(_downloadAfterSync.begin(), _downloadAfterSync.end(), gameId) == _downloadAfterSync.end())
            _downloadAfterSync.push_back(gameId);
        // The id is put on the waiting list before this call, because RemoveOfflineGame can take
        // it off again when a message is up or the sync fails. On success, SyncSucceeded finds it
        // there and calls StartGameDownload again; the game is no longer listed by then, so that
        // call goes on to the download.
        RemoveOfflineGame(gameId);
        return;
    }
    // Set before DownloadGame, so that an event raised during that call is not overwritten by the
    // queued state.
    if (GameTileOffline* tile = Tile(gameId)) tile->SetInQueue();
    if (OfflineAssetsManager* manager = offlineAssetsManager.Get()) manager->DownloadGame(gameId);
}

void GameSelectorOfflineController::CancelGameDownload(const std::string& gameId) {
    if (gameId.empty()) return;
    // The player no longer wants the game, so a sync that is still running must not start its
    // download when it succeeds.
    std::erase(_downloadAfterSync, gameId);
    backend::OfflineManager* store = Store();
    GameTileOffline* tile = Tile(gameId);
    if (store && store->HasInternetConnection()) {
        // For a kept game this starts the sync, and the game leaves the list in SyncSucceeded. For
        // a game that is not listed it does nothing.
        RemoveOfflineGame(gameId);
        if ((tile = Tile(gameId))) tile->SetUnavailableOffline();
        return;
    }
    if (!IsListed(gameId)) {
        // The download is gone and nothing waits for a sync: the game is simply not offline.
        if (tile) tile->SetUnavailableOffline();
        return;
    }
    // A kept game cannot be synced without a connection, so it stays in the list and the switch is
    // taken back.
    ShowInternetRequiredMessage();
    if ((tile = Tile(gameId))) tile->RevertState();
}

// --- sync and discard -------------------------------------------------------------------------

void GameSelectorOfflineController::RemoveOfflineGame(const std::string& gameId) {
    // Nothing is taken off the list in this method: it starts the sync, and the entry goes when
    // SyncSucceeded runs. A game that is not listed has nothing to sync.
    if (!IsListed(gameId)) return;
    GameTileOffline* tile = Tile(gameId);
    Popup* popup = gameMessagePopup.Get();
    if (popup && popup->IsVisible()) {
        // Another message is up: no sync now, the game stays kept.
        std::erase(_downloadAfterSync, gameId);
        if (tile) tile->SetAvailableOffline();
        return;
    }
    // Shown before the sync starts, so that the result finds this message up and replaces it.
    if (popup)
        popup->ShowSyncState(tile ? tile->BackgroundColor() : engine::Color::White(),
                             tile ? tile->GameImage() : nullptr, Popup::SyncState::InProgress);
    backend::OfflineManager* store = Store();
    if (!store) {
        engine::Debug::LogError("GameSelectorOfflineController: no offline store to sync \"" + gameId + "\"");
        // Takes the same path as a failed request, so the progress message, which the player
        // cannot close, gives way to a result and a waiting download is dropped.
        SyncFailed(gameId);
        return;
    }
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    const std::string token = database ? database->AuthToken() : std::string();
    const std::string baseUrl = database ? database->BaseURL() : std::string();
    // The callbacks may run after this controller is gone; the reference then gives null and they
    // do nothing. The id is captured by value because the caller's string may not live that long.
    engine::Ref<GameSelectorOfflineController> self(this);
    store->SyncGame(
        gameId, token, baseUrl,
        [self, gameId] {
            if (GameSelectorOfflineController* c = self.Get()) c->SyncSucceeded(gameId);
        },
        [self, gameId](backend::IWebService*) {
            if (GameSelectorOfflineController* c = self.Get()) c->SyncFailed(gameId);
        });
}

void GameSelectorOfflineController::SyncSucceeded(const std::string& gameId) {
    // Has to happen before the waiting download is started below: StartGameDownload would
    // otherwise still find the game listed and ask for another sync.
    std::erase(offlineGames, gameId);
    OnGameUnavailableOffline(gameId);
    SaveOfflineGames();
    GameTileOffline* tile = Tile(gameId);
    if (Popup* popup = gameMessagePopup.Get())
        popup->ShowSyncState(tile ? tile->BackgroundColor() : engine::Color::White(),
                             tile ? tile->GameImage() : nullptr, Popup::SyncState::Completed);
    if ((tile = Tile(gameId))) tile->SetUnavailableOffline();
    const auto waiting = std::find(_downloadAfterSync.begin(), _downloadAfterSync.end(), gameId);
    if (waiting != _downloadAfterSync.end()) {
        // Taken off before the restart, so that one switch-on leads to one download and the
        // iterator is not used after the list may have changed.
        _downloadAfterSync.erase(waiting);
        StartGameDownload(gameId);
    }
}

void GameSelectorOfflineController::SyncFailed(const std::string& gameId) {
    // The game stays kept, and a switch-on that waited for this sync downloads nothing.
    std::erase(_downloadAfterSync, gameId);
    GameTileOffline* tile = Tile(gameId);
    // The count is kept on the tile. The first failure gives 1 and the plain failure message; the
    // second gives 2, and the player is offered to discard the progress. Without a tile the value
    // is 1 each time, so that offer is not made.
    const int failures = tile ? ++tile->SyncRetryCount : 1;
    if (Popup* popup = gameMessagePopup.Get()) {
        const engine::Color color = tile ? tile->BackgroundColor() : engine::Color::White();
        auto image = tile ? tile->GameImage() : nullptr;
        if (failures > 1) {
            engine::Ref<GameSelectorOfflineController> self(this);
            popup->ShowSyncState(color, image, Popup::SyncState::DiscardData, [self, gameId] {
                if (GameSelectorOfflineController* c = self.Get()) c->DiscardGameOfflineData(gameId);
            });
        } else {
            popup->ShowSyncState(color, image, Popup::SyncState::Failed);
        }
    }
    if ((tile = Tile(gameId))) tile->SetAvailableOffline();
}

// Reached from the discard button of the popup. The retry count starts again at 0, so the next
// failed sync of this game shows the plain message first. The list is saved before the store is
// cleared, so the stored list does not name a game whose data was just removed.
void GameSelectorOfflineController::DiscardGameOfflineData(const std::string& gameId) {
    if (GameTileOffline* tile = Tile(gameId)) {
        tile->SyncRetryCount = 0;
        tile->SetUnavailableOffline();
    }
    std::erase(offlineGames, gameId);
    OnGameUnavailableOffline(gameId);
    SaveOfflineGames();
    if (backend::OfflineManager* store = Store()) store->ClearOfflineDataForGame(gameId);
}

// --- download reports -------------------------------------------------------------------------

namespace {
void SendDownloaded(const std::string& gameId, bool success) {
    host::IPlatformService* platform = backend::BackendServices::GetPlatformService();
    // The caller has already updated the tile and the popup, so without a platform service only
    // the report is lost.
    if (!platform) return;
    host::DownloadedOfflineGamePayload event;
    event.gameId = gameId;
    event.success = success;
    platform->SendPayloadAnalytic(event);
}
}  // namespace

void GameSelectorOfflineController::ProgressGameDownload(const std::string& gameId, float progress) {
    if (gameId.empty()) return;
    if (GameTileOffline* tile = Tile(gameId)) tile->SetProgress(progress);
}

void GameSelectorOfflineController::CompleteGameDownload(const std::string& gameId) {
    if (gameId.empty()) return;
    // A game downloaded again is listed once.
    if (!IsListed(gameId)) offlineGames.push_back(gameId);
    // Once Init has run, this marks the tiles and saves the list. The new game shows as available
    // only if the store has its player data too.
    RefreshOfflineGames();
    // Without a tile, the message names the game by its id and has a white background and no
    // picture.
    GameTileOffline* tile = Tile(gameId);
    if (Popup* popup = gameMessagePopup.Get())
        popup->ShowDownloadState(tile ? tile->PayloadGameTile().profileName : gameId,
                                 tile ? tile->BackgroundColor() : engine::Color::White(),
                                 tile ? tile->GameImage() : nullptr, true);
    SendDownloaded(gameId, true);
}

void GameSelectorOfflineController::ErrorGameDownload(const std::string& gameId) {
    if (gameId.empty()) return;
    // Comes before RemoveOfflineGame, because a sync started there could succeed and begin the
    // failed download anew.
    std::erase(_downloadAfterSync, gameId);
    RemoveOfflineGame(gameId);
    GameTileOffline* tile = Tile(gameId);
    // Set after RemoveOfflineGame, which may have marked the tile as available, so that the error
    // replaces that state.
    if (tile) tile->SetErrorDownloading();
    if (Popup* popup = gameMessagePopup.Get())
        popup->ShowDownloadState(tile ? tile->PayloadGameTile().profileName : gameId,
                                 tile ? tile->BackgroundColor() : engine::Color::White(),
                                 tile ? tile->GameImage() : nullptr, false);
    SendDownloaded(gameId, false);
}

void GameSelectorOfflineController::ShowInternetRequiredMessage() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    core::MessageBoxUI* box = prompts ? prompts->GetMessageBoxUI() : nullptr;
    // Without a message box only the log tells of it; both callers still take the tile's switch
    // back afterwards.
    if (!box) {
        engine::Debug::LogError("GameSelectorOfflineController: the app's message box is missing");
        return;
    }
    core::MessageBoxUI::Parameters parameters;
    parameters.message = host::LocTranslations::GetTranslation(
        "CORE_INTERNET_REQUIRED", "oops! you need an internet connection to perform this action");
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    box->SetParameters(parameters);
    // The handlers stay on the box after this method returns, so they hold a reference they can
    // test and not the bare pointer.
    engine::Ref<core::MessageBoxUI> boxRef(box);
    auto close = [boxRef] {
        if (core::MessageBoxUI* b = boxRef.Get()) b->HideTween();
    };
    // Assigned and not added, so handlers from an earlier use of the app's box do not run as well.
    // The continue button is hidden here, which leaves a tap outside the box to close it.
    box->OnContinue = close;
    box->OnTappedOutside = close;
    box->ShowTween();
}

// --- handlers ---------------------------------------------------------------------------------

void GameSelectorOfflineController::DoAssetsManagerSuccess(const std::string& gameId) { CompleteGameDownload(gameId); }

void GameSelectorOfflineController::DoAssetsManagerProgress(const std::string& gameId, float progress) {
    ProgressGameDownload(gameId, progress);
}

void GameSelectorOfflineController::DoAssetsManagerCancel(const std::string& gameId) { CancelGameDownload(gameId); }

void GameSelectorOfflineController::DoAssetsManagerError(const std::string& gameId, std::exception_ptr exception) {
    std::string message;
    try {
        // An exception_ptr can only be read by rethrowing it. A null one skips this and leaves the
        // message empty, and a thrown object that is not a std::exception is logged as "unknown
        // error".
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    engine::Debug::LogError("Error downloading game: " + gameId + " - " + message);
    ErrorGameDownload(gameId);
}

void GameSelectorOfflineController::DoOfflineSelectorCloseButtonClicked() {
    if (GameSelectorOfflineUI* ui = offlineUI.Get()) ui->HideTween();
}

void GameSelectorOfflineController::DoInternetConnectivityChanged(bool /*connected*/) {}

void GameSelectorOfflineController::WhenAppPaused(bool paused) {
    // Acts on pausing only: after the return the panel stays hidden until it is shown again. It
    // uses the immediate Hide, so no fade is left half done while the app is paused.
    if (!paused) return;
    if (GameSelectorOfflineUI* ui = offlineUI.Get(); ui && ui->IsVisible()) ui->Hide();
}

}  // namespace selector
