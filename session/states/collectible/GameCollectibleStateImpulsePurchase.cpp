// The spendables check before a collectible play, the impulse offer for missing spendables and the
// insufficient-spendables panel with its packs.
#include <memory>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/BackendServices.h"
#include "backend/web/IWebService.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/NumberFormat.h"
#include "engine/core/Log.h"
#include "host/analytics/FinalizedKeyImpulsePurchasePayload.h"
#include "host/analytics/InitializedImpulsePurchasePayload.h"
#include "host/analytics/ViewedImpulsePurchasePayload.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/IPlatformService.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "session/data/DataCollectible.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/collectible/GameCollectibleState.h"
#include "session/states/collectible/PendingImpulsePurchases.h"
#include "session/ui/IGameSceneUI.h"

namespace session {

namespace {

// These two values are what the viewed and initialized analytics carry as purchaseType;
// PurchaseType is what maps the coin-exchange flag onto them.
constexpr const char* kImpulseCoins = host::InitializedImpulsePurchasePayload::Values::Screen::impulseCoins;
constexpr const char* kImpulsePayment = host::InitializedImpulsePurchasePayload::Values::Screen::impulsePayment;

std::string PurchaseType(bool isCoinExchange) { return isCoinExchange ? kImpulseCoins : kImpulsePayment; }

// Looks the player's data up afresh through the app controller instead of through a state object,
// since the quiet handlers can run when no state is there to ask. Any missing link in the chain
// gives null.
IUserGameDataManager* CurrentUserGameData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    return appData ? appData->GetUserGameDataManager() : nullptr;
}

// Outcome handlers for a purchase record that no visit watches (sent again at entry, or left
// behind): the answer goes into the player's data and a paid record leaves the pending store; an
// error answer is dropped after logging (sending it again would only fail again); a drop or a
// time-out keeps a paid record for the next visit.
void BindQuietImpulseHandlers(backend::RequestTransactionSpendable& request, const std::string& userName) {
    // Coin records carry no impulse id here, so they yield an empty string and the handlers below
    // skip the pending store for them.
    const std::string impulseId = request.parameters->spendableTransaction.impulse_purchase_id.value_or("");
    // Plain assignment, not +=, so whatever handlers a visit had attached to this request are
    // replaced. The lambdas capture copies of the user name and id and no state pointer, so they
    // can outlive the visit and still settle the record under the user who bought it.
    request.onSuccess = [userName, impulseId](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        if (!impulseId.empty()) PendingImpulsePurchases().Remove(userName, impulseId);
        if (IUserGameDataManager* user = CurrentUserGameData()) user->ProcessPayloadTransactionSpendable(answer);
    };
    request.onError = [userName, impulseId](backend::IWebService* webService) {
        host::DeveloperLog::LogError("GameCollectibleState - impulse purchase record refused: " +
                                     (webService ? webService->Error() : std::string()));
        if (!impulseId.empty()) PendingImpulsePurchases().Remove(userName, impulseId);
    };
    // Leaves the store untouched on purpose: the entry that stays there is what
    // ResendPaidImpulsePurchases picks up later.
    auto keep = [](backend::IWebService*) {
        host::DeveloperLog::LogWarning("GameCollectibleState - impulse purchase record not delivered; kept");
    };
    request.onDrop = keep;
    request.onTimeout = keep;
}

}  // namespace

// --- the check ----------------------------------------------------------------------------------

void GameCollectibleState::CheckForRequiredSpendables() {
    // Entry point of the flow, and also where it returns after a purchase: both the impulse and
    // the pack success paths call this again, so the play goes on only once the player's updated
    // data passes the check.
    IGameDataManager* game = _gameDataManager();
    IUserGameDataManager* user = _userGameDataManager();
    std::shared_ptr<DataCollectible> collectible = game ? game->GetSelectedCollectibleData() : nullptr;
    // A missing game manager also ends here, because it leaves collectible null; game can
    // therefore be dereferenced further down without its own test.
    if (!collectible) {
        engine::Debug::LogError("GameCollectibleState - no collectible selected for the spendables check");
        return;
    }
    // Without user data the check cannot pass, so the player is treated as lacking the spendables
    // and goes on to a panel, with an empty sprite list.
    if (user && user->HasRequiredSpendables(collectible->SpendablesRequired)) {
        CheckForRequiredSpendablesDone();
        return;
    }
    IGameDataManager::SpriteMap sprites = game->GetSpendablesRequiredSprites(collectible->Id);
    SpriteStates states = user ? user->GetSpendablesSpritesState(collectible->SpendablesRequired, sprites)
                               : SpriteStates{};
    // Kept because the packs panel may open much later, after a failed or refused offer, and then
    // shows these same states instead of working them out again.
    currentImpulseSpendables = states;
    // The offer needs both its panel and a live backend. If either is missing, the packs panel is
    // opened directly, without requesting an offer.
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    if (!_impulsePurchasePanel() || (store && store->UseOfflineMode()))
        ShowInsufficientSpendablesPanel(collectible, states);
    else
        ShowImpulsePurchasePanel(collectible);
}

