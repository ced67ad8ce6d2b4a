#pragma once
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/ILegacyItemTables.h"
#include "backend/legacy/ILegacyTransactionSender.h"
#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/crypto/Guid.h"
#include "host/platform/ILegacyDataManager.h"

namespace engine {
class SceneObject;
class Sprite;
}

namespace backend {

class GameItemCollection;
class GameItems;
class MultiSpendablesTypeDefinition;
struct PayloadGameSpendable;
struct PayloadGameCollectible;
struct LevelThresholds;
struct MonsterDef;
struct PayloadAchievementEntry;
struct PayloadAppData;
struct PayloadUserGameData;
struct PayloadLogin;
struct PayloadLeaderboard;
struct PayloadChallenge;
struct PayloadAchievements;
struct PayloadAccomplishment;
struct PayloadImpulsePurchaseData;
struct PayloadImpulsePurchaseItem;
struct PayloadImpulsePurchaseSpendables;
class IWebService;
class RequestUserGameData;
class RequestTransactionSpendable;
class RequestTransactionCollectible;
class RequestThresholdLevelUpdate;
class RequestAppData;
class RequestLeaderboardOverview;
class RequestLogin;
class RequestLeaderboardDetail;
class RequestAccomplishments;
class RequestAchievements;
class RequestChallenge;
class RequestVirtualGoodsReset;
class RequestImpulsePurchaseSpendablesData;
class RequestImpulsePurchaseData;
class RequestImpulsePurchaseSpendables;

// The older backend facade, reached as Singleton<DatabaseManager>. Its frame holds the settings
// the whole app still reads from it: the player's bearer token (empty means guest), the base URL
// and build type the host hands over, the AR flags and the gated development log.
class DatabaseManager : public core::Singleton<DatabaseManager>, public host::ILegacyDataManager,
                        public ILegacyItemTables, public ILegacyTransactionSender {
public:
    using BuildType = DatabaseManagerConfig::BuildType;

    // Static events, one set per engine, raised by whichever instance completes the operation.
    // Main thread only, like every engine delegate.
    static engine::Delegate<void(DatabaseManagerConfig&)>& OnBuildTypeSet();
    static engine::Delegate<void()>& OnSetAuthTokenDone();

    // The configuration asset (a default one until another is set; null is refused).
    const std::shared_ptr<DatabaseManagerConfig>& GetDatabaseManagerConfig() const { return _config; }
    void SetDatabaseManagerConfig(std::shared_ptr<DatabaseManagerConfig> config);

    // The host's data: the base URL (an empty one is refused) and the build type, which also
    // turns the spinner trace off in Production; then OnBuildTypeSet.
    void SetAppDataFromClient(const std::string& baseUrl, BuildType buildType);

    const std::string& BaseURL() const { return _baseUrl; }
    // Refuses an empty URL: the current one stays and a development line says so.
    void SetBaseURL(const std::string& url);

    // Stores the token (empty: guest), marks authentication as checked, raises OnSetAuthTokenDone.
    // The token is never logged.
    void SetAuthToken(const std::string& authToken);
    const std::string& AuthToken() const { return _authToken; }
    bool IsUserAuthenticated() const { return !_authToken.empty(); }
    bool HasUserCheckedAuthentication() const { return _hasUserCheckedAuthentication; }
    void SetHasUserCheckedAuthentication(bool value) { _hasUserCheckedAuthentication = value; }

    bool IsARSupported() const { return _isARSupported; }
    void SetIsARSupported(bool value) { _isARSupported = value; }
    bool IsARToggled() const { return _isARToggled; }
    void SetIsARToggled(bool value) { _isARToggled = value; }
    bool IsAREnabled() const { return _isARSupported && _isARToggled; }

    // Development lines: written to the engine log only when the registered manager's
    // configuration has EnableDevLogs on and its build type is not Production.
    static void Log(const std::string& message, engine::SceneObject* context = nullptr);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message, engine::SceneObject* context = nullptr);
    // The exception's message, "\n" and its stack trace (none here) at error level, whatever the
    // switch; with includeInnerExceptions the same for each nested exception down the chain.
    static void LogException(const std::exception& ex, bool includeInnerExceptions = false);

    // --- Current game's item tables ---
    // The tables built from the latest app data; null before any arrived.
    const std::shared_ptr<GameItemCollection>& GetGameItemCollection() const { return _gameItemCollection; }
    void SetGameItemCollection(std::shared_ptr<GameItemCollection> collection);

