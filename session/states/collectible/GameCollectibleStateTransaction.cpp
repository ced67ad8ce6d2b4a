// The end of a collectible play: the collectible transaction, the collection flow and the way home.
#include <memory>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/BackendServices.h"
#include "backend/web/IWebService.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Log.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/CollectibleCollectionFlowController.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "session/data/DataCollectible.h"
#include "session/states/collectible/GameCollectibleState.h"
#include "session/ui/IGameSceneUI.h"

namespace session {

namespace {

// These pairs split the failures by what the player can do. The connection pair serves a missing
// connection and a timeout, the save pair serves an error, a drop and an incomplete answer.
constexpr const char* kConnectionFailKey = "CORE_CONNECTION_FAIL_RESTART_APP";
constexpr const char* kConnectionFailText = "Connection failure. Please check connection and restart the app.";
constexpr const char* kSendFailKey = "CORE_SEND_DB_FAIL";
constexpr const char* kSendFailText = "There was an error saving your data. Please restart the app and try again.";

// The player data of the running game, found when the answer arrives (the state may be gone).
IUserGameDataManager* CurrentUserGameData() {
    // Each link of the chain may be missing, and any gap gives null, so callers test the result
    // before they use it.
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    return appData ? appData->GetUserGameDataManager() : nullptr;
}

}  // namespace

// Only starts the ending. The state leaves in `OutroDone`, reached from
// `CollectibleTransactionAnswered` when the answer started no collection flow, or from the flow's
// completion when it did.
void GameCollectibleState::Outro() {
    HideCameraJoystick();
    RequestCollectibleTransaction();
}

// Reads the selection of this moment, so it runs once per ask and a retry reuses the stored
// result. A collectible that requires three of one spendable yields a count of 3 for it, even if
// the player threw five.
backend::CollectibleTransaction GameCollectibleState::BuildCollectibleTransaction() {
    backend::CollectibleTransaction record;
    IGameDataManager* game = _gameDataManager();
    const std::string collectibleId = game ? game->SelectedCollectibleId() : std::string();
    record.collectibles_received = backend::IdCounts{{collectibleId, 1}};
    // The whole requirement, whatever was thrown.
    std::shared_ptr<DataCollectible> collectible = game ? game->GetSelectedCollectibleData() : nullptr;
    record.spendables_spent = collectible ? collectible->SpendablesRequired : backend::IdCounts{};
    record.game_id = SelectedGameId();
    return record;
}

// Asks without callbacks: the empty ones are tested before every use and skipped.
void GameCollectibleState::RequestCollectibleTransaction() { RequestCollectibleTransaction({}, {}); }

// The callbacks stay stored after a failure, so they cover retries too. A send that fails once and
// is then retried with success calls `onFailed` once and `onSent` once.
void GameCollectibleState::RequestCollectibleTransaction(SentCallback onSent, FailedCallback onFailed) {
    if (_collectibleInFlight) {
        // The play's record is on its way: a second record would count the play twice, so this
        // ask hears the outcome of the one in flight.
        host::DeveloperLog::Log("GameCollectibleState - a collectible transaction is in flight; the ask waits for its outcome");
        // The old callback moves into the new lambda before the member is assigned, so nothing is
        // lost. Asks A, B and C nest into one callable that runs them in that order. The two
        // chains grow separately: an ask with only `onSent` leaves `_onFailed` as it was.
        if (onSent)
            _onSent = [first = std::move(_onSent), onSent = std::move(onSent)](
                          std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
                if (first) first(answer);
                onSent(answer);
            };
        if (onFailed)
            _onFailed = [first = std::move(_onFailed), onFailed = std::move(onFailed)] {
                if (first) first();
                onFailed();
            };
        return;
    }
    // Stored before the send, because `SendCollectibleTransaction` can fail at once for want of a
    // connection and calls `_onFailed` before it returns.
    _onSent = std::move(onSent);
    _onFailed = std::move(onFailed);
    _collectibleRecord = BuildCollectibleTransaction();
    SendCollectibleTransaction();
}

// One attempt to send the stored record, used by the first ask and by the retry button. It does
// nothing while an attempt runs or when no record is left, so a retry tapped after a success sends
// nothing.
void GameCollectibleState::SendCollectibleTransaction() {
    if (_collectibleInFlight || !_collectibleRecord) return;
    ShowSpinner();
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // Only a store that reports no connection while offline mode is off stops the send here. In
    // offline mode the request goes out without a connection, and so it does when there is no
    // store to ask.
    if (store && !store->HasInternetConnection() && !store->UseOfflineMode()) {
        ShowCollectibleTransactionFailure(kConnectionFailKey, kConnectionFailText);
        if (_onFailed) _onFailed();
        return;
    }
    // Drops the request of an earlier attempt. This also clears `_collectibleInFlight`, so the
    // flag has to be set after this call.
    DisposeCollectibleTransaction();

    auto parameters = std::make_shared<backend::RequestTransactionCollectible::Parameters>();
    core::IAppDataManager* appData = _appDataManager();
    // Read again for each attempt, so a retry carries the current token along with the unchanged
    // record.
    parameters->authToken = appData ? appData->GetAuthToken() : std::string();
    // Assigned without a move: the state needs its record again if this attempt fails.
    parameters->collectibleTransaction = *_collectibleRecord;
    auto request = std::make_shared<backend::RequestTransactionCollectible>(parameters);
    requestCollectibleTransaction = request;
    // Set before `Send`, so that an outcome reported from inside `Send` clears it. Set afterwards,
    // it would stay true and block every later send.
    _collectibleInFlight = true;
    // The outcome handlers hold the visit; leaving hands the request over to `DetachCollectibleTransaction`.
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
        // A non-empty result names the part that is missing and turns the answer into a failure:
        // the player data is not touched and the record stays for a retry.
        if (std::string missing = MissingInCollectibleAnswer(*answer); !missing.empty()) {
            DoCollectibleTransactionIncomplete(missing);
            if (_onFailed) _onFailed();
            return;
        }
        // The order counts. The success step resets `_flowStartedByAnswer` and processes the
        // answer, then the callback runs, and only then is it decided whether the visit ends,
        // since either of the two may have started the flow.
        DoCollectibleTransactionSuccess(answer);
        if (_onSent) _onSent(answer);
        CollectibleTransactionAnswered();
    });
    // Builds the handler for one kind of failure. `timeout` is captured by value because the
    // handler runs long after this call has returned. Errors and drops share one path, and a
    // timeout gets the connection message.
    auto failed = [this](bool timeout) {
        return ForVisit([this, timeout](backend::IWebService* webService) {
            if (timeout)
                DoCollectibleTransactionErrorTimeout(webService);
            else
                DoCollectibleTransactionError(webService);
            if (_onFailed) _onFailed();
        });
    };
    request->onError += failed(false);
    request->onDrop += failed(false);
    request->onTimeout += failed(true);
    request->Send();
}