// --- the offer ----------------------------------------------------------------------------------

void GameCollectibleState::ShowImpulsePurchasePanel(const std::shared_ptr<DataCollectible>& collectible) {
    // Asks the backend for an offer and wires the panel's decline callbacks. Nothing is shown from
    // here: the panel opens from ShowImpulseOffer once the answer has arrived and carries an
    // offer.
    if (!collectible) return;
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseData::Parameters>();
    core::IAppDataManager* appData = _appDataManager();
    parameters->authToken = appData ? appData->GetAuthToken() : std::string();
    parameters->collectibleId = collectible->Id;
    parameters->gameId = SelectedGameId();
    auto request = std::make_shared<backend::RequestImpulsePurchaseData>(parameters);
    // The answer comes back through DoImpulsePurchaseDataLoadSuccess, which decides between the
    // offer and the plain packs panel.
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadImpulsePurchaseData> offer) {
        DoImpulsePurchaseDataLoadSuccess(offer);
    });
    // A drop or a time-out tells the player too, rather than leaving them without any panel.
    auto failed = ForVisit([this](backend::IWebService* webService) { DoImpulsePurchaseDataLoadError(webService); });
    request->onError += failed;
    request->onDrop += failed;
    request->onTimeout += failed;
    request->Send();

    if (meta::ImpulsePurchaseUI* panel = _impulsePurchasePanel()) {
        panel->AddDataCollectible(collectible->GetItemDisplayName());
        // A failed purchase leads on to the packs, while the two denial callbacks below send
        // nothing but analytics.
        panel->OnPurchaseFailed = engine::Bind(this, &GameCollectibleState::ShowInsufficientSpendablesPanelFromImpulseDenied);
        panel->OnPurchaseDeniedExplicit = engine::Bind(this, &GameCollectibleState::DoImpulsePurchaseDeniedExplicit);
        panel->OnPurchaseDeniedCountdownExpired =
            engine::Bind(this, &GameCollectibleState::DoImpulsePurchaseDeniedCountdownExpired);
    }
}

// Shared by error, drop and time-out, so webService may be null; the log line then just ends
// without a reason.
void GameCollectibleState::DoImpulsePurchaseDataLoadError(backend::IWebService* webService) {
    host::DeveloperLog::LogError("GameCollectibleState - impulse offer not loaded: " +
                                 (webService ? webService->Error() : std::string()));
    ShowInternetConnectionFailure();
}

void GameCollectibleState::DoImpulsePurchaseDataLoadSuccess(std::shared_ptr<backend::PayloadImpulsePurchaseData> offer) {
    if (!offer) {
        ShowInternetConnectionFailure();
        return;
    }
    // The whole answer is copied, packs included, because later steps read it long after this
    // callback: the confirmation, the packs panel, the pack lookup and the analytics. It has to be
    // stored before either panel opens, since the packs panel picks its online or offline form by
    // whether this is set.
    impulsePurchaseItem = *offer;
    // Cleared here too so that an answer without an offer does not leave the previous offer's
    // sprites behind; ShowImpulseOffer does its own clearing when there is one.
    spendablesImpulseData.clear();
    if (!offer->ImpulsePurchase) {
        // Nothing to offer: the packs are all the player can buy.
        host::DeveloperLog::LogWarning("GameCollectibleState - the impulse answer carries no offer");
        ShowInsufficientSpendablesPanelFromImpulseDenied();
        return;
    }
    ShowImpulseOffer(*offer->ImpulsePurchase);
}