    // The display index of the game being played (UserData::GameId() looked up in the app data's
    // games); -1 when that game is not among them or no app data has arrived.
    int CurrentGameIndex() const;
    // The tables of the game at that display index; null when the index lies outside the list or
    // no app data has arrived. Pointers handed out below stay valid until the tables are replaced.
    const GameItems* GetGameItems() const;
    const backend::GameItems* GetGameItemsAt(int displayIndex) const;

    // Null (warned, and the restart-game message shown, not forced) for an unknown id.
    const PayloadGameSpendable* GetSpendable(const std::string& id) const;
    std::optional<std::string> GetSpendableDisplayName(const std::string& id) const;
    std::optional<std::string> GetSpendableType(const std::string& id) const;
    // The running legacy game's image for the spendable; null when no game runs.
    std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string& id) const;
    // Exact, case-sensitive match on the display name; "" when none matches.
    std::string GetSpendableId(const std::string& displayName) const;
    // Null without a current game.
    const engine::OrderedMap<std::string, MultiSpendablesTypeDefinition>* GetMultiSpendableTypeDefinitions() const;
    const std::vector<std::string>* GetMultiSpendableTypeDefinitionById(const std::string& id) const override;

    // Null (warned) for an unknown id.
    const PayloadGameCollectible* GetCollectible(const std::string& id) const;
    // The id itself when the collectible is unknown or has no display name.
    std::string GetCollectibleDisplayName(const std::string& id) const;
    std::string GetCollectibleId(const std::string& displayName) const;
    // 0 and "" (warned) for an unknown id.
    int GetCollectibleIndex(const std::string& id) const;
    std::string GetCollectibleVictoryObjective(const std::string& id) const;
    std::optional<IdCounts> GetSpendablesRequired(const std::string& collectibleId) const override;
    std::optional<IdCounts> GetMultiSpendableTypesRequired(const std::string& collectibleId) const override;
    const std::vector<LevelThresholds>* GetLevelThresholds(const std::string& collectibleId) const;
    const std::vector<std::vector<std::string>>* GetMonsterIdRosters(const std::string& collectibleId) const;
    const MonsterDef* GetMonsterDef(const std::string& id) const;
    const PayloadAchievementEntry* GetAchievementEntry(const std::string& id) const;

private:
    std::shared_ptr<GameItemCollection> _gameItemCollection;

