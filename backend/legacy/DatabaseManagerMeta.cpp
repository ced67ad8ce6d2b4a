// The legacy data manager's leaderboards, accomplishments, achievements, challenges and impulse
// purchases.
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/DatabaseManagerSlots.h"
#include "backend/legacy/ILegacyMessages.h"
#include "backend/legacy/ILegacySpinner.h"
#include "backend/legacy/UserData.h"
#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/requests/RequestAccomplishments.h"
#include "backend/requests/RequestAchievements.h"
#include "backend/requests/RequestBodies.h"
#include "backend/requests/RequestChallenge.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/requests/RequestImpulsePurchaseSpendables.h"
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"
#include "backend/requests/RequestLeaderboardDetail.h"
#include "backend/requests/RequestLeaderboardOverview.h"
#include "backend/web/RequestImpl.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "host/localization/ScriptLocalization.h"

namespace backend {

namespace {
// The spinner context both impulse offers share.
constexpr const char* kImpulseSpinnerContext = "GetImpulsePurchaseData";

// Lets the handlers below raise an event without first asking whether anyone listens; an unset
// event is skipped.
template <class Handler, class... Args>
void Raise(Handler& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
}
}  // namespace

// --- Leaderboards ---

void DatabaseManager::GetLeaderboardOverview() {
    // Without a token nothing is sent and no event follows, so a caller must not wait for one. The
    // other requests in this section of the manager begin with the same test.
    if (_authToken.empty()) return;
    // Gives up a request still pending in this slot, so that of two quick calls the second is the
    // one that reports.
    ClearLeaderboardOverview();
    auto parameters = std::make_shared<RequestLeaderboardOverview::Parameters>();
    parameters->IsPublic = false;
    parameters->GameId = UserData::GameId();
    parameters->AuthToken = _authToken;
    _requestLeaderboardOverview = std::make_shared<RequestLeaderboardOverview>(parameters);
    // The handlers must be attached before Send, because a cached answer can arrive while Send is
    // still running.
    slots::Attach(*_requestLeaderboardOverview, engine::Bind(this, &DatabaseManager::DoGetLeaderboardOverviewSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetLeaderboardOverviewFailed));
    // A second reference for the length of Send: a cached answer clears the slot from within it,
    // and without this copy the request could be destroyed while its own method runs.
    auto request = _requestLeaderboardOverview;
    request->Send();
}

// A cached answer lands here too; clearing the slot then ends the request, so it reports once.
void DatabaseManager::DoGetLeaderboardOverviewSuccess(std::shared_ptr<PayloadLeaderboard> payload) {
    // The handler is called on behalf of the request, so the pointer taken from the slot keeps it
    // alive until the handler returns. Clearing comes before raising the event: a listener that
    // asks again at once then fills an empty slot, and its new request is not cleared afterwards.
    auto keep = ClearLeaderboardOverview();
    Raise(OnGetLeaderboardOverviewDone, payload);
}

// Failure raises the same event as success but with a null payload, so listeners have to test the
// payload before reading it.
void DatabaseManager::DoGetLeaderboardOverviewFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error getting leaderboard overview");
    auto keep = ClearLeaderboardOverview();
    Raise(OnGetLeaderboardOverviewDone, nullptr);
}

// All boards share one slot. Asking for board A and then for board B before A has answered gives
// up A, and the event itself does not carry the requested name.
void DatabaseManager::GetLeaderboardDetails(const std::string& board, int totalEntries) {
    if (_authToken.empty()) return;
    ClearLeaderboardDetail();
    auto parameters = std::make_shared<RequestLeaderboardDetail::Parameters>();
    parameters->IsPublic = false;
    parameters->GameId = UserData::GameId();
    parameters->AuthToken = _authToken;
    parameters->TotalEntries = totalEntries;
    parameters->Board = board;
    _requestLeaderboardDetail = std::make_shared<RequestLeaderboardDetail>(parameters);
    slots::Attach(*_requestLeaderboardDetail, engine::Bind(this, &DatabaseManager::DoGetLeaderboardDetailSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetLeaderboardDetailFailed));
    auto request = _requestLeaderboardDetail;
    request->Send();
}

void DatabaseManager::DoGetLeaderboardDetailSuccess(std::shared_ptr<PayloadLeaderboard> payload) {
    Log("DatabaseManager::DoGetLeaderboardDetailSuccess()");
    auto keep = ClearLeaderboardDetail();
    Raise(OnGetLeaderboardDetailDone, payload);
}

void DatabaseManager::DoGetLeaderboardDetailFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error getting leaderboard detail");
    // As with the overview, the slot is emptied first and the same event then reports the failure
    // with null.
    auto keep = ClearLeaderboardDetail();
    Raise(OnGetLeaderboardDetailDone, nullptr);
}

// --- Accomplishment ---