// Fills the panel in one of two forms, coin exchange or payment, depending on whether the player's
// coins cover the coin price. The chosen form is remembered in impulseIsCoinsExchange for the
// analytics.
void GameCollectibleState::ShowImpulseOffer(const backend::PayloadImpulsePurchaseItem& item) {
    spendablesImpulseData.clear();
    IGameDataManager* game = _gameDataManager();
    // The list pairs a sprite with a count and is used twice: by the offer panel now and by the
    // reward panel after a successful purchase. Without a game manager the sprites are null but
    // the counts are still there.
    for (const auto& [spendableId, count] : item.spendables)
        spendablesImpulseData.emplace_back(game ? game->GetSpendableSprite(spendableId) : nullptr, count);

    meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters parameters;
    parameters.SecondsToPurchase = 10;
    parameters.Price = item.price;
    parameters.Spendables = spendablesImpulseData;
    parameters.OnPurchaseButtonSelected = engine::Bind(this, &GameCollectibleState::DoUserConfirmImpulsePurchase);
    IUserGameDataManager* user = _userGameDataManager();
    // Missing user data counts as zero coins, which steers any offer with a positive coin price to
    // the payment form.
    const int coins = user ? user->Coins() : 0;
    meta::ImpulsePurchaseUI* panel = _impulsePurchasePanel();
    // Having exactly the price is enough for an exchange. With a coinPrice of 50, a player holding
    // 49 coins gets the payment form and one holding 50 gets the exchange form.
    if (coins < item.coinPrice) {
        parameters.Message = GetImpulsePurchaseMessage();
        parameters.PurchaseButtonTitle = host::LocTranslations::GetTranslation("CORE_IMPULSEPURCHASE_PURCHASE_BUTTON", "");
        impulseIsCoinsExchange = false;
        if (panel) panel->AddDataMagicPouch(std::move(parameters));
    } else {
        // Replaces the payment price set above with the coin price and the translated word for
        // coins, so a coinPrice of 50 reads as 50, a space and that word.
        parameters.Price = std::to_string(item.coinPrice) + " " + host::LocTranslations::GetTranslation("CORE_COINS", "");
        parameters.Message = GetImpulseExchangeMessage();
        parameters.PurchaseButtonTitle = host::LocTranslations::GetTranslation("CORE_IMPULSEPURCHASE_EXCHANGE_BUTTON", "");
        impulseIsCoinsExchange = true;
        if (panel) panel->AddDataExchange(std::move(parameters));
    }
    // Must follow the branch above, which sets the flag this reads.
    SendViewedImpulsePurchaseAnalytic(PurchaseType(impulseIsCoinsExchange));
    if (panel) panel->Show();
}

std::string GameCollectibleState::GetImpulsePurchaseMessage() const {
    return host::LocTranslations::GetTranslation("PLUMORA_IMPULSEPURCHASE_PURCHASE_MESSAGE", "");
}

std::string GameCollectibleState::GetImpulseExchangeMessage() const {
    return host::LocTranslations::GetTranslation("PLUMORA_IMPULSEPURCHASE_EXCHANGE_MESSAGE", "");
}

// --- confirming and recording the purchase ------------------------------------------------------

