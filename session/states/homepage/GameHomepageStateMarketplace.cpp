// The homepage's marketplace: fetching and showing the market, the player's steps, the coin check
// and the spendable coin transaction of every purchase.
#include <memory>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadMarket.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/requests/RequestMarket.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/IWebService.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Log.h"
#include "engine/crypto/Guid.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/CancelledMarketPlaceTransactionPayload.h"
#include "host/analytics/EnteredMarketPlacePayload.h"
#include "host/analytics/InitializedMarketPlaceTransactionPayload.h"
#include "host/analytics/SelectedMarketPlaceActionPayload.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/homepage/GameHomepageState.h"
#include "session/ui/HomepageNavBarUI.h"

namespace session {

namespace {

// The sprites of a spendable map in its order; ids without a sprite are left out.
std::vector<std::shared_ptr<engine::Sprite>> SpritesOf(IGameDataManager* game, const backend::IdCounts& spendables) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // Without a game data manager there are no sprites to look up, so callers may pass null and
    // get an empty list.
    if (!game) return sprites;
    for (const auto& [id, count] : spendables) {
        std::shared_ptr<engine::Sprite> sprite = game->GetSpendableSprite(id);
        if (!sprite) {
            engine::Debug::LogWarning("GameHomepageState - no sprite for the spendable " + id);
            // A missing sprite shortens the list instead of leaving a gap, so positions need not
            // match the map. Counts are ignored too: a map of three ids with counts 5, 1 and 2,
            // the second without a sprite, gives two sprites.
            continue;
        }
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace

// --- opening the market --------------------------------------------------------------------------

void GameHomepageState::RequestMarketplace() {
    meta::MarketplaceUI* market = _marketplaceUI();
    if (!market) return;
    // Offline mode is tested before the connection, so a player in offline mode without a network
    // is told about the mode, not about a lost connection. Without a store neither test applies
    // and the request goes out.
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    if (store && store->UseOfflineMode()) {
        ShowFeatureNotAvailableInOfflineMode();
        return;
    }
    if (store && !store->HasInternetConnection()) {
        ShowInternetConnectionFailure();
        return;
    }
    if (requestMarketplace) return;  // the market opens on the answer already asked for
    // The last answer is dropped before the new request goes out. If this one fails, selections
    // and purchases then find no items, instead of working on prices from an earlier opening.
    marketplacePayload = nullptr;
    market->Show();
    auto parameters = std::make_shared<backend::RequestMarket::Parameters>();
    parameters->authToken = LegacyAuthToken();
    parameters->gameId = SelectedGameId();
    auto request = std::make_shared<backend::RequestMarket>(parameters);
    requestMarketplace = request;
    // A bare pointer used only for comparison, never dereferenced. Capturing the shared pointer in
    // handlers that the request itself holds would keep the request alive through its own
    // handlers.
    const backend::RequestMarket* sent = request.get();
    request->onSuccess += ForVisit([this, sent](std::shared_ptr<backend::PayloadMarket> payload) {
        // An answer counts only while its request is still the one held; once the field is cleared
        // or holds another request, a late answer is ignored. The field is cleared before the
        // answer is handled, so the market can be asked for again from then on.
        if (requestMarketplace.get() != sent) return;
        requestMarketplace = nullptr;
        DoRequestMarketplaceSuccess(payload);
    });
    // Error, timeout and drop share this handler. Whichever comes first clears the field, so a
    // further event from the same request stops at the comparison and the player sees one failure
    // message.
    auto failed = ForVisit([this, sent](backend::IWebService* webService) {
        if (requestMarketplace.get() != sent) return;
        requestMarketplace = nullptr;
        DoRequestMarketplaceError(webService);
    });
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    // A cancelled request frees the button too.
    request->onCancelled += ForVisit([this, sent](backend::IWebService*) {
        if (requestMarketplace.get() != sent) return;
        requestMarketplace = nullptr;
        // A cancel takes the spinner down without the connection message that the other failures
        // show.
        if (meta::MarketplaceUI* shown = _marketplaceUI()) shown->HideSpinner();
    });
    // Sent only after the field is set and the handlers are attached, so even an answer delivered
    // during the call would be recognised and handled.
    request->Send();
}

// The entry event is sent here and not on the tap, so a market that failed to load or was
// cancelled is not reported as entered. The payload may be null.
void GameHomepageState::DoRequestMarketplaceSuccess(std::shared_ptr<backend::PayloadMarket> payload) {
    if (host::IPlatformService* platform = _platformService()) {
        host::EnteredMarketPlacePayload event;
        event.gameId = SelectedGameId();
        event.gameSessionId = GameSessionId();
        event.screen = host::EnteredMarketPlacePayload::Values::Screen::SpendablesHomepage;
        platform->SendPayloadAnalytic(event);
    }
    // On a null payload the field stays null, as the request left it, so the purchase handlers
    // will find no items.
    if (payload) marketplacePayload = payload;
    // An answer without a payload is an empty market.
    PopulateMarketplaceUI(payload ? *payload : backend::PayloadMarket{});
    meta::MarketplaceUI* market = _marketplaceUI();
    if (!market) return;
    // These are assigned, not added as on the request, so opening the market again replaces the
    // handlers and one tap does not run them twice.
    market->OnSpecialItemClicked = engine::Bind(this, &GameHomepageState::DoMarketplaceSelectSpecialItem);
    market->OnPackItemClicked = engine::Bind(this, &GameHomepageState::DoMarketplaceSelectPackItem);
    market->OnShowSingleMarket = engine::Bind(this, &GameHomepageState::DoMarketplaceSelectSingleMarket);
    market->OnCancelMain = engine::Bind(this, &GameHomepageState::DoMarketplaceCancel);
    market->OnCancelPack = engine::Bind(this, &GameHomepageState::DoMarketplaceCancelPackItem);
    market->OnCancelSingles = engine::Bind(this, &GameHomepageState::DoMarketplaceCancelSingleMarket);
    market->OnCancelSpecial = engine::Bind(this, &GameHomepageState::DoMarketplaceCancelSpecialItem);
    market->OnPurchaseSpecialItemConfirmed = engine::Bind(this, &GameHomepageState::DoMarketplacePurchaseSpecialItem);
    market->OnPurchasePackItemConfirmed = engine::Bind(this, &GameHomepageState::DoMarketplacePurchasePackItem);
    market->OnPurchaseSingleItemsItemConfirmed =
        engine::Bind(this, &GameHomepageState::DoMarketplacePurchaseSingleItems);
    // The spinner comes down last, once the lists are filled and the buttons have their handlers.
    market->HideSpinner();
}

// Turns the three lists of the answer into the parameter structs of the market UI. It reads only
// its argument, so it works the same for a kept answer and for the empty market.
void GameHomepageState::PopulateMarketplaceUI(const backend::PayloadMarket& payload) {
    meta::MarketplaceUI* market = _marketplaceUI();
    if (!market) return;
    IGameDataManager* game = _gameDataManager();
    for (const auto& special : payload.Specials) {
        meta::MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters p;
        p.Id = special.Id;
        p.Title = special.Title;
        p.Cost = std::to_string(special.Cost);
        p.UnitCost = special.CostUnit;
        p.DiscountText = special.DiscountText;
        p.Description = special.Description;
        p.ExpirationDate = special.ExpirationDate;
        // An offer shows a sprite for each spendable it contains, while packs and singles show one
        // icon looked up by item id.
        p.Spendables = SpritesOf(game, special.Spendables);
        market->AddDataSpecialItem(p);
    }
    for (const auto& pack : payload.Packs) {
        meta::MarketplacePackItemUI::MarketplacePackItemParameters p;
        p.Id = pack.Id;
        p.Title = pack.Title;
        p.Cost = std::to_string(pack.Cost);
        p.UnitCost = pack.CostUnit;
        p.Description = pack.Description;
        p.DiscountText = pack.DiscountText;
        p.Image = GetMarketplaceItemIcon(pack.Id);
        market->AddDataPackItem(p);
    }
    // Must stay ahead of the loop below: run after it, the cleanup would take the newly added
    // singles with it.
    market->CleanupDataSingleMarket();
    for (const auto& single : payload.Singles) {
        meta::MarketplaceSingleItemUI::MarketplaceSingleItemParameters p;
        p.Title = single.Title;
        // Passed on without the text conversion used for offers and packs.
        p.Cost = single.Cost;
        p.Icon = GetMarketplaceItemIcon(single.Id);
        // The purchase of singles matches the cart against the first key of this map, not against
        // the item's id.
        p.Spendable = single.Spendables;
        p.Id = single.Id;
        market->AddDataSingleItem(p);
    }
}

// The caller has already released the request, so the market button can send a new one after this.
// A null web service only leaves the logged reason empty.
void GameHomepageState::DoRequestMarketplaceError(backend::IWebService* webService) {
    host::DeveloperLog::LogError("GameHomepageState - the market could not be loaded: " +
                                 (webService ? webService->Error() : std::string()));
    ShowInternetConnectionFailure();
    if (meta::MarketplaceUI* market = _marketplaceUI()) market->HideSpinner();
}

// --- the player's steps --------------------------------------------------------------------------

void GameHomepageState::SendSelectedMarketPlaceAction(const std::string& itemId, const std::string& itemType) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::SelectedMarketPlaceActionPayload event;
    event.gameId = SelectedGameId();
    event.gameSessionId = GameSessionId();
    event.itemId = itemId;
    event.itemType = itemType;
    platform->SendPayloadAnalytic(event);
}

// Shared by the four cancel handlers, which differ only in the screen they name. Without a
// platform service nothing is sent.
void GameHomepageState::SendCancelledMarketPlaceTransaction(const std::string& screen) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::CancelledMarketPlaceTransactionPayload event;
    event.gameId = SelectedGameId();
    event.gameSessionId = GameSessionId();
    event.screen = screen;
    platform->SendPayloadAnalytic(event);
}

void GameHomepageState::DoMarketplaceSelectSpecialItem(const std::string& id) {
    // This text goes out as the type when there is no kept answer or the id is not in it, so the
    // selection is still reported.
    std::string type = "null";
    if (marketplacePayload)
        for (const auto& special : marketplacePayload->Specials)
            if (special.Id == id) {
                type = special.Type;
                break;
            }
    SendSelectedMarketPlaceAction(id, type);
}

// Selecting only reports: nothing is reserved or stored, and a later purchase looks the pack up
// again by its id.
void GameHomepageState::DoMarketplaceSelectPackItem(const std::string& id) {
    std::string type = "null";
    if (marketplacePayload)
        for (const auto& pack : marketplacePayload->Packs)
            if (pack.Id == id) {
                type = pack.Type;
                break;
            }
    SendSelectedMarketPlaceAction(id, type);
}

// The player opens the whole list of singles here, so fixed names are sent in place of one item's
// id and type.
void GameHomepageState::DoMarketplaceSelectSingleMarket() {
    using Names = host::SelectedMarketPlaceActionPayload::Values::SingleMarket;
    SendSelectedMarketPlaceAction(Names::SingleSpendableIds, Names::SingleSpendableTypes);
}

// Leaving the main market sends two events, the cancellation and the time spent. The inner screens
// send just the cancellation.
void GameHomepageState::DoMarketplaceCancel() {
    SendCancelledMarketPlaceTransaction(host::CancelledMarketPlaceTransactionPayload::Values::Screen::MainMarket);
    host::IPlatformService* platform = _platformService();
    // Without an enter time there is no duration to report, so only the cancellation, already sent
    // above, goes out.
    if (!platform || !EnterTime()) return;
    host::SpentTimeInGamePayload payload(*EnterTime());
    // The backend still reads the legacy session id here.
    payload.gameSessionId = host::AppData::GameSessionId();
    payload.gameId = SelectedGameId();
    payload.screen = host::SpentTimeInGamePayload::Values::Screen::Market;
    platform->SendPayloadAnalytic(payload);
}

void GameHomepageState::DoMarketplaceCancelSpecialItem() {
    SendCancelledMarketPlaceTransaction(host::CancelledMarketPlaceTransactionPayload::Values::Screen::SpecialInfo);
}

void GameHomepageState::DoMarketplaceCancelPackItem() {
    SendCancelledMarketPlaceTransaction(host::CancelledMarketPlaceTransactionPayload::Values::Screen::PackInfo);
}

void GameHomepageState::DoMarketplaceCancelSingleMarket() {
    SendCancelledMarketPlaceTransaction(host::CancelledMarketPlaceTransactionPayload::Values::Screen::SingleMarket);
}

// --- purchases -----------------------------------------------------------------------------------

namespace {
// Returns a pointer into the given vector, valid only while that vector lives unchanged. The first
// match wins when an id is repeated.
template <class Item>
const Item* FindById(const std::vector<Item>& items, const std::string& id) {
    for (const Item& item : items)
        if (item.Id == id) return &item;
    return nullptr;
}
}  // namespace

// With no kept answer, or an id it does not hold, the spendables are null and the cost is 0.
// PurchaseMarketItem stops on the null before it looks at the cost, so the 0 never becomes a free
// purchase.
void GameHomepageState::DoMarketplacePurchaseSpecialItem(const std::string& id) {
    const backend::PayloadMarketSpecialItem* found =
        marketplacePayload ? FindById(marketplacePayload->Specials, id) : nullptr;
    PurchaseMarketItem("special offer", id, found ? &found->Spendables : nullptr, found ? found->Cost : 0);
}

void GameHomepageState::DoMarketplacePurchasePackItem(const std::string& id) {
    const backend::PayloadMarketItem* found = marketplacePayload ? FindById(marketplacePayload->Packs, id) : nullptr;
    PurchaseMarketItem("pack", id, found ? &found->Spendables : nullptr, found ? found->Cost : 0);
}

void GameHomepageState::PurchaseMarketItem(const std::string& what, const std::string& id,
                                           const Cart* spendables, int cost) {
    // One request in flight, for offers and packs alike.
    DisposeSpendableTransaction();
    // The spinner goes up before the checks, so every early return below has to take it down. Once
    // a request is sent, its success or error handler does that.
    ShowSpinner();
    if (meta::MarketplaceUI* market = _marketplaceUI()) market->HideTween();
    if (!spendables) {
        // Nothing to buy: the spinner must not stay up over the homepage.
        engine::Debug::LogError("GameHomepageState - no " + what + " with the id " + id);
        HideSpinner();
        ShowDatabaseConnectionFail();
        return;
    }
    IUserGameDataManager* user = _userGameDataManager();
    // A balance equal to the cost is enough: 300 coins buy an item of 300, while 250 lead to the
    // coin shop. A missing user data manager counts as 0 coins.
    if ((user ? user->Coins() : 0) < cost) {
        NotEnoughCoins();
        return;
    }
    BuildMarketplaceSpendablesTransaction(*spendables, cost);
}

// The cart maps a spendable id to the number wanted. Only entries that match a single in the kept
// answer are priced and ordered; the rest are left out silently.
void GameHomepageState::DoMarketplacePurchaseSingleItems(const Cart& cart) {
    ShowSpinner();
    if (meta::MarketplaceUI* market = _marketplaceUI()) market->HideTween();
    int total = 0;
    Cart order;
    // For a cart of a: 2, b: 1, x: 3, with singles for a at 50 and b at 30, the total is 50 * 2 +
    // 30 * 1 = 130 and the order holds a: 2 and b: 1. The x matches nothing and adds no cost.
    for (const auto& [spendableId, count] : cart) {
        // Without a kept answer there are no prices, so the order stays empty and the total 0.
        if (!marketplacePayload) break;
        for (const auto& single : marketplacePayload->Singles) {
            // A single is recognised by the first spendable in its map. The empty test must come
            // first, since an empty map has no first entry to read.
            if (single.Spendables.Empty() || single.Spendables.begin()->first != spendableId) continue;
            // The backend takes the client's total as the price.
            total += single.Cost * count;
            order[spendableId] = count;
            // Stopping at the first match keeps a spendable offered by two singles from being
            // charged twice.
            break;
        }
    }
    IUserGameDataManager* user = _userGameDataManager();
    // The same rule as for offers and packs, applied to the whole order: if the total is too high
    // nothing is bought, not even the part the coins would cover.
    if ((user ? user->Coins() : 0) < total) {
        NotEnoughCoins();
        return;
    }
    // A cart that matched nothing still goes out (0 coins, nothing received), as the backend expects.
    BuildMarketplaceSpendablesTransaction(order, total);
}

// The common way out when the balance is too low. No transaction is built, and the spinner comes
// down even when there is no scene to open the shop.
void GameHomepageState::NotEnoughCoins() {
    if (IGameSceneController* scene = _gameSceneController()) scene->NativeCoinShop();
    HideSpinner();
}

void GameHomepageState::BuildMarketplaceSpendablesTransaction(const Cart& spendables, int cost) {
    // Offers and packs have already done this, but a purchase of singles arrives here without it,
    // so the call keeps the rule of one transaction at a time for them too.
    DisposeSpendableTransaction();
    backend::SpendableTransaction record = backend::SpendableCoinTransaction();
    record.spendables_received = spendables;
    record.game_id = SelectedGameId();
    record.coins_spent = cost;
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    parameters->authToken = LegacyAuthToken();
    parameters->spendableTransaction = record;
    auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    // Kept in the field so that the request in flight can be disposed of or observed; both outcome
    // handlers clear it.
    requestSpendableTransaction = request;
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        DoMarketplaceSpendableTransactionSuccess(answer);
    });
    // The three kinds of failure end in the same handler, so the player sees the same message for
    // each.
    auto failed =
        ForVisit([this](backend::IWebService* webService) { DoMarketplaceSpendableTransactionError(webService); });
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    request->Send();
}

