#pragma once
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/PayloadImpulsePurchaseData.h"
#include "backend/payloads/SpendableTransaction.h"
#include "core/assets/IAssetBundleService.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/json/OrderedMap.h"
#include "meta/ui/InsufficientSpendablesPackItemUI.h"
#include "session/states/play/GamePlayState.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine
namespace backend {
class IWebService;
class RequestTransactionCollectible;
class RequestTransactionSpendable;
struct PayloadMarketItem;
struct PayloadTransactionCollectible;
struct PayloadTransactionSpendable;
}  // namespace backend
namespace location {
class UseSpendablesPanelUI;
}
namespace meta {
class CollectibleCollectionFlowController;
class ImpulsePurchaseRewardUI;
class ImpulsePurchaseUI;
class InsufficientSpendablesPanelUI;
}  // namespace meta

namespace session {

class CollectibleObject;
class DataCollectible;

// The play of one collectible: the collectible chosen on the homepage is spawned in front of the
// player, the player uses up the spendables it requires (buying the missing ones first through an
// impulse offer or the insufficient-spendables panel), and once it is collected a collectible
// transaction goes to the backend, the collection flow shows its answer and the session returns to
// the homepage. Not registered by itself: the collectible-location, collectible-saved and tutorial
// states derive from it and override single steps.
class GameCollectibleState : public GamePlayState {
public:
    using SpriteStates = engine::OrderedMap<std::shared_ptr<engine::Sprite>, bool>;
    // (sprite, count) of an offer's spendables, in the offer's order.
    using SpriteCounts = std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>>;
    using SentCallback = std::function<void(std::shared_ptr<backend::PayloadTransactionCollectible>)>;
    using FailedCallback = std::function<void()>;

    // What travels with a template instantiation, so that only the answer to the pending request
    // of this state is taken.
    struct InstantiateRequest {
        const GameCollectibleState* owner = nullptr;
        std::uint64_t token = 0;
        std::shared_ptr<DataCollectible> collectible;
    };

    void Setup() override;
    void Cleanup() override;
    void DoApplicationPause() override;

    // Observers for tests and subclasses.
    CollectibleObject* GetCollectibleObject() const { return collectibleObject.Get(); }
    bool SuccessfulCollect() const { return successfulCollect; }
    const std::optional<backend::PayloadImpulsePurchaseData>& ImpulsePurchaseItem() const {
        return impulsePurchaseItem;
    }
    bool ImpulseIsCoinsExchange() const { return impulseIsCoinsExchange; }
    bool IsWaitingForHostPayment() const { return _awaitingHostPayment; }
    const std::shared_ptr<backend::RequestTransactionCollectible>& RequestCollectibleTransactionInFlight() const {
        return requestCollectibleTransaction;
    }

protected:
    std::string _viewVisit() const override { return "collectibleLocation"; }
    virtual std::string _itemCollectionMessageFormat() const { return ""; }
    virtual float _startOffsetZ() const { return 0.75f; }

    location::UseSpendablesPanelUI* _useSpendablesPanel() const;
    meta::InsufficientSpendablesPanelUI* _insufficientSpendablesPanel() const;
    meta::ImpulsePurchaseUI* _impulsePurchasePanel() const;
    meta::ImpulsePurchaseRewardUI* _impulsePurchaseRewardPanel() const;

    void SetupState() override;
    void CleanupState() override;
    void InitState() override;
    void StopStateDone() override;
    void StartGame() override;
    void StopGame() override;
    void GotoNextState() override;
    void DoStartGame() override;
    void DisposePendingRequests() override;
    core::MessageBoxYesNoUI::Parameters BuildExitToHomepageUIParameters() override;
    void PresentExitUIDone() override;
    void DoYesExit() override;
    void DoInstantiateTemplateError(const std::any& request, std::exception_ptr error) override;
    void DoInstantiateTemplateSuccess(engine::SceneObject* created, const std::any& request) override;