void GameCollectibleState::DoUserConfirmImpulsePurchase(bool isCoinExchange) {
    // Clears whatever an earlier confirmation left behind before a new record is built, so that a
    // late host answer cannot be matched to an abandoned offer. DropPendingImpulsePurchase acts
    // only while a host payment is still awaited, so a record already marked paid stays in the
    // store.
    DisposeSpendableTransaction();
    DropPendingImpulsePurchase();
    // Points into impulsePurchaseItem rather than copying it; it holds only as long as that member
    // is not replaced, which is why the records below copy the fields they need.
    const backend::PayloadImpulsePurchaseItem* item =
        impulsePurchaseItem && impulsePurchaseItem->ImpulsePurchase ? &*impulsePurchaseItem->ImpulsePurchase : nullptr;
    if (!item) {
        engine::Debug::LogError("GameCollectibleState - an impulse purchase was confirmed without an offer");
        return;
    }
    ShowSpinner();
    // The two kinds of purchase differ in when the backend hears of them. A coin exchange is sent
    // at once, while a payment is only prepared here and is sent from DoReceiveImpulsePurchase
    // after the host has confirmed it.
    if (isCoinExchange) {
        // No impulse id is set on a coin record, so the outcome handlers leave the pending store
        // alone for it.
        backend::SpendableCoinTransaction record;
        record.spendables_received = item->spendables;
        record.game_id = SelectedGameId();
        record.coins_spent = item->coinPrice;
        SendImpulseRecord(record);
    } else {
        backend::SpendableImpulsePurchaseTransaction record;
        record.spendables_received = item->spendables;
        record.game_id = SelectedGameId();
        record.impulse_purchase_id = item->id;
        // DoReceiveImpulsePurchase refuses to go on without this record, and a retry after a lost
        // delivery is built from it.
        _impulseRecord = record;
        // Kept, unsent, until the host reports the payment; stored so that a payment taken while the
        // app dies is not lost.
        auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
        core::IAppDataManager* appData = _appDataManager();
        parameters->authToken = appData ? appData->GetAuthToken() : std::string();
        parameters->spendableTransaction = record;
        requestSpendableTransaction = std::make_shared<backend::RequestTransactionSpendable>(parameters);
        // Stored before the host is messaged, so an entry exists by the time a payment can happen.
        // It becomes a paid one only through MarkPaid.
        PendingImpulsePurchases().Add(UserName(), record);
        // The flag and the id must both be set before the message goes out, because
        // DoReceiveImpulsePurchase ignores any answer that arrives while the flag is down.
        _awaitingHostPayment = true;
        _awaitingImpulseId = item->id;
        if (host::IPlatformService* platform = _platformService()) {
            host::PayloadMessageUI message;
            message.Message = "4";
            message.Value = item->packId;
            message.Id = item->id;
            message.GameId = SelectedGameId();
            platform->SendPayloadMessage(message);
        }
    }
    SendInitializedImpulsePurchaseAnalytic(PurchaseType(impulseIsCoinsExchange), "0",
                                           host::InitializedImpulsePurchasePayload::Values::Event::Purchase);
}

// Builds a new request on each call, which makes it fit for both a first coin exchange and a
// retry. Retrying a paid offer through here sends the record again with the current auth token and
// does not ask the host for a second payment.
void GameCollectibleState::SendImpulseRecord(const backend::SpendableTransaction& record) {
    _impulseRecord = record;
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    core::IAppDataManager* appData = _appDataManager();
    parameters->authToken = appData ? appData->GetAuthToken() : std::string();
    parameters->spendableTransaction = record;
    requestSpendableTransaction = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    AttachImpulseHandlers(requestSpendableTransaction);
    // Raised before Send so that an answer arriving during the call can lower it again and leave
    // it down. The retry closure reads it to avoid a second copy on the wire.
    _impulseInFlight = true;
    requestSpendableTransaction->Send();
}

// Handlers are added with +=, so call this once per request; a second call would process the same
// answer twice. For a paid offer that moment is the host's confirmation, not the confirmation by
// the player.
void GameCollectibleState::AttachImpulseHandlers(const std::shared_ptr<backend::RequestTransactionSpendable>& request) {
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        DoSpendableTransactionSuccessImpulsePurchase(answer);
    });
    request->onError +=
        ForVisit([this](backend::IWebService* webService) { DoSpendableTransactionErrorImpulsePurchase(webService); });
    auto retry =
        ForVisit([this](backend::IWebService* webService) { DoSpendableTransactionRetryImpulsePurchase(webService); });
    // Drop and time-out leave it open whether the record arrived, so both go to the retry path,
    // which keeps the record.
    request->onDrop += retry;
    request->onTimeout += retry;
}

// Second half of a paid purchase, run when the host reports how the payment went. Success marks
// the stored entry as paid and sends the prepared request; failure discards both and falls back to
// the packs.
void GameCollectibleState::DoReceiveImpulsePurchase(bool success) {
    if (!_awaitingHostPayment || !requestSpendableTransaction || !_impulseRecord) {
        // Only a paid offer confirmed in this visit waits for the host's word.
        host::DeveloperLog::LogWarning(std::string("GameCollectibleState - host purchase answer ignored: ") +
                                       (success ? "true" : "false"));
        return;
    }
    if (!success) {
        // Goes first because it needs the awaiting flag and id to find the stored entry; it also
        // hides the spinner shown at confirmation.
        DropPendingImpulsePurchase();
        DisposeSpendableTransaction();
        ShowInsufficientSpendablesPanelFromImpulseDenied();
        return;
    }
    // Lowered before anything is sent, so a repeated host answer is ignored: if true arrives
    // twice, the second one stops at the check above and the record is sent once.
    _awaitingHostPayment = false;
    // Marked paid before the send, so that if the app closes before the backend answers, the entry
    // is already one to send again. The id is cleared only afterwards, since this call needs it.
    PendingImpulsePurchases().MarkPaid(UserName(), _awaitingImpulseId);
    _awaitingImpulseId.clear();
    // The backend records the paid offer only now that the host has taken the payment.
    AttachImpulseHandlers(requestSpendableTransaction);
    _impulseInFlight = true;
    requestSpendableTransaction->Send();
}

