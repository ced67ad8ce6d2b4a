#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadTypes.h"
#include "engine/core/Routine.h"
#include "session/states/collectible/GameCollectibleState.h"

namespace backend {
class IWebService;
struct PayloadTransactionSpendable;
struct SpendableTransaction;
}  // namespace backend
namespace meta {
class GiftBoxUI;
}

namespace session {

class SwipeTossTutorialUI;

// The collectible play of a player's first visit: the short paged help before the placement, a
// collectible fixed by the game, no spendable check but a gift box (once per player) whose
// spendables are recorded as a "free_tokens" spendable transaction, and a swipe-toss hint over the
// use-spendables panel until the first drag. Never registered itself: the first-time and the
// guest preview states derive from it.
class GameCollectibleTutorialState : public GameCollectibleState {
public:
    // Set once the game has started; the gift box waits for it.
    bool IntroTutorialDone() const { return _introTutorialDone; }
    const std::shared_ptr<backend::RequestTransactionSpendable>& FreeTokensRequestInFlight() const {
        return requestSpendableTransaction;
    }

protected:
    SwipeTossTutorialUI* _swipeTossTutorialUI() const;
    meta::GiftBoxUI* _giftBox() const;
    // The collectible to play; the game types name theirs.
    virtual std::string _previewCollectibleId() const { return {}; }

    void SetupState() override;
    void CleanupState() override;
    void DisposePendingRequests() override;
    void StartPlayState(bool showTutorial) override;
    void DoStartGame() override;
    void CheckForRequiredSpendables() override;
    void ShowUseSpendablesPanel() override;
    void ShowUseSpendablesPanelDone() override;
    void DoDragBeginSpendable(const std::string& spendableId) override;

    virtual void CleanupSelectedCollectible();
    virtual void SetupSelectedCollectible();
    virtual void ShowSwipeTossTutorialUI();
    virtual void ShowSwipeTossTutorialUIDone() {}
    virtual void HideSwipeTossTutorialUI();
    virtual void HideSwipeTossTutorialUIDone() {}
    virtual void GrantFreeSpendables();
    virtual void GrantFreeSpendablesDone();
    virtual void PresentSwipeTutorial();
    virtual void PresentGiftBox();
    virtual void PresentGiftBoxDone();
    virtual void ShowGiftBox();
    virtual void ShowGiftBoxDone() {}
    virtual void HideGiftBox();
    virtual void HideGiftBoxDone();
    virtual backend::IdCounts BuildGiftBoxSpendables();
    virtual void RequestFreeTokensSpendableTransaction();
    virtual void DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload);
    virtual void DoCompletedGiftboxAnimation();
    virtual void DoAwardedGiftBoxSpendable(const std::string& spendableId);

    void ShowTutorial();
    void DoCloseTutorial();
    void RequestFreeTokensSpendableTransactionDone();
    void PresentSwipeTutorialDone() {}
    void SendAnalyticReceivedFreeTokens();
    void DoSpendableTransactionError(backend::IWebService* webService);

    bool _introTutorialDone = false;

private:
    engine::Routine WaitForIntroThenShowGiftBox();
    void SendFreeTokensTransaction();
    void UnbindGiftBox();
    void UnbindTutorialClose();

    // The free-tokens record of this visit, kept so that a retry sends the same one.
    std::shared_ptr<backend::SpendableTransaction> _freeTokensRecord;
    bool _tutorialCloseBound = false;
};

}  // namespace session