void DatabaseManager::SendAccomplishment(const PayloadAccomplishment& payload) {
    if (_authToken.empty()) return;
    Log("DatabaseManager::SendAccomplishment()");
    ClearAccomplishments();
    auto parameters = std::make_shared<RequestAccomplishments::Parameters>();
    parameters->authToken = _authToken;
    // The payload is turned into JSON bytes here, before the method returns, so the caller may
    // change or drop its object straight afterwards.
    parameters->rawData = Utf8Bytes(engine::json::Write(payload));
    _requestAccomplishments = std::make_shared<RequestAccomplishments>(parameters);
    slots::Attach(*_requestAccomplishments, engine::Bind(this, &DatabaseManager::DoSendAccomplishmentSuccess),
                  engine::Bind(this, &DatabaseManager::DoSendAccomplishmentFailed));
    auto request = _requestAccomplishments;
    request->Send();
}

void DatabaseManager::DoSendAccomplishmentSuccess() {
    Log("DatabaseManager::DoSendAccomplishmentSuccess()");
    auto keep = ClearAccomplishments();
    Raise(OnSendAccomplishmentDone);
}

// Success and failure raise the same event without arguments. Listeners learn that the sending has
// ended, not how; the difference shows in the log alone.
void DatabaseManager::DoSendAccomplishmentFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error sending accomplishments");
    auto keep = ClearAccomplishments();
    Raise(OnSendAccomplishmentDone);
}

// --- Achievements ---

void DatabaseManager::CheckForAchievements() {
    if (_authToken.empty()) return;
    // A repeated check replaces the pending one, so frequent calls do not pile up answers.
    ClearAchievements();
    auto parameters = std::make_shared<RequestAchievements::Parameters>();
    parameters->gameId = UserData::GameId();
    parameters->authToken = _authToken;
    _requestAchievements = std::make_shared<RequestAchievements>(parameters);
    slots::Attach(*_requestAchievements, engine::Bind(this, &DatabaseManager::DoCheckForAchievementsSuccess),
                  engine::Bind(this, &DatabaseManager::DoCheckForAchievementsFailed));
    auto request = _requestAchievements;
    request->Send();
}

void DatabaseManager::DoCheckForAchievementsSuccess(std::shared_ptr<PayloadAchievements> payload) {
    auto keep = ClearAchievements();
    // The payload is handed on as it came, without a null test.
    Raise(OnCheckForAchievementsSuccess(), payload);
}

// Here failure has an event of its own, unlike the leaderboards, so a listener for success alone
// hears nothing when the request fails.
void DatabaseManager::DoCheckForAchievementsFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error getting achievements");
    auto keep = ClearAchievements();
    Raise(OnCheckForAchievementsFailed());
}

// --- Challenge ---

void DatabaseManager::GetChallenge(const std::string& challengeId) {
    if (_authToken.empty()) return;
    // One slot serves all challenges: a request for a second challenge gives up the first,
    // whatever their ids.
    ClearChallenge();
    auto parameters = std::make_shared<RequestChallenge::Parameters>();
    parameters->challengeId = challengeId;
    parameters->authToken = _authToken;
    _requestChallenge = std::make_shared<RequestChallenge>(parameters);
    slots::Attach(*_requestChallenge, engine::Bind(this, &DatabaseManager::DoGetChallengeSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetChallengeFailed));
    auto request = _requestChallenge;
    request->Send();
}

void DatabaseManager::DoGetChallengeSuccess(std::shared_ptr<PayloadChallenge> payload) {
    auto keep = ClearChallenge();
    Raise(OnGetChallengeSuccess, payload);
}

// The failure event carries no challenge id; a listener has to remember which one it asked for.
void DatabaseManager::DoGetChallengeFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Failed to get challenge");
    auto keep = ClearChallenge();
    Raise(OnGetChallengeFailed);
}

// --- Impulse purchases ---

void DatabaseManager::GetImpulsePurchaseCollectibleData(const std::string& collectibleId, bool inGame) {
    if (_authToken.empty()) return;
    // Clears the collectible offer alone. The spendables offer has its own slot and may be pending
    // at the same time.
    ClearImpulsePurchaseData();
    auto parameters = std::make_shared<RequestImpulsePurchaseData::Parameters>();
    parameters->gameId = UserData::GameId();
    parameters->authToken = _authToken;
    parameters->collectibleId = collectibleId;
    parameters->inGame = inGame;
    _requestImpulsePurchaseData = std::make_shared<RequestImpulsePurchaseData>(parameters);
    slots::Attach(*_requestImpulsePurchaseData,
                  engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseCollectibleDataSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseCollectibleDataFailed));
    auto request = _requestImpulsePurchaseData;
    request->Send();
}

void DatabaseManager::DoGetImpulsePurchaseCollectibleDataSuccess(std::shared_ptr<PayloadImpulsePurchaseData> payload) {
    auto keep = ClearImpulsePurchaseData();
    // Listeners run before the coin count below is stored, so during the event UserData still
    // holds the old balance and the new one has to be read from the payload. A count of 0 is a
    // real balance and is stored; -1 leaves the old one.
    Raise(OnGetImpulsePurchaseCollectibleDataSuccess(), payload);
    // A negative count means the backend sent none.
    if (payload && payload->coins >= 0) UserData::GetData().CoinCount = payload->coins;
    // Hidden last, once the listeners have run. Both offers use this context, so the answer to
    // either of them hides it.
    ILegacySpinner::HideContext(kImpulseSpinnerContext);
}