    // The spawn.
    virtual void InitUseSpendablesPanel();
    virtual engine::Routine InstantiateCollectible();
    // The spawn itself, once the routine's wait is over: from the local template when the selected
    // collectible names one, else from the content bundles.
    void InstantiateSelectedCollectible();
    virtual void InstantiateCollectibleFromLocal();
    virtual void InstantiateCollectibleFromAssetBundle();
    virtual void InstantiateCollectibleFromAssetBundleSuccess(engine::SceneObject* created, const std::any& request);
    virtual void InstantiateCollectibleFromAssetBundleError(const std::any& request, std::exception_ptr error);
    virtual void InstantiateCollectibleFromAssetBundleDone();
    virtual void InstantiateCollectibleDone();
    virtual void SetupCollectibleObject();

    // Spendables and the purchase of missing ones.
    virtual void CheckForRequiredSpendables();
    virtual void CheckForRequiredSpendablesDone();
    virtual void ShowImpulsePurchasePanel(const std::shared_ptr<DataCollectible>& collectible);
    virtual void ShowInsufficientSpendablesPanel(const std::shared_ptr<DataCollectible>& collectible,
                                                 const SpriteStates& spendables);
    virtual void ShowUseSpendablesPanel();
    virtual void ShowUseSpendablesPanelDone() {}
    virtual void DestroyCollectible();
    virtual std::string GetImpulseExchangeMessage() const;
    virtual std::string GetImpulsePurchaseMessage() const;
    virtual void DoUserConfirmImpulsePurchase(bool isCoinExchange);
    virtual void ImpulsePurchaseSpendableTransactionDone();

    // The play.
    virtual void StartCollectible() {}
    virtual void StopCollectible();
    virtual void SendLoginMessage();
    virtual void DoDragBeginSpendable(const std::string& /*spendableId*/) {}
    virtual void DoDepletedAllSpendables();
    virtual void DoCollectedCollectible(CollectibleObject* collectible);
    virtual void DoDeclineImpulsePurchaseSelected() {}
    virtual void GoToReaction();
    virtual void Outro();
    virtual void OutroDone();

    // The collectible transaction and the collection flow.
    virtual backend::CollectibleTransaction BuildCollectibleTransaction();
    virtual void RequestCollectibleTransaction();
    // The same send; on-sent runs after the state's own success handling, on-failed after its
    // failure handling (also when nothing could be sent for lack of a connection).
    virtual void RequestCollectibleTransaction(SentCallback onSent, FailedCallback onFailed);
    virtual void DoCollectibleTransactionSuccess(std::shared_ptr<backend::PayloadTransactionCollectible> answer);
    virtual void DoCollectibleTransactionError(backend::IWebService* webService);
    virtual void DoCollectibleTransactionErrorTimeout(backend::IWebService* webService);
    // What an answer lacks that the play needs (empty: nothing); such an answer is a failure the
    // player sees, with the retry.
    virtual std::string MissingInCollectibleAnswer(const backend::PayloadTransactionCollectible& answer) const;
    void DoCollectibleTransactionIncomplete(const std::string& missing);
    virtual void RequestCollectibleTransactionDone();
    // After an answer and its on-sent: without a collection flow started by the answer nothing else
    // would end the outro, so it ends here. States whose plays send mid-play records override it.
    virtual void CollectibleTransactionAnswered();
    virtual void DoCollectibleCollectionFlow(bool isPreview);
    virtual std::vector<std::string> GetAchievementsOverride() const { return {}; }
    virtual void DoCollectibleCollectionFlowCompleted();
    virtual void DisposeCollectibleTransaction();
    virtual void DisposeSpendableTransaction();

    static void CleanupThrowables();
    void DoUsedSpendable(const std::string& spendableId);
    void DoForceBackToMaps();
    void DoCollectibleCollectionFlow(const std::string& collectibleId);
    void DoCollectibleCollectionFlowStarted();

