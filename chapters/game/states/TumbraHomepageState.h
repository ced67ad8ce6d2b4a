#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/payloads/PayloadTypes.h"
#include "backend/payloads/SpendableTransaction.h"
#include "engine/compat/DateTime.h"
#include "session/states/homepage/GameHomepageState.h"

namespace backend {
class IWebService;
struct PayloadTransactionSpendable;
}  // namespace backend
namespace meta {
class GiftBoxUI;
}
namespace host {
struct TappedButtonInTumbraPayload;
}

namespace chapters {

// The chapter game's homepage: until the player's gift box is rewarded it presents the gift box
// and records it as a "free_tokens" spendable transaction; its buttons and the time spent on it
// are reported.
class TumbraHomepageState : public session::GameHomepageState {
public:
    void ExitState(bool isExitImmediately) override;
    void EnterState() override;

    // Observers for tests.
    const std::optional<backend::SpendableTransaction>& FreeTokensRecord() const { return _freeTokensRecord; }

protected:
    meta::GiftBoxUI* _giftBox() const;

    void DoTutorialButtonClicked() override;
    void GoToGameSelector() override;
    void DoProfileButtonClicked() override;
    void DoInventoryButtonClicked() override;
    void DoInventoryCoinsButtonClicked() override;
    void DoInventoryBackButtonClicked() override;
    void DoLeaderboardButtonClicked() override;
    void DoLeaderboardExpanded(const std::string& challengeId) override;
    void DoLeaderboardCollapsed(const std::string& challengeId) override;
    // The homepage's time goes out once per visit as the chapter game's own record.
    void SendSpentTimeInGameAnalytic() override {}
    void CleanupState() override;

    // The gift box.
    virtual void PresentGiftBox();
    virtual void DoCompletedGiftboxAnimation();
    virtual void DoAwardedGiftBoxSpendable(const std::string& spendableId);
    virtual void ShowGiftBox();
    virtual void ShowGiftBoxDone() {}
    virtual void HideGiftBox();
    virtual void HideGiftBoxDone();
    virtual void PresentGiftBoxDone();
    virtual void RequestFreeTokensSpendableTransaction();
    virtual backend::IdCounts BuildGiftBoxSpendables();
    virtual void DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer);

    void DoSpendableTransactionError(backend::IWebService* webService);
    void RequestFreeTokensSpendableTransactionDone();

    std::optional<engine::compat::DateTime> _startTime;

private:
    void SendFreeTokensTransaction();
    void SendSpentTimeInTumbra();
    void SendTapped(host::TappedButtonInTumbraPayload payload);
    void SendTapped(const char* screen, const char* button);
    void UnbindGiftBox();

    // The gift's record, kept so that a retry sends the same one.
    std::optional<backend::SpendableTransaction> _freeTokensRecord;
    bool _giftBoxBound = false;
};

}  // namespace chapters
