// The legacy data manager's transactions and the virtual-goods reset.
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/DatabaseManagerSlots.h"
#include "backend/legacy/ILegacyMessages.h"
#include "backend/legacy/UserData.h"
#include "backend/requests/RequestVirtualGoodsReset.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/RequestImpl.h"
#include "engine/core/Log.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/InitializedMarketPlaceTransactionPayload.h"

namespace backend {

namespace {
// Both values are passed to ILegacyMessages::Show and must keep to the numbering of its message
// types: 2 asks for a restart of the game, 4 reports data that could not be sent.
constexpr int kRestartGame = 2;
constexpr int kSendDbFail = 4;
}  // namespace

// --- Spendable transaction ---

void DatabaseManager::SendSpendableTransaction(const SpendableTransaction& spendableTransaction,
                                               const std::optional<TransactionAnalytics>& transactionAnalytics) {
    // Without a token nothing is sent and the done event is not raised, so a caller must not count
    // on an answer to each call.
    if (_authToken.empty()) return;
    Log("DatabaseManager::SendSpendableTransaction()");
    // One slot serves this operation, so the earlier request is cleared before the member is given
    // the new one.
    ClearTransactionSpendable();
    // Kept in a member because the answer arrives in a handler that has no access to this call's
    // arguments; each call overwrites it, also with an empty optional.
    _transactionAnalytics = transactionAnalytics;
    auto parameters = std::make_shared<RequestTransactionSpendable::Parameters>();
    parameters->authToken = _authToken;
    parameters->spendableTransaction = spendableTransaction;
    _requestTransactionSpendable = std::make_shared<RequestTransactionSpendable>(parameters);
    // The handlers are attached before Send, so an answer that comes during Send is not missed.
    slots::Attach(*_requestTransactionSpendable, engine::Bind(this, &DatabaseManager::DoSpendableTransactionSuccess),
                  engine::Bind(this, &DatabaseManager::DoSpendableTransactionFailed));
    // A handler that runs inside Send clears the slot; this local copy keeps the request alive
    // until Send has returned.
    auto request = _requestTransactionSpendable;
    request->Send();
}

void DatabaseManager::DoSpendableTransactionSuccess(std::shared_ptr<PayloadTransactionSpendable> payload) {
    Log("DatabaseManager::DoSpendableTransactionSuccess()");
    // Reported before the event is raised, because a listener that sends the next transaction
    // replaces _transactionAnalytics. A null payload has no id to report and skips the analytics,
    // but the event below is still raised with true, so listeners have to check the payload.
    if (payload) SendSpendableTransactionAnalytics(true, payload->id, payload->responseCode.value_or(""));
    // The slot is emptied before the listeners run, so a request they start is not cleared by this
    // answer. The returned pointer keeps alive the request whose callback is still executing.
    auto keep = ClearTransactionSpendable();
    auto& event = OnSendSpendableTransactionDone();
    if (event) event(payload, true);
}

// Reached from error, time-out and drop alike. The web service may be null, in which case the
// response code is reported as an empty string; the transaction id is the empty Guid because no
// payload came back.
void DatabaseManager::DoSpendableTransactionFailed(IWebService* webService) {
    engine::Debug::LogError("Error requesting spendable transaction");
    SendSpendableTransactionAnalytics(false, engine::crypto::Guid::Empty(),
                                      webService ? webService->ResponseCode() : std::string());
    auto keep = ClearTransactionSpendable();
    auto& event = OnSendSpendableTransactionDone();
    if (event) event(nullptr, false);
    // Shown last, after the listeners have handled the failure.
    ILegacyMessages::Show(kSendDbFail);
}

void DatabaseManager::SendSpendableTransactionAnalytics(bool wasSuccessful, const engine::crypto::Guid& transactionId,
                                                        const std::string& statusCode) {
    // The analytics are optional for each transaction; when the sender gave none, neither success
    // nor failure is reported.
    if (!_transactionAnalytics) return;
    const TransactionAnalytics& market = *_transactionAnalytics;
    host::InitializedMarketPlaceTransactionPayload event;
    event.gameId = UserData::GameId();
    event.gameSessionId = host::AnalyticsContext::LegacyGameSessionId();
    event.wasSuccessful = wasSuccessful;
    event.apiResponseCode = statusCode;
    event.transactionId = transactionId.ToString();
    event.itemId = market.MarketItemId;
    event.itemType = market.MarketItemType;
    event.singleSpendableIds = market.MarketSingleSpendableIds;
    event.singleSpendableCounts = market.MarketSingleSpendableCounts;
    host::AnalyticsSender::SendEngineAnalytics(event);
}

// --- Collectible transactions: several may run; the first answer ends the wait for all ---

void DatabaseManager::SendCollectibleTransaction(const CollectibleTransaction& collectibleTransaction) {
    if (_authToken.empty()) return;
    Log("DatabaseManager::SendCollectibleTransaction()");
    auto parameters = std::make_shared<RequestTransactionCollectible::Parameters>();
    parameters->authToken = _authToken;
    parameters->collectibleTransaction = collectibleTransaction;
    auto request = std::make_shared<RequestTransactionCollectible>(parameters);
    // The list is created by the first transaction. The request joins it before Send, so that an
    // answer arriving during Send finds it there to be cleared.
    if (!_requestsTransactionCollectible) _requestsTransactionCollectible.emplace();
    _requestsTransactionCollectible->push_back(request);
    slots::Attach(*request, engine::Bind(this, &DatabaseManager::DoCollectibleTransactionSuccess),
                  engine::Bind(this, &DatabaseManager::DoCollectibleTransactionFailed));
    request->Send();
}

void DatabaseManager::DoCollectibleTransactionSuccess(std::shared_ptr<PayloadTransactionCollectible> payload) {
    Log("DatabaseManager::DoCollectibleTransactionSuccess()");
    // Clears the whole list, not just the request that answered: with three under way, the first
    // answer raises the event once for all three. The returned value holds them until this handler
    // ends, as one of them is still running its callback.
    auto keep = ClearTransactionsCollectible();
    auto& event = OnSendCollectibleTransactionDone();
    if (event) event(payload, true);
}

void DatabaseManager::DoCollectibleTransactionFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error requesting collectible transaction");
    // A single failure likewise ends the wait for the others, and listeners get one null payload
    // with false.
    auto keep = ClearTransactionsCollectible();
    auto& event = OnSendCollectibleTransactionDone();
    if (event) event(nullptr, false);
    ILegacyMessages::Show(kSendDbFail);
}