    // The impulse purchase.
    void DoImpulsePurchaseDataLoadSuccess(std::shared_ptr<backend::PayloadImpulsePurchaseData> offer);
    // Fills the impulse panel with the offer (a coin exchange when the player's coins reach its coin
    // price, else a payment), sends the viewed-offer event and shows the panel.
    void ShowImpulseOffer(const backend::PayloadImpulsePurchaseItem& item);
    virtual void DoImpulsePurchaseDataLoadError(backend::IWebService* webService);
    void DoReceiveImpulsePurchase(bool success);
    void DoSpendableTransactionSuccessImpulsePurchase(std::shared_ptr<backend::PayloadTransactionSpendable> answer);
    void DoSpendableTransactionErrorImpulsePurchase(backend::IWebService* webService);
    // The backend refused the purchase's record: nothing was bought. A game that paused for the
    // offer ends it here as an offer declined.
    virtual void ImpulsePurchaseSpendableTransactionRefused() {}
    void DoSpendableTransactionRetryImpulsePurchase(backend::IWebService* webService);
    SpriteCounts GetSpendablesSpritesForImpulsePurchase() const;
    void ShowInsufficientSpendablesPanelFromImpulseDenied();
    void DoImpulsePurchaseDeniedExplicit(bool isCoinExchange, float secondsRemaining);
    void DoImpulsePurchaseDeniedCountdownExpired(bool isCoinExchange);
    std::vector<meta::InsufficientSpendablesPackItemUI::Parameters> GetUIParametersForImpulsePacks(
        const std::optional<backend::PayloadImpulsePurchaseData>& offer) const;
    void DoImpulsePackSelected(const std::string& packId);
    void BuildImpulsePackCoinTransaction(const backend::PayloadMarketItem& pack);
    void SendImpulsePackRecord(const backend::SpendableCoinTransaction& record);
    void DoImpulseCoinTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer);
    void DoImpulseCoinTransactionError(backend::IWebService* webService);
    void DoImpulseCoinTransactionDone();
    void SendViewedImpulsePurchaseAnalytic(const std::string& purchaseType);
    void SendInitializedImpulsePurchaseAnalytic(const std::string& purchaseType, const std::string& timeLeft,
                                                const std::string& eventType);
    void SendFinalizedImpulsePurchaseAnalytics(bool success);

    engine::Ref<CollectibleObject> collectibleObject;
    std::shared_ptr<backend::PayloadTransactionCollectible> payloadTransactionCollectible;
    std::shared_ptr<backend::RequestTransactionCollectible> requestCollectibleTransaction;
    std::shared_ptr<meta::CollectibleCollectionFlowController> collectibleCollectionFlowController;
    SpriteCounts spendablesImpulseData;
    bool successfulCollect = false;
    std::optional<backend::PayloadImpulsePurchaseData> impulsePurchaseItem;
    std::shared_ptr<backend::RequestTransactionSpendable> requestSpendableTransaction;
    SpriteStates currentImpulseSpendables;
    bool impulseIsCoinsExchange = false;
    bool hasLeftToHomepage = false;
    std::string lastUsedSpendable;
    bool depletedSpendables = false;
    float instantiateStartTime = 0;
    bool isExitingOutro = false;

private:
    engine::Routine IdleHint(std::string spendableId);
    void SendCollectibleTransaction();
    void ShowCollectibleTransactionFailure(const std::string& key, const std::string& fallback);
    void DetachCollectibleTransaction();
    void SendImpulseRecord(const backend::SpendableTransaction& record);
    void AttachImpulseHandlers(const std::shared_ptr<backend::RequestTransactionSpendable>& request);
    void DetachImpulseTransaction();
    void ResendPaidImpulsePurchases();
    void DropPendingImpulsePurchase();
    void DoInstantiateTemplateStale(engine::SceneObject* created, const std::any& request);
    const InstantiateRequest* OwnRequest(const std::any& request) const;
    std::string UserName() const;
    std::string SelectedGameId() const;

    // The record of the outro's transaction, kept so that a retry sends the same one.
    std::optional<backend::CollectibleTransaction> _collectibleRecord;
    SentCallback _onSent;
    FailedCallback _onFailed;
    bool _flowStartedByAnswer = false;
    bool _collectibleInFlight = false;
    bool _impulseInFlight = false;
    // A paid offer waits for the host's payment; its record is `_awaitingImpulseId`.
    bool _awaitingHostPayment = false;
    std::string _awaitingImpulseId;
    std::optional<backend::SpendableTransaction> _impulseRecord;
    std::optional<backend::SpendableCoinTransaction> _packRecord;
    std::uint64_t _instantiateToken = 0;  // the pending spawn's; 0 when none is pending
    // Spawns of left visits still loading; their objects are destroyed on arrival. A clone's list
    // never matches (the requests name their owner).
    std::vector<std::uint64_t> _abandonedTokens;
    std::uint64_t _lastToken = 0;
    engine::Ref<core::IAssetBundleService> _staleGuardService;
};

}  // namespace session