// The player sees the localized message before the listeners are told, and the spinner goes last,
// as on success.
void DatabaseManager::DoGetImpulsePurchaseCollectibleDataFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error retrieving impulse purchase data");
    auto keep = ClearImpulsePurchaseData();
    ILegacyMessages::ShowText(host::ScriptLocalization::CORE_ERROR_IMPULSE_PURCHASE_DATA());
    Raise(OnGetImpulsePurchaseCollectibleDataFailed());
    ILegacySpinner::HideContext(kImpulseSpinnerContext);
}

void DatabaseManager::GetImpulsePurchaseSpendablesData(const std::map<std::string, int>& spendables,
                                                        bool /*inGame*/) {
    if (_authToken.empty()) return;
    ClearImpulsePurchaseSpendablesData();
    auto parameters = std::make_shared<RequestImpulsePurchaseSpendablesData::Parameters>();
    parameters->gameId = UserData::GameId();
    parameters->authToken = _authToken;
    // Item ids with their amounts describe the whole offer, where the collectible offer sends one
    // id.
    parameters->spendables = spendables;
    _requestImpulsePurchaseSpendablesData = std::make_shared<RequestImpulsePurchaseSpendablesData>(parameters);
    slots::Attach(*_requestImpulsePurchaseSpendablesData,
                  engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseSpendablesDataSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseSpendablesDataFailed));
    auto request = _requestImpulsePurchaseSpendablesData;
    request->Send();
}

// Does not touch the coin count, unlike the answer for a collectible.
void DatabaseManager::DoGetImpulsePurchaseSpendablesDataSuccess(std::shared_ptr<PayloadImpulsePurchaseItem> payload) {
    auto keep = ClearImpulsePurchaseSpendablesData();
    Raise(OnGetImpulsePurchaseSpendablesDataSuccess(), payload);
    ILegacySpinner::HideContext(kImpulseSpinnerContext);
}

// The failure is logged and raised but, unlike that of the collectible offer, shows the player no
// message; a screen that wants one must show it from the event.
void DatabaseManager::DoGetImpulsePurchaseSpendablesDataFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error retrieving impulse purchase data");
    auto keep = ClearImpulsePurchaseSpendablesData();
    Raise(OnGetImpulsePurchaseSpendablesDataFailed());
    ILegacySpinner::HideContext(kImpulseSpinnerContext);
}

void DatabaseManager::GetImpulsePurchaseRewardSpendables(bool isDeferred) {
    if (_authToken.empty()) return;
    // Kept in a member because the handlers need it when the answer arrives. It is set after the
    // token test, so a refused call does not change the flag of a pending request. A call with
    // true followed by one with false gives up the first request, so the remaining answer is
    // reported with false, as it should be.
    _isImpulsePurchaseRewardSpendablesDeferred = isDeferred;
    ClearImpulsePurchaseSpendables();
    auto parameters = std::make_shared<RequestImpulsePurchaseSpendables::Parameters>();
    parameters->gameId = UserData::GameId();
    parameters->authToken = _authToken;
    _requestImpulsePurchaseSpendables = std::make_shared<RequestImpulsePurchaseSpendables>(parameters);
    slots::Attach(*_requestImpulsePurchaseSpendables,
                  engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseRewardSpendablesSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseRewardSpendablesFailed));
    auto request = _requestImpulsePurchaseSpendables;
    request->Send();
}

void DatabaseManager::DoGetImpulsePurchaseRewardSpendablesSuccess(
    std::shared_ptr<PayloadImpulsePurchaseSpendables> payload) {
    auto keep = ClearImpulsePurchaseSpendables();
    // Again the event comes before the balance is stored. The threshold differs from the
    // collectible offer: a first purchase with 250 coins sets the balance to 250, while 0 leaves
    // it unchanged.
    Raise(OnGetImpulsePurchaseRewardSpendablesSuccess(), payload, _isImpulsePurchaseRewardSpendablesDeferred);
    // Only the first purchase carries the coin balance.
    if (payload && !payload->purchases.empty() && payload->purchases.front().coins >= 1)
        UserData::GetData().CoinCount = payload->purchases.front().coins;
}

void DatabaseManager::DoGetImpulsePurchaseRewardSpendablesFailed(IWebService* /*webService*/) {
    auto keep = ClearImpulsePurchaseSpendables();
    // One text serves both the log and the player's message; for a deferred request it ends in
    // "IsDeferred:True". Clearing the slot above leaves the flag alone, so it still belongs to the
    // failed request.
    std::string text = engine::compat::Format("Error retrieving impulse purchase reward spendables - IsDeferred:{0}",
                                              _isImpulsePurchaseRewardSpendablesDeferred ? "True" : "False");
    engine::Debug::LogError(text);
    ILegacyMessages::ShowText(text);
    // Success passes the deferred flag to its listeners, failure does not.
    Raise(OnGetImpulsePurchaseRewardSpendablesFailed());
}

}  // namespace backend
