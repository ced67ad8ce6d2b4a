// The legacy data manager's sign-in, app data, player state and the clearing of its slots.
#include "backend/content/GameTypeUtilities.h"
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/DatabaseManagerSlots.h"
#include "backend/legacy/GameItemCollection.h"
#include "backend/legacy/ILegacyMessages.h"
#include "backend/legacy/UserData.h"
#include "backend/requests/RequestAccomplishments.h"
#include "backend/requests/RequestAchievements.h"
#include "backend/requests/RequestAppData.h"
#include "backend/requests/RequestChallenge.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/requests/RequestImpulsePurchaseSpendables.h"
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"
#include "backend/requests/RequestLeaderboardDetail.h"
#include "backend/requests/RequestLeaderboardOverview.h"
#include "backend/requests/RequestLogin.h"
#include "backend/requests/RequestUserGameData.h"
#include "backend/requests/RequestVirtualGoodsReset.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/BackendServices.h"
#include "backend/web/RequestImpl.h"
#include "engine/core/Log.h"
#include "host/platform/IPlatformService.h"

namespace backend {

namespace {
// Legacy message types the operations show.
constexpr int kRestartGame = 2;
constexpr int kRestartApp = 3;
}  // namespace

// --- Editor login and the guest path ---

void DatabaseManager::Login() {
    // An empty user name means guest, whatever the password holds; no login request is made then.
    if (_config->Username().empty()) {
        StartRoutine(LoginGuest());
        return;
    }
    Log("DatabaseManager::Login()");
    // A login still pending is given up, so its late answer cannot set a token over that of the
    // new one.
    ClearLogin();
    auto parameters = std::make_shared<RequestLogin::Parameters>();
    parameters->username = _config->Username();
    parameters->password = _config->Password();
    _requestLogin = std::make_shared<RequestLogin>(parameters);
    slots::Attach(*_requestLogin, engine::Bind(this, &DatabaseManager::DoLoginSuccess),
                  engine::Bind(this, &DatabaseManager::DoLoginFailed));
    // Held locally for the same reason as in the other requests: an answer during Send empties the
    // slot.
    auto request = _requestLogin;
    request->Send();
}

// Suspends for half a second and then sets an empty token, so a guest's sign-in also completes
// after Login has returned. With the empty token, methods that test _authToken, such as
// GetPlayerState, return without sending.
engine::Routine DatabaseManager::LoginGuest() {
    co_await engine::WaitForSeconds{0.5f};
    SetAuthToken("");
}

void DatabaseManager::DoLoginSuccess(std::shared_ptr<PayloadLogin> payload) {
    Log("DatabaseManager::DoLoginSuccess()");
    auto keep = ClearLogin();
    // An answer without a payload counts as an empty token, the same state a guest has.
    SetAuthToken(payload ? payload->token : std::string());
}

// Leaves the current token as it is and raises no event; the slot is emptied so that Login can be
// called again.
void DatabaseManager::DoLoginFailed(IWebService* /*webService*/) {
    engine::Debug::LogError("Error logging in");
    auto keep = ClearLogin();
}

// --- App data ---

void DatabaseManager::GetGameData(const std::string& version) {
    Log("DatabaseManager::GetGameData()");
    // Remembered and logged, but not among the parameters of the request. There is also no token
    // test in this method, so app data can be fetched before sign-in.
    _gameWheelVersion = version;
    Log("DatabaseManager::GameWheel => " + version);
    ClearAppData();
    auto parameters = std::make_shared<RequestAppData::Parameters>();
    host::IPlatformService* platform = BackendServices::GetPlatformService();
    // Everything other than exactly "android" asks for the "ios" data, a missing platform service
    // included.
    parameters->platform = platform && platform->GetPlatform() == "android" ? "android" : "ios";
    _requestAppData = std::make_shared<RequestAppData>(parameters);
    slots::Attach(*_requestAppData, engine::Bind(this, &DatabaseManager::DoGetGameDataSuccessFromRequest),
                  engine::Bind(this, &DatabaseManager::DoGetGameDataFailed));
    auto request = _requestAppData;
    request->Send();
}

// Bridges the request's shared payload to the method below, which takes a reference so that
// AppDataPatch can pass data it loaded elsewhere. The shared pointer held here keeps the payload
// alive throughout.
void DatabaseManager::DoGetGameDataSuccessFromRequest(std::shared_ptr<PayloadAppData> payload) {
    if (payload) DoGetGameDataSuccess(*payload);
}

void DatabaseManager::DoGetGameDataSuccess(const PayloadAppData& payload) {
    // The line is kept exactly as the older screens' log readers know it.
    Log("DatabaseMa0nager::DoGetGameDataSuccess()");
    // When the data comes through AppDataPatch there may still be a fetch pending; clearing it
    // stops an older answer from replacing the tables set here.
    auto keep = ClearAppData();
    // The item tables and then the game types have to be in place before the event, because
    // listeners may query them at once. From here on, pointers taken from the previous collection
    // must no longer be used.
    SetGameItemCollection(std::make_shared<GameItemCollection>(payload));
    GameTypeUtilities::AddGameTypeValues(payload);
    auto& event = OnGetGameDataDone();
    if (event) event(payload);
}

// Tables from an earlier load stay in place; the player is shown the restart message and no event
// is raised.
void DatabaseManager::DoGetGameDataFailed(IWebService* /*webService*/) {
    engine::Debug::LogWarning("Error getting game data");
    auto keep = ClearAppData();
    ILegacyMessages::Show(kRestartApp);
}

// --- Player state ---

void DatabaseManager::GetPlayerState() {
    // A second call while one is in flight is ignored, where most other requests replace the
    // pending one. The flag is therefore reset on every way a request can end: success, failure
    // and clearing.
    if (_isGettingPlayerState || _authToken.empty()) return;
    Log("DatabaseManager::GetPlayerState()");
    // Clearing the slot also clears the flag, so it is set for this send afterwards.
    ClearUserGameData();
    _isGettingPlayerState = true;
    auto parameters = std::make_shared<RequestUserGameData::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = UserData::GameId();
    _requestUserGameData = std::make_shared<RequestUserGameData>(parameters);
    slots::Attach(*_requestUserGameData, engine::Bind(this, &DatabaseManager::DoGetPlayerStateSuccess),
                  engine::Bind(this, &DatabaseManager::DoGetPlayerStateFailed));
    auto request = _requestUserGameData;
    request->Send();
}

void DatabaseManager::DoGetPlayerStateSuccess(std::shared_ptr<PayloadUserGameData> payload) {
    // Emptied, with the flag reset, before the event, so a listener may call GetPlayerState again
    // from within it and is not turned away.
    auto keep = ClearUserGameData();
    // Takes down the message that an earlier failed attempt may have left on the screen.
    ILegacyMessages::Hide(kRestartGame);
    _isGettingPlayerState = false;
    Log("DatabaseManager::DoGetPlayerStateSuccess()");
    auto& event = OnGetPlayerStateDone();
    // Listeners receive a reference, so they are called just when there is a payload.
    if (payload && event) event(*payload);
}

// No event is raised, so the message is the one visible sign of failure. With the flag reset, the
// next call to GetPlayerState goes through.
void DatabaseManager::DoGetPlayerStateFailed(IWebService* /*webService*/) {
    auto keep = ClearUserGameData();
    _isGettingPlayerState = false;
    engine::Debug::LogError("Error getting player state");
    ILegacyMessages::Show(kRestartGame);
}

// --- Slots ---

void DatabaseManager::ClearPendingRequests() {
    // The spendable transaction is left alone: its answer still updates the player's goods.
    ClearUserGameData();
    // The returned pointers are dropped here, while the answer handlers hold theirs until they
    // finish. No events are raised for what is given up, so a screen waiting for an answer must
    // not rely on one after this call.
    ClearTransactionsCollectible();
    ClearThresholdLevelUpdate();
    ClearAppData();
    ClearLeaderboardOverview();
    ClearLogin();
    ClearLeaderboardDetail();
    ClearAccomplishments();
    ClearAchievements();
    ClearChallenge();
    ClearVirtualGoodsReset();
    ClearImpulsePurchaseSpendablesData();
    ClearImpulsePurchaseData();
    ClearImpulsePurchaseSpendables();
}

std::shared_ptr<RequestUserGameData> DatabaseManager::ClearUserGameData() {
    // A request that can no longer report is no longer in flight.
    _isGettingPlayerState = false;
    // Names the same two handlers that GetPlayerState attached. The pairs must stay in step: a
    // handler exchanged there has to be exchanged here too, and this holds for each slot below.
    return slots::Clear(_requestUserGameData, engine::Bind(this, &DatabaseManager::DoGetPlayerStateSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetPlayerStateFailed));
}

// The transactions are never disposed: they run to their end, unheard.
std::shared_ptr<RequestTransactionSpendable> DatabaseManager::ClearTransactionSpendable() {
    // The false at the end is what keeps the request from being disposed; the handlers are taken
    // off all the same.
    return slots::Clear(_requestTransactionSpendable,
                        engine::Bind(this, &DatabaseManager::DoSpendableTransactionSuccess),
                        engine::Bind(this, &DatabaseManager::DoSpendableTransactionFailed), false);
}

// Collectible transactions are held in a list rather than in a single slot, so several can be
// pending and are all let go together. The result is empty when no list exists.
std::vector<std::shared_ptr<RequestTransactionCollectible>> DatabaseManager::ClearTransactionsCollectible() {
    std::vector<std::shared_ptr<RequestTransactionCollectible>> kept;
    if (!_requestsTransactionCollectible) return kept;
    kept = std::move(*_requestsTransactionCollectible);
    // Moving from a vector leaves its content unspecified, so it is emptied explicitly. The list
    // object itself stays and can take new transactions.
    _requestsTransactionCollectible->clear();
    auto success = engine::Bind(this, &DatabaseManager::DoCollectibleTransactionSuccess);
    slots::FailHandler fail = engine::Bind(this, &DatabaseManager::DoCollectibleTransactionFailed);
    // Empty entries are skipped but remain in the returned list, so a caller that walks it has to
    // test for null.
    for (auto& request : kept)
        if (request) slots::Detach(*request, success, fail);
    return kept;
}

// Treated like the transactions: detached but not disposed, so the update already sent can still
// finish.
std::shared_ptr<RequestThresholdLevelUpdate> DatabaseManager::ClearThresholdLevelUpdate() {
    return slots::Clear(_requestThresholdLevelUpdate, engine::Bind(this, &DatabaseManager::DoThresholdUpdateSuccess),
                        engine::Bind(this, &DatabaseManager::DoThresholdUpdateFailed), false);
}

// The success handler here is the one that takes the request's shared payload, not
// DoGetGameDataSuccess, because that is what GetGameData attached.
std::shared_ptr<RequestAppData> DatabaseManager::ClearAppData() {
    return slots::Clear(_requestAppData, engine::Bind(this, &DatabaseManager::DoGetGameDataSuccessFromRequest),
                        engine::Bind(this, &DatabaseManager::DoGetGameDataFailed));
}

std::shared_ptr<RequestLeaderboardOverview> DatabaseManager::ClearLeaderboardOverview() {
    return slots::Clear(_requestLeaderboardOverview,
                        engine::Bind(this, &DatabaseManager::DoGetLeaderboardOverviewSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetLeaderboardOverviewFailed));
}

// Touches the request alone; a token already set stays valid for the other calls.
std::shared_ptr<RequestLogin> DatabaseManager::ClearLogin() {
    return slots::Clear(_requestLogin, engine::Bind(this, &DatabaseManager::DoLoginSuccess),
                        engine::Bind(this, &DatabaseManager::DoLoginFailed));
}

std::shared_ptr<RequestLeaderboardDetail> DatabaseManager::ClearLeaderboardDetail() {
    return slots::Clear(_requestLeaderboardDetail, engine::Bind(this, &DatabaseManager::DoGetLeaderboardDetailSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetLeaderboardDetailFailed));
}

std::shared_ptr<RequestAccomplishments> DatabaseManager::ClearAccomplishments() {
    return slots::Clear(_requestAccomplishments, engine::Bind(this, &DatabaseManager::DoSendAccomplishmentSuccess),
                        engine::Bind(this, &DatabaseManager::DoSendAccomplishmentFailed));
}

std::shared_ptr<RequestAchievements> DatabaseManager::ClearAchievements() {
    return slots::Clear(_requestAchievements, engine::Bind(this, &DatabaseManager::DoCheckForAchievementsSuccess),
                        engine::Bind(this, &DatabaseManager::DoCheckForAchievementsFailed));
}

std::shared_ptr<RequestChallenge> DatabaseManager::ClearChallenge() {
    return slots::Clear(_requestChallenge, engine::Bind(this, &DatabaseManager::DoGetChallengeSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetChallengeFailed));
}

std::shared_ptr<RequestVirtualGoodsReset> DatabaseManager::ClearVirtualGoodsReset() {
    return slots::Clear(_requestVirtualGoodsReset, engine::Bind(this, &DatabaseManager::DoResetVirtualGoodsSuccess),
                        engine::Bind(this, &DatabaseManager::DoResetVirtualGoodsFailed));
}

// Belongs to the offer for a set of spendables. The similarly named methods below serve the
// collectible offer and the reward spendables, each with its own slot and handlers.
std::shared_ptr<RequestImpulsePurchaseSpendablesData> DatabaseManager::ClearImpulsePurchaseSpendablesData() {
    return slots::Clear(_requestImpulsePurchaseSpendablesData,
                        engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseSpendablesDataSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseSpendablesDataFailed));
}

std::shared_ptr<RequestImpulsePurchaseData> DatabaseManager::ClearImpulsePurchaseData() {
    return slots::Clear(_requestImpulsePurchaseData,
                        engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseCollectibleDataSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseCollectibleDataFailed));
}

// Leaves _isImpulsePurchaseRewardSpendablesDeferred unchanged on purpose of order: both answer
// handlers call this first and read the flag afterwards, so resetting it here would make them
// report the wrong value.
std::shared_ptr<RequestImpulsePurchaseSpendables> DatabaseManager::ClearImpulsePurchaseSpendables() {
    return slots::Clear(_requestImpulsePurchaseSpendables,
                        engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseRewardSpendablesSuccess),
                        engine::Bind(this, &DatabaseManager::DoGetImpulsePurchaseRewardSpendablesFailed));
}

}  // namespace backend
