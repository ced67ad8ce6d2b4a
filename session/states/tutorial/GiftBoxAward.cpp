/*
 * Turns the game's spendable definitions into a free gift: their amounts become one transaction
 * record, the record is sent with callbacks for its outcome, and the same definitions fill the box
 * and raise the counts shown in the inventory. The functions keep no state, so a caller that may
 * retry holds on to the record and passes it in again. Showing the gift and recording it are
 * separate paths: neither one triggers the other here.
 */
#include "session/states/tutorial/GiftBoxAward.h"

#include <memory>
#include <utility>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "core/IGameDataManager.h"
#include "engine/math/Vector2.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "session/data/DataSpendable.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/IGameSceneUI.h"

namespace session {

// Null entries are skipped and a null game gives an empty map. If two definitions share an id, the
// later amount replaces the earlier one rather than adding to it; an amount of zero still gets its
// entry.
backend::IdCounts GiftBoxAward::Spendables(IGameDataManager* game) {
    backend::IdCounts counts;
    if (!game) return counts;
    for (const std::shared_ptr<DataSpendable>& spendable : game->Spendables())
        if (spendable) counts[spendable->Id] = spendable->GiftBoxAmount;
    return counts;
}

backend::SpendableTransaction GiftBoxAward::FreeTokensRecord(backend::IdCounts spendables, const std::string& gameId) {
    backend::SpendableTransaction record;
    record.collection_type = backend::SpendableTransactionCollectionType::free_tokens;
    record.spendables_received = std::move(spendables);
    record.game_id = gameId;
    return record;
}

std::shared_ptr<backend::RequestTransactionSpendable> GiftBoxAward::SendFreeTokens(
    const backend::SpendableTransaction& record, const std::string& authToken, Answered answered, Failed failed) {
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // With no store instance the request goes out as if online.
    if (store && !store->HasInternetConnection() && !store->UseOfflineMode()) {
        // Runs before this function returns, so the caller hears of the failure before it receives
        // the null request. The handler must accept a null web service.
        if (failed) failed(nullptr);
        return nullptr;
    }
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    parameters->authToken = authToken;
    parameters->spendableTransaction = record;
    auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    // The callbacks are captured by copy because they can run long after this call has returned.
    request->onSuccess += [answered](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        if (answered) answered(std::move(answer));
    };
    auto onFailed = [failed](backend::IWebService* webService) {
        if (failed) failed(webService);
    };
    request->onError += onFailed;
    request->onTimeout += onFailed;
    request->onDrop += onFailed;
    // Sent only once the handlers are attached, so no outcome can arrive unheard.
    request->Send();
    return request;
}

void GiftBoxAward::Prepare(meta::GiftBoxUI& box, IGameDataManager* game, IGameSceneUI* ui,
                           meta::InventoryPanelUI* inventory) {
    std::vector<std::shared_ptr<DataSpendable>> spendables;
    if (game) spendables = game->Spendables();
    HomepageNavBarUI* navBar = ui ? ui->NavBarUI() : nullptr;
    const engine::Vector2 target = navBar      ? navBar->GetInventoryButtonViewportPosition()
                                   : inventory ? inventory->GetInventoryButtonViewportPosition()
                                               : engine::Vector2::Zero();
    // One target per spendable, matched by index: three spendables get the same position three
    // times. The size has to be read before the list is moved into the box below.
    std::vector<engine::Vector2> targets(spendables.size(), target);
    box.Init(std::move(spendables), std::move(targets));
    box.Hide();
}

void GiftBoxAward::ShowAwarded(const std::string& spendableId, IGameDataManager* game,
                               meta::InventoryPanelUI* inventory) {
    std::shared_ptr<DataSpendable> spendable = game ? game->GetSpendable(spendableId) : nullptr;
    if (!inventory || !spendable) return;
    // Adds to the count on display: 3 shown with a gift of 2 becomes 5. A second call for the same
    // award would add it again.
    inventory->SetSpendableAmount(spendableId, inventory->GetSpendableAmount(spendableId) + spendable->GiftBoxAmount);
}

}  // namespace session
