#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"
#include "session/states/GameState.h"

namespace host {
class TweenAudio;
}
namespace backend {
class IWebService;
class RequestMarket;
class RequestTransactionSpendable;
struct PayloadMarket;
struct PayloadTransactionSpendable;
}  // namespace backend
namespace meta {
class HomepageUI;
class InventoryPanelUI;
class MarketplaceUI;
class MyStatsUI_RF;
}  // namespace meta

namespace session {

class HomepageNavBarUI;
class ItemCollectedSequenceUI;

// The place a player returns to between plays: the journal page, the nav bar and the inventory,
// and the routing of every action from there (a collectible's location, the challenge banner, the
// stats panel, the host's profile and coin shop, the marketplace, the tutorial, the way out to the
// game selector). Each game derives its own homepage from it.
class GameHomepageState : public GameState {
public:
    using Cart = engine::OrderedMap<std::string, int>;

    GameHomepageState();
    GameHomepageState(const GameHomepageState& other);

    // Set elsewhere (a chapter's outro) to make the next entry go straight on to that
    // collectible's location; empty for none. Held per engine, shared by every homepage.
    static std::string CollectibleRedirectID();
    static void SetCollectibleRedirectID(const std::string& id);

    void Setup() override;
    std::string StateKey() const override { return "HOMEPAGE"; }
    // A visit that carries a redirect goes on from here, once it has entered.
    void StartGame() override;

    // The homepage music, set in the scene.
    engine::Ref<host::TweenAudio> musicAudio;

    // Observers for tests and subclasses.
    const std::shared_ptr<backend::PayloadMarket>& MarketplacePayload() const { return marketplacePayload; }
    const std::shared_ptr<backend::RequestTransactionSpendable>& SpendableTransactionInFlight() const {
        return requestSpendableTransaction;
    }
    const std::string& PreviousMyStatsTab() const { return previousMyStatsTab; }

protected:
    std::string _viewVisit() const override { return "homepage"; }
    ItemCollectedSequenceUI* _itemCollectedSequenceUI() const;
    meta::MarketplaceUI* _marketplaceUI() const;
    meta::HomepageUI* _homepageUI() const;
    HomepageNavBarUI* _navBarUI() const;
    meta::MyStatsUI_RF* _myStatsUI() const;

    void SetupState() override;
    void StartState() override;
    void CleanupState() override;
    void InitState() override;
    void StartTransition() override;
    void StartProcess() override;
    void StopProcess() override;
    void DisposePendingRequests() override;
    void PresentExitUIDone() override;
    void SendSpentTimeInGameAnalytic() override;

    virtual void SetupLeaderboard();
    virtual void GoToCollectibleLocationState(const std::string& collectibleId);
    virtual void GoToGameSelector();
    virtual void DisposeSpendableTransaction();
    virtual void DoClickedChallengeBanner();
    virtual void DoProfileButtonClicked();
    virtual void DoInventoryButtonClicked();
    virtual void DoInventoryCoinsButtonClicked() {}
    virtual void DoInventoryBackButtonClicked() {}
    virtual void DoJournalCollectibleClicked(const std::string& collectibleId);
    virtual void DoLeaderboardButtonClicked();
    virtual void DoLeaderboardExpanded(const std::string& /*challengeId*/) {}
    virtual void DoLeaderboardCollapsed(const std::string& /*challengeId*/) {}
    // The marketplace.
    virtual void RequestMarketplace();
    virtual void DoRequestMarketplaceSuccess(std::shared_ptr<backend::PayloadMarket> payload);
    virtual void PopulateMarketplaceUI(const backend::PayloadMarket& payload);
    virtual void DoRequestMarketplaceError(backend::IWebService* webService);
    virtual void DoMarketplaceCancel();
    virtual void DoMarketplaceSelectSpecialItem(const std::string& id);
    virtual void DoMarketplaceCancelSpecialItem();
    virtual void DoMarketplacePurchaseSpecialItem(const std::string& id);
    virtual void DoMarketplaceSelectPackItem(const std::string& id);
    virtual void DoMarketplaceCancelPackItem();
    virtual void DoMarketplacePurchasePackItem(const std::string& id);
    virtual void DoMarketplaceSelectSingleMarket();
    virtual void DoMarketplaceCancelSingleMarket();
    virtual void DoMarketplacePurchaseSingleItems(const Cart& cart);
    virtual void OnCollectibleSequence(const std::string& collectibleID);

    void DoMarketplaceButtonClicked() { RequestMarketplace(); }
    void DoJournalCoinsButtonClicked();
    void DoButtonExitClicked();
    void DoLeaderboardProfileClicked(const std::string& userId);
    void DoMyStatsLeaderboardTabSelected();
    void DoMyStatsChallengesTabSelected();
    void DoMystatsBackButtonSelected();
    void DoMystatsBackHardwareButtonSelected();
    void DoMyStatsCoinsButtonSelected();
    void DoCompletedItemCollectedSequence();
    void BuildMarketplaceSpendablesTransaction(const Cart& spendables, int cost);
    // Buys one special offer or pack: none when the kept answer does not hold the id.
    void PurchaseMarketItem(const std::string& what, const std::string& id, const Cart* spendables,
                            int cost);
    void DoMarketplaceSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer);
    void DoMarketplaceSpendableTransactionError(backend::IWebService* webService);
    // Offered to the games' homepages; not sent by the base.
    void SendTappedCollectibleJournalAnalytic(const std::string& collectibleId);
    void SendViewedWheelOfFortuneAnalytics();

    std::shared_ptr<backend::RequestTransactionSpendable> requestSpendableTransaction;
    std::shared_ptr<backend::PayloadMarket> marketplacePayload;
    std::string previousMyStatsTab;

private:
    // The market request in flight, or none. Taps on the market button while it is out send no
    // second request, and only its own answer fills the lists, once.
    std::shared_ptr<backend::RequestMarket> requestMarketplace;

    void BindHandlers();
    void UnbindHandlers();
    void NotEnoughCoins();
    void SendSelectedMarketPlaceAction(const std::string& itemId, const std::string& itemType);
    void SendCancelledMarketPlaceTransaction(const std::string& screen);
    void SendInitializedMarketPlaceTransaction(bool success, const std::string& responseCode,
                                               const std::string& transactionId);
    std::string LegacyAuthToken() const;
    std::string SelectedGameId() const;
    std::optional<std::string> GameSessionId() const;

    // The visit was entered with a redirect: it shows nothing and goes on from StartGame.
    bool _isRedirectVisit = false;
    std::string _redirectId;
    bool _handlersBound = false;
};

}  // namespace session
