#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadTypes.h"
#include "chapters/core/NiraLocationGameplay.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "location/core/LocationGameManager.h"
#include "session/states/play/GameCollectibleLocationState.h"

namespace backend {
struct PayloadImpulsePurchaseItem;
}
namespace host {
class LocString;
}
namespace session {
class DataSpendable;
}

namespace chapters {

class CollectibleCollectionFlowUITumbra;
class NiraLocationGameManager;
class TumbraCollectibleObject;
class TumbraDataCollectible;
class TumbraDataManager;
class TumbraDataSpendable;
class TumbraUserGameDataManager;

// The play of one chapter, from the homepage's choice until the session is back on the homepage:
// it spawns the chapter's object and wires its manager to itself, sends the chapter's collectible
// transaction built from the play's own counts, keeps the chapter's experience record of the
// answer, queues the chapter's post-game screens, and turns the chapter's spendables-depleted and
// health-potion moments into impulse offers.
class TumbraCollectibleLocationState : public session::GameCollectibleLocationState {
public:
    using PotionReply = NiraLocationGameplay::PotionReply;
    using SpendableCounts = NiraLocationGameplay::SpendableCounts;

    TumbraCollectibleLocationState();
    ~TumbraCollectibleLocationState() override;

    void Setup() override;

    // Observers for tests.
    NiraLocationGameManager* LocationGameManager() const { return _locationGameManager.Get(); }
    const std::optional<backend::PayloadExperienceInfo>& ExperienceInfo() const { return _experienceInfo; }
    bool DidLevelUp() const { return _didLevelUp; }
    const std::vector<std::string>& UnlockedSpendableIDs() const { return _unlockedSpendableIDs; }
    bool HasHealthPotionCallback() const { return static_cast<bool>(_onHealthPotionImpulsePurchaseCallback); }
    bool TransactionFailed() const { return _transactionFailed; }

protected:
    std::string _itemCollectionMessageFormat() const override;
    float _startOffsetZ() const override { return 0; }

    void SetupState() override;
    void CleanupState() override;
    void PresentExitUIDone() override;
    void DoStartGame() override;
    void InitUseSpendablesPanel() override {}
    engine::Routine InstantiateCollectible() override;
    void SetupCollectibleObject() override;
    void CheckForRequiredSpendables() override;
    void ShowImpulsePurchasePanel(const std::shared_ptr<session::DataCollectible>& collectible) override;
    void ShowUseSpendablesPanel() override;
    std::string GetImpulseExchangeMessage() const override;
    std::string GetImpulsePurchaseMessage() const override;
    void DoUserConfirmImpulsePurchase(bool isCoinExchange) override;
    void ImpulsePurchaseSpendableTransactionDone() override;
    backend::CollectibleTransaction BuildCollectibleTransaction() override;
    void DoCollectibleTransactionSuccess(std::shared_ptr<backend::PayloadTransactionCollectible> answer) override;
    // The chapter's experience: the post-game screen and the player's record are made of it.
    std::string MissingInCollectibleAnswer(const backend::PayloadTransactionCollectible& answer) const override;
    void DoCollectibleTransactionErrorTimeout(backend::IWebService* webService) override;
    void CollectibleTransactionAnswered() override;
    void DoImpulsePurchaseDataLoadError(backend::IWebService* webService) override;
    void ImpulsePurchaseSpendableTransactionRefused() override;
    void PresentExitToHomepageUI() override;
    void DoNoExit() override;
    void ShowInsufficientSpendablesPanel(const std::shared_ptr<session::DataCollectible>& collectible,
                                         const SpriteStates& spendables) override;
    virtual SpendableCounts GetNonZeroSpendablesCounts(const SpendableCounts& counts) const;
    virtual void ShowHealthPotionImpulsePurchasePanel(std::shared_ptr<session::DataSpendable> potion,
                                                      PotionReply callback);

    // Bound to the chapter manager.
    void DoReadyToSendCollectibleTransaction(location::LocationGameManager::TransactionSent onSent,
                                             location::LocationGameManager::TransactionFailed onFailed);
    void DoSpendablesEarned(const std::map<std::string, int>& earned);
    void DoOutro(bool isWin);