public:
    // --- end of item tables ---

    // --- Operations: one request slot each ---
    // Every operation keeps one request in a slot and clears the slot before sending again, so only
    // the newest call reports; a failure (error, time-out, or drop after the request's retries)
    // ends in the operation's one failure handler. The transactions are the exception: a request
    // that already went out is never aborted (the backend effect and the offline record must not
    // be lost); the manager only stops listening to it.
    template <class... Args>
    using Event = engine::Delegate<void(Args...)>;

    static Event<const PayloadAppData&>& OnGetGameDataDone();
    static Event<const PayloadUserGameData&>& OnGetPlayerStateDone();
    static Event<std::shared_ptr<PayloadAchievements>>& OnCheckForAchievementsSuccess();
    static Event<>& OnCheckForAchievementsFailed();
    static Event<std::shared_ptr<PayloadImpulsePurchaseData>>& OnGetImpulsePurchaseCollectibleDataSuccess();
    static Event<>& OnGetImpulsePurchaseCollectibleDataFailed();
    static Event<std::shared_ptr<PayloadImpulsePurchaseSpendables>, bool>& OnGetImpulsePurchaseRewardSpendablesSuccess();
    static Event<>& OnGetImpulsePurchaseRewardSpendablesFailed();
    static Event<std::shared_ptr<PayloadImpulsePurchaseItem>>& OnGetImpulsePurchaseSpendablesDataSuccess();
    static Event<>& OnGetImpulsePurchaseSpendablesDataFailed();
    // The transactions' events are ILegacyTransactionSender's (OnSendSpendableTransactionDone, ...).

    // Instance events; a failure raises the first three with no payload.
    Event<std::shared_ptr<PayloadLeaderboard>> OnGetLeaderboardOverviewDone;
    Event<std::shared_ptr<PayloadLeaderboard>> OnGetLeaderboardDetailDone;
    Event<std::shared_ptr<PayloadChallenge>> OnGetChallengeSuccess;
    Event<> OnGetChallengeFailed;
    Event<> OnSendAccomplishmentDone;

    // Editor login with the configuration's user; with no user name the player becomes a guest
    // (the empty token) 0.5 s later.
    void Login();
    // App data of this client version (no token needed); success builds the item tables.
    void GetGameData(const std::string& version);
    // Player state of UserData::GameId(); nothing while one is in flight or without a token.
    void GetPlayerState();
    // Empties every slot but the spendable transaction's (a legacy game scene exits).
    void ClearPendingRequests();

    void SendSpendableTransaction(const SpendableTransaction& spendableTransaction,
                                  const std::optional<TransactionAnalytics>& transactionAnalytics) override;
    void SendCollectibleTransaction(const CollectibleTransaction& collectibleTransaction) override;
    void SendThresholdLevelUpdate(const ThresholdLevelUpdate& thresholdLevelUpdate) override;
    // Only for a signed-in player; success asks for the player state again.
    void ResetVirtualGoods();
    // The marketplace event of the last spendable transaction; nothing without its market data.
    void SendSpendableTransactionAnalytics(bool wasSuccessful, const engine::crypto::Guid& transactionId,
                                           const std::string& statusCode);

    void GetLeaderboardOverview();
    void GetLeaderboardDetails(const std::string& board, int totalEntries);
    void SendAccomplishment(const PayloadAccomplishment& payload);
    void CheckForAchievements();
    void GetChallenge(const std::string& challengeId);
    void GetImpulsePurchaseCollectibleData(const std::string& collectibleId, bool inGame);
    // `inGame` is accepted and not sent.
    void GetImpulsePurchaseSpendablesData(const std::map<std::string, int>& spendables, bool inGame);
    void GetImpulsePurchaseRewardSpendables(bool isDeferred);

    const std::string& GameWheelVersion() const { return _gameWheelVersion; }
    void SetGameWheelVersion(const std::string& value) { _gameWheelVersion = value; }
    bool IsGettingPlayerState() const { return _isGettingPlayerState; }
    void SetIsGettingPlayerState(bool value) { _isGettingPlayerState = value; }
    std::string GetCurrentGameId() const;

    // Registers the singleton, the first instance as the platform service's legacy manager, the
    // transaction sender and the item tables; WhenDestroyed clears what still names this one.
    void WhenCreated() override;
    void WhenDestroyed() override;

protected:
    // The app-data success, also reached through DatabaseManagerLegacy::AppDataPatch.
    void DoGetGameDataSuccess(const PayloadAppData& payload);