void GameCollectibleState::DropPendingImpulsePurchase() {
    // The flag separates an unpaid offer from a paid one. Once the host has confirmed, the flag is
    // down and this does nothing, so a record whose payment was taken cannot be thrown away from
    // here.
    if (!_awaitingHostPayment) return;
    HideSpinner();
    PendingImpulsePurchases().Remove(UserName(), _awaitingImpulseId);
    _awaitingHostPayment = false;
    _awaitingImpulseId.clear();
    _impulseRecord.reset();
}

void GameCollectibleState::DoSpendableTransactionSuccessImpulsePurchase(
    std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
    // Finishes a delivered purchase, coin or paid: the stored entry goes, the reward is shown, the
    // player's data is updated, and then the spendables are checked again.
    _impulseInFlight = false;
    // The id is read from the record, so this has to come before the reset below. Coin exchanges
    // have no id and skip it.
    if (_impulseRecord && _impulseRecord->impulse_purchase_id)
        PendingImpulsePurchases().Remove(UserName(), *_impulseRecord->impulse_purchase_id);
    _impulseRecord.reset();
    if (meta::ImpulsePurchaseRewardUI* reward = _impulsePurchaseRewardPanel()) {
        meta::ImpulsePurchaseRewardUI::ImpulsePurchaseRewardUIPanelParamaters data;
        data.Message = host::LocTranslations::GetTranslation("CORE_IMPULSEPURCHASE_TRANSACTION_COMPLETE", "");
        data.SpendablesEarned = GetSpendablesSpritesForImpulsePurchase();
        reward->AddData(std::move(data));
        reward->Show();
    }
    // Must come before ImpulsePurchaseSpendableTransactionDone, whose new check reads the player's
    // data; checked earlier, the spendables just bought would still be missing.
    if (IUserGameDataManager* user = _userGameDataManager()) user->ProcessPayloadTransactionSpendable(answer);
    ImpulsePurchaseSpendableTransactionDone();
    SendFinalizedImpulsePurchaseAnalytics(true);
}

// Tells a refusal from a lost delivery by the response code. An empty code means the backend gave
// no verdict, so the record is kept and retried; any other code settles it as refused.
void GameCollectibleState::DoSpendableTransactionErrorImpulsePurchase(backend::IWebService* webService) {
    // No answer at all (the connection broke on the way) is a record not delivered, not a
    // refusal: the player has paid, so it is kept for a retry and the next entry.
    if (!webService || webService->ResponseCode().empty()) {
        DoSpendableTransactionRetryImpulsePurchase(webService);
        return;
    }
    _impulseInFlight = false;
    host::DeveloperLog::LogError("GameCollectibleState - impulse purchase record refused: " +
                                 (webService ? webService->Error() : std::string()));
    // Refused, not lost: sending it again would only be refused again.
    if (_impulseRecord && _impulseRecord->impulse_purchase_id)
        PendingImpulsePurchases().Remove(UserName(), *_impulseRecord->impulse_purchase_id);
    // With the record gone, a retry closure left over from an earlier failure finds nothing to
    // send and returns.
    _impulseRecord.reset();
    HideSpinner();
    ShowInternetConnectionFailure();
    ImpulsePurchaseSpendableTransactionRefused();
}

// Keeps both _impulseRecord and the stored entry, so the purchase can be completed from the retry
// message or, for a paid offer, at a later entry.
void GameCollectibleState::DoSpendableTransactionRetryImpulsePurchase(backend::IWebService* /*webService*/) {
    _impulseInFlight = false;
    host::DeveloperLog::LogWarning("GameCollectibleState - impulse purchase record not delivered");
    HideSpinner();
    ShowRetryMessage("CORE_CONNECTION_FAIL_RESTART_APP",
                     "Connection failure. Please check connection and restart the app.",
                     engine::Bind(this, [this] {
                         // The message may be answered when it no longer applies. A send already
                         // under way or a record already settled makes this a no-op, so the same
                         // purchase is not sent twice in parallel.
                         if (_impulseInFlight || !_impulseRecord) return;
                         ShowSpinner();
                         SendImpulseRecord(*_impulseRecord);
                     }));
}