    // Bound to the chapter flow; each takes the flow's screen value.
    void OnOutroCompleted(const std::string& screen);
    void OnOutroReturnToHomepage(const std::string& screen);
    void OnOutroReplayCurrent(const std::string& screen);
    void OnOutroGoToTraining(const std::string& screen);
    void OnOutroKeepTraining(const std::string& screen);
    void OnTumbraOutroScreenNextSelected(const std::string& screen);

    // The post-game screens, each queued on the given flow.
    void OutroWin(CollectibleCollectionFlowUITumbra& flow);
    void OutroLose(CollectibleCollectionFlowUITumbra& flow);
    void PrepareXPLevelUpOutroScreen(CollectibleCollectionFlowUITumbra& flow);
    void PrepareSpendablesUnlockedOutroScreens(CollectibleCollectionFlowUITumbra& flow);
    void PrepareCollectiblesUnlockedOutroScreens(CollectibleCollectionFlowUITumbra& flow);
    void AddOutroDataSpendablesCollected(CollectibleCollectionFlowUITumbra& flow,
                                         const std::vector<std::shared_ptr<TumbraDataSpendable>>& spendables);
    void AddOutroDataNewWeapon(CollectibleCollectionFlowUITumbra& flow, const TumbraDataSpendable& spendable);

    // The health-potion offer.
    void DoHealthPotionPurchaseDataLoadSuccess(std::shared_ptr<backend::PayloadImpulsePurchaseItem> item);
    void DoHealthPotionPurchaseDataLoadError(backend::IWebService* webService);
    void DoHealthPotionPurchaseFailed();

    engine::Ref<NiraLocationGameManager> _locationGameManager;
    std::unique_ptr<host::LocString> _exchangeMessage;
    std::unique_ptr<host::LocString> _PurchaseMessage;
    PotionReply _onHealthPotionImpulsePurchaseCallback;
    bool _didLevelUp = false;
    std::optional<backend::PayloadExperienceInfo> _experienceInfo;
    std::vector<std::string> _pregameSpendablesUnlocked;
    std::vector<std::string> _pregameCollectiblesUnlocked;
    TumbraDataManager* _dataManagerTumbra = nullptr;
    TumbraUserGameDataManager* _userGameDataManagerTumbra = nullptr;
    std::string _lastUnlockedSpendableId;
    std::vector<std::string> _unlockedSpendableIDs;
    std::optional<engine::RoutineHandle> _outroWaitForPayloadCR;

private:
    CollectibleCollectionFlowUITumbra* TumbraFlow() const;
    TumbraCollectibleObject* ChapterObject() const;
    std::shared_ptr<TumbraDataCollectible> SelectedChapter() const;
    std::string SelectedChapterId() const;
    engine::Routine WaitThenStart();
    engine::Routine OutroWaitForPayload();
    void SendTappedButton(const std::string& screen, const std::string& button,
                          const std::optional<std::string>& goToCollectibleId);
    void UnbindChapterManager();
    // The chapter's experience record of the answer, and whether it levels up.
    void KeepExperience(const std::shared_ptr<backend::PayloadTransactionCollectible>& answer);
    // An offer ended without a purchase: the potion offer answers false, the depletion offer ends
    // the play as a failed purchase.
    void ImpulseOfferEnded();
    // The potion offer has answered; the chapter hears `bought` once.
    void AnswerHealthPotion(bool bought);
    // Lowers the HUD's spent counts by as much as the answer lowered each stock.
    void ReconcileSpentCounts(const backend::IdCounts& stockBefore);

    // The chapter was paused for the exit prompt (and not already, by an offer): "No" resumes it.
    bool _pausedForExitPrompt = false;
    // A collectible transaction of this play failed: its outro runs without a record.
    bool _transactionFailed = false;
    // The play's uses and accomplishments already carried by an answered transaction.
    SpendableCounts _spendablesSentBefore;
    backend::AccomplishmentCounts _accomplishmentsSentBefore;
    // What the transaction in flight carries, taken as sent once it is answered.
    SpendableCounts _spendablesInFlight;
    backend::AccomplishmentCounts _accomplishmentsInFlight;
    std::uint64_t _transactionSequence = 0;
    engine::Ref<CollectibleCollectionFlowUITumbra> _boundFlow;
};

}  // namespace chapters