// --- Threshold-level update ---

void DatabaseManager::SendThresholdLevelUpdate(const ThresholdLevelUpdate& thresholdLevelUpdate) {
    if (_authToken.empty()) return;
    Log("DatabaseManager::SendThresholdLevelUpdate()");
    // Unlike the collectible transactions, a new update takes the place of the one still waiting.
    ClearThresholdLevelUpdate();
    auto parameters = std::make_shared<RequestThresholdLevelUpdate::Parameters>();
    parameters->authToken = _authToken;
    parameters->thresholdLevelUpdate = thresholdLevelUpdate;
    _requestThresholdLevelUpdate = std::make_shared<RequestThresholdLevelUpdate>(parameters);
    slots::Attach(*_requestThresholdLevelUpdate, engine::Bind(this, &DatabaseManager::DoThresholdUpdateSuccess),
                  engine::Bind(this, &DatabaseManager::DoThresholdUpdateFailed));
    // Holds the request through Send, whose handlers may empty the slot.
    auto request = _requestThresholdLevelUpdate;
    request->Send();
}

void DatabaseManager::DoThresholdUpdateSuccess(std::shared_ptr<PayloadThresholdLevelUpdate> payload) {
    Log("DatabaseManager::DoThresholdUpdateSuccess()");
    auto keep = ClearThresholdLevelUpdate();
    auto& event = OnSendThresholdUpdateDone();
    // This event carries no success flag; listeners tell failure from success by the null payload
    // that the failure handler passes.
    if (event) event(payload);
}

void DatabaseManager::DoThresholdUpdateFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error requesting threshold update");
    auto keep = ClearThresholdLevelUpdate();
    // Here the message comes before the event, the reverse of the two transaction failures above,
    // so a listener runs with the message already requested.
    ILegacyMessages::Show(kSendDbFail);
    auto& event = OnSendThresholdUpdateDone();
    if (event) event(nullptr);
}

// --- Virtual-goods reset ---

void DatabaseManager::ResetVirtualGoods() {
    // A guest has no goods on the backend to reset.
    if (_authToken.empty()) return;
    ClearVirtualGoodsReset();
    auto parameters = std::make_shared<RequestVirtualGoodsReset::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = UserData::GameId();
    _requestVirtualGoodsReset = std::make_shared<RequestVirtualGoodsReset>(parameters);
    slots::Attach(*_requestVirtualGoodsReset, engine::Bind(this, &DatabaseManager::DoResetVirtualGoodsSuccess),
                  engine::Bind(this, &DatabaseManager::DoResetVirtualGoodsFailed));
    auto request = _requestVirtualGoodsReset;
    request->Send();
}

// The success callback brings no payload, so the player state is requested again to pick up the
// result of the reset. The slot is cleared first, and no done event is raised.
void DatabaseManager::DoResetVirtualGoodsSuccess() {
    auto keep = ClearVirtualGoodsReset();
    GetPlayerState();
}

void DatabaseManager::DoResetVirtualGoodsFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error resetting virtual goods");
    auto keep = ClearVirtualGoodsReset();
    // The only message here that is not forced: the other failures use the default forceShow of
    // true.
    ILegacyMessages::Show(kRestartGame, false);
}

}  // namespace backend