GameCollectibleState::SpriteCounts GameCollectibleState::GetSpendablesSpritesForImpulsePurchase() const {
    return spendablesImpulseData;
}

// Goes back to the check instead of straight on to the play, since the offer may not have covered
// everything the collectible needs; in that case the player is led to a panel again.
void GameCollectibleState::ImpulsePurchaseSpendableTransactionDone() {
    HideSpinner();
    CheckForRequiredSpendables();
}

// Sends the stored records for this user and the selected game again, each in its own request. The
// quiet handlers settle them without any panel or spinner, so a failure here does not interrupt
// the visit.
void GameCollectibleState::ResendPaidImpulsePurchases() {
    const std::string userName = UserName();
    core::IAppDataManager* appData = _appDataManager();
    for (const PendingImpulsePurchases::Entry& entry :
         PendingImpulsePurchases().ForGame(userName, SelectedGameId(), true)) {
        auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
        parameters->authToken = appData ? appData->GetAuthToken() : std::string();
        parameters->spendableTransaction = entry.transaction;
        auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
        BindQuietImpulseHandlers(*request, userName);
        host::DeveloperLog::Log("GameCollectibleState - sending a paid impulse purchase again: " +
                                entry.transaction.impulse_purchase_id.value_or(""));
        request->Send();
    }
}

// Lets go of the current request without cancelling it. The quiet handlers take the place of the
// visit's own, so an answer that comes later still reaches the player's data and the pending store
// but no longer touches this state.
void GameCollectibleState::DetachImpulseTransaction() {
    std::shared_ptr<backend::RequestTransactionSpendable> request = std::move(requestSpendableTransaction);
    requestSpendableTransaction = nullptr;
    _impulseInFlight = false;
    if (request) BindQuietImpulseHandlers(*request, UserName());
}

// --- declining ----------------------------------------------------------------------------------

void GameCollectibleState::ShowInsufficientSpendablesPanelFromImpulseDenied() {
    // Takes the collectible as selected now but the sprite states as saved by the last check. A
    // null collectible is acceptable, as the panel then gets an empty item name.
    IGameDataManager* game = _gameDataManager();
    ShowInsufficientSpendablesPanel(game ? game->GetSelectedCollectibleData() : nullptr, currentImpulseSpendables);
}

// Reports the time left on the countdown; the expired case below reports zero with its own event
// type, so the two can be told apart in the analytics.
void GameCollectibleState::DoImpulsePurchaseDeniedExplicit(bool isCoinExchange, float secondsRemaining) {
    SendInitializedImpulsePurchaseAnalytic(PurchaseType(isCoinExchange), engine::compat::ToString(secondsRemaining),
                                           host::InitializedImpulsePurchasePayload::Values::Event::Dismiss);
}

void GameCollectibleState::DoImpulsePurchaseDeniedCountdownExpired(bool isCoinExchange) {
    SendInitializedImpulsePurchaseAnalytic(PurchaseType(isCoinExchange), "0",
                                           host::InitializedImpulsePurchasePayload::Values::Event::TimeOut);
}

// --- the insufficient-spendables panel ----------------------------------------------------------

void GameCollectibleState::ShowInsufficientSpendablesPanel(const std::shared_ptr<DataCollectible>& collectible,
                                                           const SpriteStates& spendables) {
    // Opens the packs panel in one of two forms. The choice depends on whether an offer answer was
    // ever stored, not on the current connection, so packs loaded earlier can still be shown after
    // the connection is gone.
    meta::InsufficientSpendablesPanelUI* panel = _insufficientSpendablesPanel();
    if (!panel) {
        engine::Debug::LogWarning("GameCollectibleState - no insufficient-spendables panel in the scene");
        return;
    }
    meta::InsufficientSpendablesPanelUI::Parameters parameters;
    parameters.ItemName = collectible ? collectible->GetItemDisplayName() : std::string();
    for (const auto& [sprite, enough] : spendables) parameters.Spendables.emplace_back(sprite, enough);
    parameters.Packs = GetUIParametersForImpulsePacks(impulsePurchaseItem);
    if (impulsePurchaseItem) {
        panel->Init(parameters);
        // The selection callback is set only in this form, because the offline form has no loaded
        // packs to look up.
        panel->OnImpulsePackSelected = engine::Bind(this, &GameCollectibleState::DoImpulsePackSelected);
    } else {
        panel->InitOffline(parameters);
    }
    if (IGameSceneUI* ui = _gameSceneUI())
        ui->ShowUIPanel(panel, ForVisit([this] { ShowUseSpendablesPanelDone(); }));
}