private:
    // The platform service's hand-over (build type as its number).
    void SetAppDataFromClient(const std::string& baseUrl, int buildType) override;
    static bool DevLogsOn();

    std::shared_ptr<DatabaseManagerConfig> _config = std::make_shared<DatabaseManagerConfig>();
    std::string _baseUrl;
    bool _hasUserCheckedAuthentication = false;
    std::string _authToken;
    bool _isARSupported = false;
    bool _isARToggled = false;

    // Operation handlers: the success of each, and its one failure handler for error, time-out
    // and drop.
    void DoLoginSuccess(std::shared_ptr<PayloadLogin> payload);
    void DoLoginFailed(IWebService* webService);
    engine::Routine LoginGuest();
    void DoGetGameDataSuccessFromRequest(std::shared_ptr<PayloadAppData> payload);
    void DoGetGameDataFailed(IWebService* webService);
    void DoGetPlayerStateSuccess(std::shared_ptr<PayloadUserGameData> payload);
    void DoGetPlayerStateFailed(IWebService* webService);
    void DoSpendableTransactionSuccess(std::shared_ptr<PayloadTransactionSpendable> payload);
    void DoSpendableTransactionFailed(IWebService* webService);
    void DoCollectibleTransactionSuccess(std::shared_ptr<PayloadTransactionCollectible> payload);
    void DoCollectibleTransactionFailed(IWebService* webService);
    void DoThresholdUpdateSuccess(std::shared_ptr<PayloadThresholdLevelUpdate> payload);
    void DoThresholdUpdateFailed(IWebService* webService);
    void DoResetVirtualGoodsSuccess();
    void DoResetVirtualGoodsFailed(IWebService* webService);
    void DoGetLeaderboardOverviewSuccess(std::shared_ptr<PayloadLeaderboard> payload);
    void DoGetLeaderboardOverviewFailed(IWebService* webService);
    void DoGetLeaderboardDetailSuccess(std::shared_ptr<PayloadLeaderboard> payload);
    void DoGetLeaderboardDetailFailed(IWebService* webService);
    void DoSendAccomplishmentSuccess();
    void DoSendAccomplishmentFailed(IWebService* webService);
    void DoCheckForAchievementsSuccess(std::shared_ptr<PayloadAchievements> payload);
    void DoCheckForAchievementsFailed(IWebService* webService);
    void DoGetChallengeSuccess(std::shared_ptr<PayloadChallenge> payload);
    void DoGetChallengeFailed(IWebService* webService);
    void DoGetImpulsePurchaseCollectibleDataSuccess(std::shared_ptr<PayloadImpulsePurchaseData> payload);
    void DoGetImpulsePurchaseCollectibleDataFailed(IWebService* webService);
    void DoGetImpulsePurchaseSpendablesDataSuccess(std::shared_ptr<PayloadImpulsePurchaseItem> payload);
    void DoGetImpulsePurchaseSpendablesDataFailed(IWebService* webService);
    void DoGetImpulsePurchaseRewardSpendablesSuccess(std::shared_ptr<PayloadImpulsePurchaseSpendables> payload);
    void DoGetImpulsePurchaseRewardSpendablesFailed(IWebService* webService);

    // Empty the slot, detaching the manager's handlers (and disposing the request, but never a
    // transaction's). Each returns the request it held, so a handler can keep it alive while
    // its own callback runs.
    std::shared_ptr<RequestUserGameData> ClearUserGameData();
    std::shared_ptr<RequestTransactionSpendable> ClearTransactionSpendable();
    std::vector<std::shared_ptr<RequestTransactionCollectible>> ClearTransactionsCollectible();
    std::shared_ptr<RequestThresholdLevelUpdate> ClearThresholdLevelUpdate();
    std::shared_ptr<RequestAppData> ClearAppData();
    std::shared_ptr<RequestLeaderboardOverview> ClearLeaderboardOverview();
    std::shared_ptr<RequestLogin> ClearLogin();
    std::shared_ptr<RequestLeaderboardDetail> ClearLeaderboardDetail();
    std::shared_ptr<RequestAccomplishments> ClearAccomplishments();
    std::shared_ptr<RequestAchievements> ClearAchievements();
    std::shared_ptr<RequestChallenge> ClearChallenge();
    std::shared_ptr<RequestVirtualGoodsReset> ClearVirtualGoodsReset();
    std::shared_ptr<RequestImpulsePurchaseSpendablesData> ClearImpulsePurchaseSpendablesData();
    std::shared_ptr<RequestImpulsePurchaseData> ClearImpulsePurchaseData();
    std::shared_ptr<RequestImpulsePurchaseSpendables> ClearImpulsePurchaseSpendables();

    // The request slots and the operations' data.
    std::shared_ptr<RequestUserGameData> _requestUserGameData;
    std::shared_ptr<RequestTransactionSpendable> _requestTransactionSpendable;
    // Collectible transactions in flight, several at once; created on first use.
    std::optional<std::vector<std::shared_ptr<RequestTransactionCollectible>>> _requestsTransactionCollectible;
    std::shared_ptr<RequestThresholdLevelUpdate> _requestThresholdLevelUpdate;
    std::shared_ptr<RequestAppData> _requestAppData;
    std::shared_ptr<RequestLeaderboardOverview> _requestLeaderboardOverview;
    std::shared_ptr<RequestLogin> _requestLogin;
    std::shared_ptr<RequestLeaderboardDetail> _requestLeaderboardDetail;
    std::shared_ptr<RequestAccomplishments> _requestAccomplishments;
    std::shared_ptr<RequestAchievements> _requestAchievements;
    std::shared_ptr<RequestChallenge> _requestChallenge;
    std::shared_ptr<RequestVirtualGoodsReset> _requestVirtualGoodsReset;
    std::shared_ptr<RequestImpulsePurchaseSpendablesData> _requestImpulsePurchaseSpendablesData;
    std::shared_ptr<RequestImpulsePurchaseData> _requestImpulsePurchaseData;
    std::shared_ptr<RequestImpulsePurchaseSpendables> _requestImpulsePurchaseSpendables;
    std::string _gameWheelVersion;
    bool _isGettingPlayerState = false;
    bool _isImpulsePurchaseRewardSpendablesDeferred = false;
    std::optional<TransactionAnalytics> _transactionAnalytics;
};

}  // namespace backend
