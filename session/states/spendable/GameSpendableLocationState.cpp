/*
 * Runs one visit in which the player picks up the selected spendable and is credited with it.
 * Entering resets the flags and binds the homepage button; starting the game creates the spendable
 * and listens to its two events. The pickup opens the inventory panel, and the end of the
 * collection starts a chain that sends a transaction, shows the collected panel and then lets the
 * base class stop the game. A failed send offers a retry with the stored record, so the panel
 * waits for a send that succeeds. Leaving unbinds the handlers and destroys the object.
 */
#include "session/states/spendable/GameSpendableLocationState.h"

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/transactions/TransactionServices.h"
#include "backend/web/IWebService.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/compat/Format.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/SpendableCollectedUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "session/data/DataSpendable.h"
#include "session/states/spendable/SpendableObject.h"
#include "session/ui/IGameSceneUI.h"

namespace session {

namespace {

constexpr const char* kConnectionFailKey = "CORE_CONNECTION_FAIL_RESTART_APP";
constexpr const char* kConnectionFailText = "Connection failure. Please check connection and restart the app.";
constexpr const char* kSendFailKey = "CORE_SEND_DB_FAIL";
constexpr const char* kSendFailText = "There was an error saving your data. Please restart the app and try again.";

// A line of the collected panel: the game's key when it gives one, else the default line.
std::string PanelLine(const std::string& key, const std::string& placeholder) {
    // An empty key skips the lookup, so the default line is shown untranslated. With a key, the
    // same default goes along as the placeholder.
    return key.empty() ? placeholder : host::LocTranslations::GetTranslation(key, placeholder);
}

}  // namespace

GameSpendableLocationState::GameSpendableLocationState()
    : _collectionMessage1("congratulations!\nyou collected <color=#FCC620>{0}!</color>"),
      _collectionMessage2("use this to\n<color=#FCC620>collect gorillas!</color>") {}

GameSpendableLocationState::GameSpendableLocationState(const GameSpendableLocationState& other) = default;

// Null when the scene has no game UI, so callers check the result before using it.
location::GoToHomepageUI* GameSpendableLocationState::_goToHomepage() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetGoToHomepageUI() : nullptr;
}

// --- enter ---------------------------------------------------------------------------------------

void GameSpendableLocationState::SetupState() {
    GamePlayState::SetupState();
    // The state can be entered again, so what the last visit left must go: a stale started flag
    // would block the homepage button, and a stale success flag would end up in the analytics.
    _collectionHasStarted = false;
    _successfulCollect = false;
    _spendableRecord.reset();
    if (location::GoToHomepageUI* button = _goToHomepage()) {
        button->OnClick += engine::Bind(this, &GameSpendableLocationState::DoMapButtonClicked);
        // Remembered so that clean-up unbinds from this very button, even if the scene UI hands
        // out another one, or none, by then.
        _boundGoToHomepage = button;
    }
}

void GameSpendableLocationState::DoStartGame() {
    if (location::GoToHomepageUI* button = _goToHomepage()) button->ShowTween();
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) inventory->SetInteractable(true);
    // A failure in here is logged and does not stop the base start; the visit then runs without an
    // object and the homepage button is the way out.
    InstantiateSpendable();
    GamePlayState::DoStartGame();
}

void GameSpendableLocationState::InstantiateSpendable() {
    IGameDataManager* game = _gameDataManager();
    std::shared_ptr<DataSpendable> spendable = game ? game->GetSelectedSpendableData() : nullptr;
    // Covers both a missing data manager and an empty selection. Without the data there is no
    // template name to instantiate.
    if (!spendable) {
        engine::Debug::LogError("GameSpendableLocationState - no spendable is selected");
        return;
    }
    engine::SceneObject* created =
        engine::Engine::Current().GetTemplates().Instantiate(spendable->CollectTemplate, _root3d.Get());
    if (!created) {
        engine::Debug::LogError("GameSpendableLocationState - no template \"" + spendable->CollectTemplate + "\"");
        return;
    }
    SpendableObject* object = created->GetComponent<SpendableObject>();
    if (!object) {
        engine::Debug::LogError("GameSpendableLocationState - the template has no SpendableObject: " +
                                spendable->CollectTemplate);
        // The instance is already in the scene under the 3D root, so it is destroyed here; nothing
        // else holds a reference to it yet.
        engine::Destroy(created);
        return;
    }
    // Stored because DestroySpendable needs it later to take off these same two handlers and to
    // destroy the object.
    _spendableObject = object;
    object->AddOnCollected(engine::Bind(this, &GameSpendableLocationState::DoCollectedSpendable));
    object->AddOnPickUp(engine::Bind(this, &GameSpendableLocationState::DoPickupSpendable));
}