std::vector<meta::InsufficientSpendablesPackItemUI::Parameters> GameCollectibleState::GetUIParametersForImpulsePacks(
    const std::optional<backend::PayloadImpulsePurchaseData>& offer) const {
    std::vector<meta::InsufficientSpendablesPackItemUI::Parameters> packs;
    // No stored answer gives an empty list, which is what the offline form of the panel receives.
    if (!offer) return packs;
    for (const backend::PayloadMarketItem& pack : offer->Packs) {
        meta::InsufficientSpendablesPackItemUI::Parameters item;
        item.Id = pack.Id;
        item.Icon = GetMarketplaceItemIcon(pack.Id);
        item.Title = pack.Title;
        item.Cost = std::to_string(pack.Cost);
        packs.push_back(std::move(item));
    }
    return packs;
}

// Resolves the id against the stored answer and takes the first match; an unknown id is ignored.
// The coins then decide between the native coin shop and an immediate purchase.
void GameCollectibleState::DoImpulsePackSelected(const std::string& packId) {
    if (!impulsePurchaseItem) return;
    const backend::PayloadMarketItem* pack = nullptr;
    for (const backend::PayloadMarketItem& candidate : impulsePurchaseItem->Packs)
        if (candidate.Id == packId) {
            pack = &candidate;
            break;
        }
    if (!pack) return;
    IUserGameDataManager* user = _userGameDataManager();
    // Exactly enough coins will do: for a pack costing 100, a player with 99 is sent to the shop
    // and one with 100 buys it. Missing user data counts as zero coins.
    if ((user ? user->Coins() : 0) < pack->Cost) {
        if (IGameSceneController* scene = _gameSceneController()) scene->NativeCoinShop();
        // Closes the packs panel as well, although no transaction took place, so it does not stay
        // open once the shop has been called.
        DoImpulseCoinTransactionDone();
        return;
    }
    ShowSpinner();
    BuildImpulsePackCoinTransaction(*pack);
}

void GameCollectibleState::BuildImpulsePackCoinTransaction(const backend::PayloadMarketItem& pack) {
    // The pack's contents and cost are copied into the record, so a retry does not depend on the
    // offer still being loaded.
    backend::SpendableCoinTransaction record;
    record.spendables_received = pack.Spendables;
    record.game_id = SelectedGameId();
    record.coins_spent = pack.Cost;
    // Kept until its answer: a failed purchase is retried with the same record.
    _packRecord = record;
    SendImpulsePackRecord(record);
}

void GameCollectibleState::SendImpulsePackRecord(const backend::SpendableCoinTransaction& record) {
    // Pack purchases share requestSpendableTransaction and _impulseInFlight with impulse
    // purchases, so the earlier request has to be disposed of before a new one takes its place.
    DisposeSpendableTransaction();
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    core::IAppDataManager* appData = _appDataManager();
    parameters->authToken = appData ? appData->GetAuthToken() : std::string();
    parameters->spendableTransaction = record;
    requestSpendableTransaction = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    requestSpendableTransaction->onSuccess += ForVisit(
        [this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) { DoImpulseCoinTransactionSuccess(answer); });
    // Unlike an impulse record, a pack has one handler for error, time-out and drop: all three
    // keep _packRecord and offer a retry.
    auto failed = ForVisit([this](backend::IWebService* webService) { DoImpulseCoinTransactionError(webService); });
    requestSpendableTransaction->onError += failed;
    requestSpendableTransaction->onTimeout += failed;
    requestSpendableTransaction->onDrop += failed;
    _impulseInFlight = true;
    requestSpendableTransaction->Send();
}

