/*
 * Runs a new player's first game on a fixed theme and, when the player holds no spendables, first
 * asks the backend for free ones. DoStartGame decides: it either starts the base run or has a
 * transaction record built, which SendFreeTokens posts. Success books the answer and starts the
 * run; failure shows a retry message that sends the stored record again. The run can therefore
 * start from two places, DoStartGame and the success handler.
 */
#include "runner/states/DashvaleFirstTimeState.h"

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/IWebService.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "host/log/DeveloperLog.h"
#include "session/data/DataSpendable.h"

namespace runner {

namespace {
constexpr const char* kConnectionFailKey = "CORE_CONNECTION_FAIL_RESTART_APP";
constexpr const char* kConnectionFailText = "Connection failure. Please check connection and restart the app.";
}  // namespace

void DashvaleFirstTimeState::SetupState() {
    DashvaleCollectibleLocationState::SetupState();
    // Set after the base set-up, so the fixed theme replaces any selection made there.
    if (session::IGameDataManager* game = _gameDataManager()) game->SetSelectedCollectibleId(_selectedCollectibleId);
}

void DashvaleFirstTimeState::DoStartGame() {
    session::IUserGameDataManager* user = _userGameDataManager();
    bool holdsAny = false;
    // One positive count is enough: counts of 0 and 2 start the run, while 0 and 0, an empty list
    // or no user data lead to the free-token request.
    if (user)
        for (const auto& [id, count] : user->Spendables())
            if (count > 0) holdsAny = true;
    if (holdsAny)
        DashvaleCollectibleLocationState::DoStartGame();
    else
        RequestFreeTokensSpendableTransaction();
}

void DashvaleFirstTimeState::RequestFreeTokensSpendableTransaction() {
    backend::SpendableTransaction record;
    record.collection_type = backend::SpendableTransactionCollectionType::free_tokens;
    backend::IdCounts received;
    // Each spendable is entered with its own GiftBoxAmount; a repeated Id overwrites the earlier
    // entry instead of adding to it. Without game data the record goes out with no spendables.
    if (session::IGameDataManager* game = _gameDataManager())
        for (const std::shared_ptr<session::DataSpendable>& spendable : game->Spendables())
            if (spendable) received[spendable->Id] = spendable->GiftBoxAmount;
    record.spendables_received = std::move(received);
    core::IAppDataManager* app = _appDataManager();
    record.game_id = app ? app->GetGameIdSelected() : std::string();
    // Stored before sending, because SendFreeTokens reads the record from this member on the first
    // try and on each retry.
    _freeTokensRecord = std::move(record);
    SendFreeTokens();
}

void DashvaleFirstTimeState::SendFreeTokens() {
    if (!_freeTokensRecord) return;
    ShowSpinner();
    DisposeSpendableTransaction();
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // A known lack of connection takes the same error path as a failed request, with null for the
    // web service. With offline mode on, or without a store, the request is sent anyway.
    if (store && !store->HasInternetConnection() && !store->UseOfflineMode()) {
        DoFreeSpendablesTransactionError(nullptr);
        return;
    }
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    core::IAppDataManager* app = _appDataManager();
    parameters->authToken = app ? app->GetAuthToken() : std::string();
    parameters->spendableTransaction = *_freeTokensRecord;
    auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    requestSpendableTransaction = request;
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        DoFreeSpendablesTransactionSuccess(std::move(answer));
    });
    // Error, timeout and drop share one handler, so each of them hides the spinner and offers a
    // retry.
    auto failed = ForVisit([this](backend::IWebService* webService) { DoFreeSpendablesTransactionError(webService); });
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    request->Send();
}

// Empties the four callbacks so that a finished request can't call back into this state. Both
// outcome handlers call it before they release the request.
void DashvaleFirstTimeState::UnregisterRequestSpendableTransaction() {
    if (!requestSpendableTransaction) return;
    requestSpendableTransaction->onSuccess = nullptr;
    requestSpendableTransaction->onError = nullptr;
    requestSpendableTransaction->onTimeout = nullptr;
    requestSpendableTransaction->onDrop = nullptr;
}

void DashvaleFirstTimeState::DoFreeSpendablesTransactionSuccess(
    std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
    UnregisterRequestSpendableTransaction();
    requestSpendableTransaction = nullptr;
    // With the record gone, a later SendFreeTokens returns at once.
    _freeTokensRecord.reset();
    HideSpinner();
    if (session::IUserGameDataManager* user = _userGameDataManager()) {
        user->ProcessPayloadTransactionSpendable(answer);
        user->SetIsGiftboxRewarded(true);
    }
    // The base version is called directly, past the check for held spendables, so no second
    // request is made even if the answer brought none.
    DashvaleCollectibleLocationState::DoStartGame();
}

// Leaves _freeTokensRecord in place, because the retry callback needs it. A null webService stands
// for the offline case and is logged as "no connection".
void DashvaleFirstTimeState::DoFreeSpendablesTransactionError(backend::IWebService* webService) {
    UnregisterRequestSpendableTransaction();
    requestSpendableTransaction = nullptr;
    host::DeveloperLog::LogError("DashvaleFirstTimeState - free-tokens transaction failed: " +
                                 (webService ? webService->Error() : std::string("no connection")));
    HideSpinner();
    // The run waits; the player may send the same record again.
    ShowRetryMessage(kConnectionFailKey, kConnectionFailText, engine::Bind(this, [this] { SendFreeTokens(); }));
}

void DashvaleFirstTimeState::RequestCollectibleTransactionDone() {
    // The player is marked as returning before the base handles the finished transaction, so the
    // flag is already set for whatever that leads to.
    if (session::IUserGameDataManager* user = _userGameDataManager()) user->SetIsReturningUser(true);
    DashvaleCollectibleLocationState::RequestCollectibleTransactionDone();
}

}  // namespace runner