void GameSpendableLocationState::StartGame() { StartSpendable(); }

// --- collection ----------------------------------------------------------------------------------

void GameSpendableLocationState::DoPickupSpendable(SpendableObject*) {
    // From here on DoMapButtonClicked ignores the homepage button, so the player cannot walk out
    // between the pickup and its transaction.
    _collectionHasStarted = true;
    // An open exit prompt goes away: the player has chosen to stay.
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI()) {
        UnregisterExitUi();
        box->Hide();
    }
    // The pickup sound is handed over as the panel's callback rather than played here. The panel
    // is then made non-interactive for the rest of the collection; DoStartGame makes it
    // interactive again.
    ShowInventoryPanel(engine::Bind(this, &GameSpendableLocationState::DoReadyToCollectSpendable));
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) inventory->SetInteractable(false);
}

void GameSpendableLocationState::DoReadyToCollectSpendable() { PlayPickupSfx(); }

// Marks the success before the stop chain begins, because SendSpentTimeInGameAnalytic reports this
// flag.
void GameSpendableLocationState::DoCollectedSpendable(SpendableObject*) {
    _successfulCollect = true;
    PlayCollectSfx();
    StopSpendable();
}

// The stop goes through StopSpendable, StopGame, Outro and the transaction. Each of the first
// three is virtual, so a subclass can step in at one point and keep the rest.
void GameSpendableLocationState::StopSpendable() { StopGame(); }

// Does not call the base version: the game must stay alive while the transaction and the collected
// panel run. OutroDone makes the base call at the end.
void GameSpendableLocationState::StopGame() { Outro(); }

void GameSpendableLocationState::Outro() { RequestSpendableTransaction(); }

// Last link of the chain, reached from the collected panel's completion or directly when no panel
// could be made.
void GameSpendableLocationState::OutroDone() { GamePlayState::StopGame(); }

void GameSpendableLocationState::GotoNextState() { GamePlayState::GoToHomepageState(); }

void GameSpendableLocationState::PlayPickupSfx() {
    if (engine::AudioSource* audio = _pickupSfx.Get()) audio->Play();
}

void GameSpendableLocationState::PlayCollectSfx() {
    if (engine::AudioSource* audio = _collectSfx.Get()) audio->Play();
}

// --- transaction ---------------------------------------------------------------------------------

backend::SpendableTransaction GameSpendableLocationState::BuildSpendableTransaction() {
    backend::SpendableTransaction record;
    IGameDataManager* game = _gameDataManager();
    // One entry with a count of 1: with the id "berry" selected, the record says that one "berry"
    // was received.
    record.spendables_received = backend::IdCounts{{game ? game->SelectedSpendableId() : std::string(), 1}};
    record.collection_type = backend::SpendableTransactionCollectionType::homepage;
    core::IAppDataManager* appData = _appDataManager();
    record.game_id = appData ? appData->GetGameIdSelected() : std::string();
    return record;
}

void GameSpendableLocationState::RequestSpendableTransaction() {
    // Built once per collection and kept in the state. Retries enter at SendSpendableRecord, below
    // this step, so they never rebuild it.
    _spendableRecord = BuildSpendableTransaction();
    SendSpendableRecord();
}

void GameSpendableLocationState::SendSpendableRecord() {
    // The record is cleared on success and on set-up, so a retry that comes after either of them
    // sends nothing.
    if (!_spendableRecord) return;
    ShowSpinner();
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // The send is refused only when a store exists, it reports no connection and offline mode is
    // off. In offline mode, or without a store, the request is made as usual.
    if (store && !store->HasInternetConnection() && !store->UseOfflineMode()) {
        // Nothing was sent; the player may try again once connected.
        ShowRecordFailure(kSendFailKey, kSendFailText);
        return;
    }
    // Drops an earlier request before the new one takes its place, so the state tracks one request
    // at a time.
    DisposeSpendableTransaction();
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    core::IAppDataManager* appData = _appDataManager();
    // Read anew for every send, so a retry carries the current token even though its record is
    // unchanged.
    parameters->authToken = appData ? appData->GetAuthToken() : std::string();
    parameters->spendableTransaction = *_spendableRecord;
    auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    // Kept as a member so that DisposePendingRequests can reach the request while it is still
    // running.
    _requestSpendableTransaction = request;
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        DoSpendableTransactionSuccess(answer);
    });
    // Error, timeout and drop share one handler, so each of them ends in the same retry message.
    auto failed = ForVisit([this](backend::IWebService* webService) { DoSpendableTransactionError(webService); });
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    request->Send();
}

