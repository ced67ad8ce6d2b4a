#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/payloads/PayloadTypes.h"
#include "backend/payloads/SpendableTransaction.h"

namespace backend {
class IWebService;
class RequestTransactionSpendable;
struct PayloadTransactionSpendable;
}  // namespace backend
namespace meta {
class GiftBoxUI;
class InventoryPanelUI;
}  // namespace meta

namespace session {

class IGameDataManager;
class IGameSceneUI;

// The gift box of free spendables, as every state that awards it runs it.
struct GiftBoxAward {
    // Every spendable definition's id -> its gift-box amount, in list order.
    static backend::IdCounts Spendables(IGameDataManager* game);
    // The "free_tokens" spendable transaction that records those spendables as the game's gift.
    static backend::SpendableTransaction FreeTokensRecord(backend::IdCounts spendables, const std::string& gameId);
    using Answered = std::function<void(std::shared_ptr<backend::PayloadTransactionSpendable>)>;
    using Failed = std::function<void(backend::IWebService*)>;
    // Sends the gift's record: the answer reaches `answered`; an error, time-out or drop reaches
    // `failed`. Without a connection outside offline mode nothing is sent, `failed` hears of it at
    // once (with no request) and none is returned.
    static std::shared_ptr<backend::RequestTransactionSpendable> SendFreeTokens(
        const backend::SpendableTransaction& record, const std::string& authToken, Answered answered, Failed failed);
    // Fills the box with the game's spendables, each flying to the inventory button (placed as the
    // nav bar places it, else where the inventory panel puts it), and hides it.
    static void Prepare(meta::GiftBoxUI& box, IGameDataManager* game, IGameSceneUI* ui,
                        meta::InventoryPanelUI* inventory);
    // The inventory shows the spendable's gift amount on top of its count; display only, the
    // player's data follows the transaction's answer.
    static void ShowAwarded(const std::string& spendableId, IGameDataManager* game, meta::InventoryPanelUI* inventory);
};

}  // namespace session