// The in-flight flag and the record go first, so a retry can't send the recorded play again. The
// payload is stored before the player data is processed, because a flow started during that step
// passes it to `StartFlow`.
void GameCollectibleState::DoCollectibleTransactionSuccess(std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
    _collectibleInFlight = false;
    _collectibleRecord.reset();
    payloadTransactionCollectible = answer;
    // Must come before the processing below: a flow that starts there sets the flag to true, and a
    // later reset would make the state leave under the running flow.
    _flowStartedByAnswer = false;
    if (IUserGameDataManager* user = _userGameDataManager()) user->ProcessPayloadTransactionCollectible(answer);
    RequestCollectibleTransactionDone();
}

// An empty string means the answer is complete; any other text is taken as the name of the missing
// part and ends up in the log. This body accepts every answer.
std::string GameCollectibleState::MissingInCollectibleAnswer(const backend::PayloadTransactionCollectible&) const {
    return {};
}

void GameCollectibleState::DoCollectibleTransactionIncomplete(const std::string& missing) {
    _collectibleInFlight = false;
    host::DeveloperLog::LogError("GameCollectibleState - the collectible transaction's answer has no " + missing);
    ShowCollectibleTransactionFailure(kSendFailKey, kSendFailText);
}

// Handles errors and drops alike. The record is left in place for the retry, and a missing service
// just gives an empty reason in the log.
void GameCollectibleState::DoCollectibleTransactionError(backend::IWebService* webService) {
    _collectibleInFlight = false;
    host::DeveloperLog::LogError("GameCollectibleState - collectible transaction failed: " +
                                 (webService ? webService->Error() : std::string()));
    ShowCollectibleTransactionFailure(kSendFailKey, kSendFailText);
}

void GameCollectibleState::DoCollectibleTransactionErrorTimeout(backend::IWebService* /*webService*/) {
    _collectibleInFlight = false;
    host::DeveloperLog::LogError("GameCollectibleState - collectible transaction timed out");
    ShowCollectibleTransactionFailure(kConnectionFailKey, kConnectionFailText);
}

void GameCollectibleState::RequestCollectibleTransactionDone() { HideSpinner(); }

// Without a flow nothing else would end the visit, so it ends here. With one,
// `DoCollectibleCollectionFlowCompleted` ends it later.
void GameCollectibleState::CollectibleTransactionAnswered() {
    if (!_flowStartedByAnswer) OutroDone();
}