void GameCollectibleState::DoImpulseCoinTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
    _impulseInFlight = false;
    _packRecord.reset();
    // The answer goes into the player's data before the check below, which would otherwise still
    // find the spendables missing and bring up a panel again.
    if (IUserGameDataManager* user = _userGameDataManager()) user->ProcessPayloadTransactionSpendable(answer);
    DoImpulseCoinTransactionDone();
    CheckForRequiredSpendables();
}

// Leaves _packRecord set, since the retry message reads it; success is what clears it.
void GameCollectibleState::DoImpulseCoinTransactionError(backend::IWebService* webService) {
    _impulseInFlight = false;
    engine::Debug::LogError("GameCollectibleState - pack purchase failed: " +
                            (webService ? webService->Error() : std::string()));
    // The player is told and may retry the same purchase; the packs stay on offer meanwhile.
    HideSpinner();
    ShowInsufficientSpendablesPanelFromImpulseDenied();
    ShowRetryMessage("CORE_CONNECTION_FAIL_RESTART_APP",
                     "Connection failure. Please check connection and restart the app.", ForVisit([this] {
                         // Stops a second send while one is running, and does nothing if the pack
                         // has meanwhile been bought and its record cleared.
                         if (_impulseInFlight || !_packRecord) return;
                         ShowSpinner();
                         SendImpulsePackRecord(*_packRecord);
                     }));
}

// Shared end of the pack flow, reached after a purchase and after the detour to the coin shop. It
// leaves the pack record alone.
void GameCollectibleState::DoImpulseCoinTransactionDone() {
    HideSpinner();
    if (meta::InsufficientSpendablesPanelUI* panel = _insufficientSpendablesPanel()) panel->HideTween();
}

// --- analytics ----------------------------------------------------------------------------------

void GameCollectibleState::SendViewedImpulsePurchaseAnalytic(const std::string& purchaseType) {
    host::IPlatformService* platform = _platformService();
    // A view is reported only with an offer to describe, so nothing is sent without one.
    if (!platform || !impulsePurchaseItem || !impulsePurchaseItem->ImpulsePurchase) return;
    const backend::PayloadImpulsePurchaseItem& item = *impulsePurchaseItem->ImpulsePurchase;
    core::IAppDataManager* appData = _appDataManager();
    host::ViewedImpulsePurchasePayload payload;
    payload.gameSessionId = appData ? appData->GetSessionId("Game") : std::nullopt;
    payload.gameId = SelectedGameId();
    payload.purchaseType = purchaseType;
    payload.impulseId = item.id;
    payload.price = item.price;
    payload.coinPrice = item.coinPrice;
    payload.inGame = true;
    platform->SendPayloadAnalytic(payload);
}

void GameCollectibleState::SendInitializedImpulsePurchaseAnalytic(const std::string& purchaseType,
                                                                  const std::string& timeLeft,
                                                                  const std::string& eventType) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    core::IAppDataManager* appData = _appDataManager();
    host::InitializedImpulsePurchasePayload payload;
    payload.gameSessionId = appData ? appData->GetSessionId("Game") : std::nullopt;
    payload.gameId = SelectedGameId();
    payload.purchaseType = purchaseType;
    // Unlike the viewed event, this one is sent even without an offer; the id and prices then keep
    // the payload's defaults.
    if (impulsePurchaseItem && impulsePurchaseItem->ImpulsePurchase) {
        const backend::PayloadImpulsePurchaseItem& item = *impulsePurchaseItem->ImpulsePurchase;
        payload.impulseId = item.id;
        payload.price = item.price;
        payload.coinPrice = item.coinPrice;
    }
    payload.inGame = true;
    payload.eventType = eventType;
    payload.timeRemaining = timeLeft;
    platform->SendPayloadAnalytic(payload);
}

void GameCollectibleState::SendFinalizedImpulsePurchaseAnalytics(bool success) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    core::IAppDataManager* appData = _appDataManager();
    host::FinalizedKeyImpulsePurchasePayload payload;
    payload.gameSessionId = appData ? appData->GetSessionId("Game") : std::nullopt;
    payload.gameId = SelectedGameId();
    // The id comes from the stored offer rather than from _impulseRecord, which the success
    // handler has already reset by the time it calls this.
    if (impulsePurchaseItem && impulsePurchaseItem->ImpulsePurchase)
        payload.impulseId = impulsePurchaseItem->ImpulsePurchase->id;
    payload.wasSuccessful = success;
    platform->SendPayloadAnalytic(payload);
}

}  // namespace session