void GameHomepageState::DoMarketplaceSpendableTransactionSuccess(
    std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
    requestSpendableTransaction = nullptr;
    // The answer is applied before the panel reads the balance further down; in the other order
    // the panel would show the coins from before the purchase.
    if (IUserGameDataManager* user = _userGameDataManager()) user->ProcessPayloadTransactionSpendable(answer);
    HideSpinner();
    // Without an inventory panel only the display is skipped; the purchase is already applied and
    // is still reported below.
    if (meta::InventoryPanelUI* inventory = _inventoryPanel()) {
        IGameDataManager* game = _gameDataManager();
        // The sprites come from what the backend says was received, not from what was ordered.
        // With no answer or no received list the panel is still told of the purchase, with no
        // sprites.
        auto sprites = answer && answer->spendablesReceived ? SpritesOf(game, *answer->spendablesReceived)
                                                            : std::vector<std::shared_ptr<engine::Sprite>>{};
        // The nav bar knows where its inventory button sits; the panel's own answer is a stand-in.
        HomepageNavBarUI* bar = _navBarUI();
        const engine::Vector2 target =
            bar ? bar->GetInventoryButtonViewportPosition() : inventory->GetInventoryButtonViewportPosition();
        inventory->SetCoinCount(_userGameDataManager() ? _userGameDataManager()->Coins() : 0);
        inventory->OnSpendablesPurchaseComplete(target, sprites);
    }
    // Without an answer there is no transaction id to report, so a default-constructed Guid fills
    // the field.
    SendInitializedMarketPlaceTransaction(true, "success", answer ? answer->id.ToString() : engine::crypto::Guid().ToString());
}

// Neither the balance nor the inventory is touched here. The failed attempt is still reported,
// with an empty response code when there is no web service.
void GameHomepageState::DoMarketplaceSpendableTransactionError(backend::IWebService* webService) {
    requestSpendableTransaction = nullptr;
    host::DeveloperLog::LogError("GameHomepageState - the market transaction failed: " +
                                 (webService ? webService->Error() : std::string()));
    ShowDatabaseConnectionFail();
    HideSpinner();
    SendInitializedMarketPlaceTransaction(false, webService ? webService->ResponseCode() : std::string(),
                                          engine::crypto::Guid().ToString());
}

// Called once the outcome of a sent transaction is known. Purchases stopped earlier, by an unknown
// id or too few coins, never reach it.
void GameHomepageState::SendInitializedMarketPlaceTransaction(bool success, const std::string& responseCode,
                                                              const std::string& transactionId) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::InitializedMarketPlaceTransactionPayload event;
    event.gameId = SelectedGameId();
    event.gameSessionId = GameSessionId();
    event.wasSuccessful = success;
    event.apiResponseCode = responseCode;
    event.transactionId = transactionId;
    platform->SendPayloadAnalytic(event);
}

}  // namespace session