// Only informs the player; calling `_onFailed` is left to the callers. The retry goes to
// `SendCollectibleTransaction` and not to the request method, which would build a new record and
// replace the callbacks.
void GameCollectibleState::ShowCollectibleTransactionFailure(const std::string& key, const std::string& fallback) {
    HideSpinner();
    // The retry sends the same record with the same id; dismissed, the record the request kept on
    // disk goes at the next start or when the connection returns.
    ShowRetryMessage(key, fallback, engine::Bind(this, [this] { SendCollectibleTransaction(); }));
}

void GameCollectibleState::DoCollectibleCollectionFlow(const std::string& /*collectibleId*/) {
    DoCollectibleCollectionFlow(false);
}

void GameCollectibleState::DoCollectibleCollectionFlow(bool isPreview) {
    // Set before the flow starts, so that `CollectibleTransactionAnswered`, which runs after the
    // answer's processing, leaves the exit to the flow.
    _flowStartedByAnswer = true;
    ShowSpinner();
    if (!collectibleCollectionFlowController) return;
    IGameDataManager* game = _gameDataManager();
    core::IAppDataManager* appData = _appDataManager();
    IUserGameDataManager* user = _userGameDataManager();
    host::IPlatformService* platform = _platformService();
    // Always the selected collectible, whichever id the player data raised.
    std::shared_ptr<DataCollectible> collectible = game ? game->GetCollectible(game->SelectedCollectibleId()) : nullptr;
    collectibleCollectionFlowController->StartFlow(
        collectible, payloadTransactionCollectible, appData ? appData->GetAuthToken() : std::string(),
        platform ? platform->GetBaseUrl() : std::string(), SelectedGameId(), UserName(),
        user ? user->ProfileURL() : std::string(), GetAchievementsOverride(), isPreview);
}

// Takes down the spinner that `DoCollectibleCollectionFlow` put up while the flow was loading.
void GameCollectibleState::DoCollectibleCollectionFlowStarted() { HideSpinner(); }

// The exit does not wait for the panel's hide animation, and a missing panel does not hold it up.
void GameCollectibleState::DoCollectibleCollectionFlowCompleted() {
    IGameSceneUI* ui = _gameSceneUI();
    if (meta::CollectibleCollectionFlowUI* flow = ui ? ui->GetCollectibleCollectionFlowUI() : nullptr)
        flow->HideTween();
    OutroDone();
}

// Two paths lead here, so the flag lets only the first call stop the game.
void GameCollectibleState::OutroDone() {
    if (isExitingOutro) return;
    isExitingOutro = true;
    GamePlayState::StopGame();
}

void GameCollectibleState::DisposeCollectibleTransaction() {
    if (requestCollectibleTransaction) requestCollectibleTransaction->Dispose();
    requestCollectibleTransaction = nullptr;
    _collectibleInFlight = false;
}

void GameCollectibleState::DisposeSpendableTransaction() {
    if (requestSpendableTransaction) requestSpendableTransaction->Dispose();
    requestSpendableTransaction = nullptr;
}

// Cuts a running request loose from the state without cancelling it. The pointer moves into a
// local first, so a later dispose by the state finds nothing to cancel.
void GameCollectibleState::DetachCollectibleTransaction() {
    std::shared_ptr<backend::RequestTransactionCollectible> request = std::move(requestCollectibleTransaction);
    requestCollectibleTransaction = nullptr;
    _collectibleInFlight = false;
    if (!request) return;
    // The player left, but the backend records the collect all the same: its answer still goes into
    // the player's data (no flow: the visit's handlers are gone). The running send keeps the request.
    request->onSuccess = [](std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
        if (IUserGameDataManager* user = CurrentUserGameData()) user->ProcessPayloadTransactionCollectible(answer);
    };
    auto log = [](backend::IWebService* webService) {
        host::DeveloperLog::LogError("GameCollectibleState - collectible transaction of a left visit failed: " +
                                     (webService ? webService->Error() : std::string()));
    };
    request->onError = log;
    request->onDrop = log;
    request->onTimeout = log;
}

void GameCollectibleState::DisposePendingRequests() {
    GamePlayState::DisposePendingRequests();
    // Leaving during a send detaches the request, so its answer still counts. Leaving after a
    // failure, with the flag already false, disposes of it.
    if (_collectibleInFlight)
        DetachCollectibleTransaction();
    else
        DisposeCollectibleTransaction();
    if (_impulseInFlight)
        DetachImpulseTransaction();
    else
        DisposeSpendableTransaction();
}

}  // namespace session