void GameSpendableLocationState::DoSpendableTransactionSuccess(
    std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
    // The request has finished, so it is let go without Dispose. Clearing the record as well marks
    // the pickup as settled: no later retry can send it twice.
    _requestSpendableTransaction = nullptr;
    _spendableRecord.reset();
    // The player's data takes in the answer before the panel appears, so the stock is up to date
    // by the time the player is told.
    if (IUserGameDataManager* user = _userGameDataManager()) user->ProcessPayloadTransactionSpendable(answer);
    HideSpinner();
    ShowSpendableCollectedPanel();
}

// Leaves the record in place, since the retry offered here needs it. The web service may be null,
// in which case the log line ends without a reason.
void GameSpendableLocationState::DoSpendableTransactionError(backend::IWebService* webService) {
    _requestSpendableTransaction = nullptr;
    host::DeveloperLog::LogError("GameSpendableLocationState - spendable transaction failed: " +
                                 (webService ? webService->Error() : std::string()));
    ShowRecordFailure(kConnectionFailKey, kConnectionFailText);
}

void GameSpendableLocationState::ShowRecordFailure(const std::string& key, const std::string& fallback) {
    // The spinner was raised before the connection check, so both kinds of failure arrive with it
    // showing; it goes before the message comes up.
    HideSpinner();
    // The retry sends the same record again.
    ShowRetryMessage(key, fallback, engine::Bind(this, [this] { SendSpendableRecord(); }));
}

// Does nothing when no request is held, so it can be called before each send and again on the way
// out.
void GameSpendableLocationState::DisposeSpendableTransaction() {
    if (_requestSpendableTransaction) _requestSpendableTransaction->Dispose();
    _requestSpendableTransaction = nullptr;
}

void GameSpendableLocationState::DisposePendingRequests() {
    GamePlayState::DisposePendingRequests();
    DisposeSpendableTransaction();
}


// --- collected panel -----------------------------------------------------------------------------

void GameSpendableLocationState::ShowSpendableCollectedPanel() {
    // May leave the panel reference empty after logging an error, which is why the reference is
    // tested again below.
    SetupSpendableCollectedPanel();
    if (location::SpendableCollectedUI* panel = _spendableCollectedPanel.Get()) {
        panel->ShowTween();
        return;
    }
    // Without a panel nothing would end the visit.
    DoSpendableCollectedPanelCompleted();
}

void GameSpendableLocationState::SetupSpendableCollectedPanel() {
    IGameSceneUI* ui = _gameSceneUI();
    // The panel is made on first use and reused on later visits; only its handler and its contents
    // are renewed each time.
    if (!_spendableCollectedPanel) {
        location::SpendableCollectedUI* source = ui ? ui->SpendableCollectedUITemplate() : nullptr;
        // The interface has no transform of its own to offer, so the cast finds the component
        // behind it. A null interface gives a null result, which the check below catches.
        engine::Component* uiComponent = dynamic_cast<engine::Component*>(ui);
        if (!source || !uiComponent) {
            engine::Debug::LogError("GameSpendableLocationState - no spendable-collected panel template");
            return;
        }
        location::SpendableCollectedUI* panel = engine::Instantiate(*source, uiComponent->GetTransform());
        if (!panel) return;
        panel->Setup();
        // Hidden straight after set-up, so the new panel is not seen before ShowTween brings it
        // in.
        panel->Hide();
        _spendableCollectedPanel = panel;
    }
    // The panel outlives the visit; each visit's clean-up unbinds it, so each showing binds again.
    const auto completed = engine::Bind(this, &GameSpendableLocationState::DoSpendableCollectedPanelCompleted);
    // Removed before it is added, so two set-ups within one visit still leave a single binding and
    // OutroDone runs once per completion.
    _spendableCollectedPanel->OnCompleted -= completed;
    _spendableCollectedPanel->OnCompleted += completed;
    IGameDataManager* game = _gameDataManager();
    std::shared_ptr<DataSpendable> spendable = game ? game->GetSelectedSpendableData() : nullptr;
    location::SpendableCollectedUI::Parameters parameters;
    if (game && spendable) parameters.SpendableImage = game->GetSpendableSprite(spendable->Id);
    const std::string name =
        spendable ? engine::compat::ToLowerInvariant(spendable->DisplayName.LocalizedString()) : std::string();
    // Only the first message takes the name. For a display name of "Berry" the default line
    // becomes "congratulations!", then "you collected berry!", with the colour tags kept. Without
    // spendable data the name is empty.
    parameters.Message1 =
        engine::compat::Format(PanelLine(_spendableCollectedPanelMessage1(), _collectionMessage1), name);
    parameters.Message2 = PanelLine(_spendableCollectedPanelMessage2(), _collectionMessage2);
    parameters.ShowDuration = 3;
    _spendableCollectedPanel->Init(parameters);
}

void GameSpendableLocationState::CleanupSpendableCollectedPanel() {
    location::SpendableCollectedUI* panel = _spendableCollectedPanel.Get();
    if (!panel) return;
    // The panel stays alive with the scene UI, so a handler left on it would call into a visit
    // that is over.
    panel->OnCompleted -= engine::Bind(this, &GameSpendableLocationState::DoSpendableCollectedPanelCompleted);
}

void GameSpendableLocationState::DoSpendableCollectedPanelCompleted() { OutroDone(); }

// --- leaving -------------------------------------------------------------------------------------

void GameSpendableLocationState::DoMapButtonClicked() {
    // Once the pickup has begun the visit ends through the transaction, not through the exit
    // prompt.
    if (_collectionHasStarted) return;
    PresentExitToHomepageUI();
}

core::MessageBoxYesNoUI::Parameters GameSpendableLocationState::BuildExitToHomepageUIParameters() {
    // Goes to GameState directly, passing over whatever GamePlayState may define for this prompt.
    return GameState::BuildExitToHomepageUIParameters();
}

// Leaving by the prompt heads straight for the homepage: no record is built and no collected panel
// is shown.
void GameSpendableLocationState::PresentExitUIDone() { GamePlayState::GoToHomepageState(); }

void GameSpendableLocationState::CleanupState() {
    GamePlayState::CleanupState();
    CleanupSpendableCollectedPanel();
    // Taken into a local and cleared first, so a second clean-up finds no button and unbinds
    // nothing.
    location::GoToHomepageUI* button = _boundGoToHomepage.Get();
    _boundGoToHomepage = nullptr;
    if (button) button->OnClick -= engine::Bind(this, &GameSpendableLocationState::DoMapButtonClicked);
}

void GameSpendableLocationState::SendSpentTimeInGameAnalytic() {
    host::IPlatformService* platform = _platformService();
    // Time spent needs a starting point, so nothing is sent for a visit that has no enter time.
    if (!platform || !EnterTime()) return;
    host::SpentTimeInGamePayload payload(*EnterTime());
    core::IAppDataManager* appData = _appDataManager();
    if (appData) {
        payload.gameSessionId = appData->GetSessionId("Game");
        payload.gameId = appData->GetGameIdSelected();
    }
    payload.screen = host::SpentTimeInGamePayload::Values::Screen::PlayableLocation;
    payload.itemType = host::SpentTimeInGamePayload::Values::ItemType::spendable;
    if (IGameDataManager* game = _gameDataManager()) payload.collectibleId = game->SelectedSpendableId();
    // False when the player left before the spendable was collected. It is already true when the
    // transaction later fails, since it is set before the send.
    payload.gotItemSuccessful = _successfulCollect;
    payload.offline = backend::TransactionServices::UseOfflineMode();
    platform->SendPayloadAnalytic(payload);
}

void GameSpendableLocationState::StopProcessDone() {
    // The base step waits for the button's hide tween, while the inventory panel hides alongside
    // with an empty callback and is not waited for.
    HideGoToHomepageUI();
    HideInventoryPanel({});
}

void GameSpendableLocationState::HideGoToHomepageUI() {
    location::GoToHomepageUI* button = _goToHomepage();
    if (!button) {
        // With no button there is no tween to finish, so the stop must be carried on from here or
        // it would hang.
        HideGoToHomepageUIDone();
        return;
    }
    button->HideTween(ForVisit([this] { HideGoToHomepageUIDone(); }));
}

void GameSpendableLocationState::HideGoToHomepageUIDone() { GamePlayState::StopProcessDone(); }

void GameSpendableLocationState::StopStateDone() {
    // The object goes before the base class finishes the stop, while this state can still unbind
    // from it.
    DestroySpendable();
    GamePlayState::StopStateDone();
}

void GameSpendableLocationState::DestroySpendable() {
    SpendableObject* object = _spendableObject.Get();
    // Cleared before the object is destroyed, so the observer returns null from here on and a
    // repeated call does nothing.
    _spendableObject = nullptr;
    if (!object) return;
    object->RemoveOnCollected(engine::Bind(this, &GameSpendableLocationState::DoCollectedSpendable));
    object->RemoveOnPickUp(engine::Bind(this, &GameSpendableLocationState::DoPickupSpendable));
    // Destroys the whole scene object that InstantiateSpendable created, not just the component on
    // it.
    engine::Destroy(object->GetSceneObject());
}

}  // namespace session
