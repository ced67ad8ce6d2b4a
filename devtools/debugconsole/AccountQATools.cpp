/*
 * Builds a debug console page whose buttons send account requests to the backend. Options
 * describes the buttons and the coin field, and the per-game methods pass a game id, and for
 * grants a table, to ResetAccount or GrantFreeSpendables. Each request follows one path: find the
 * database manager or give up, fill the parameters with its token, attach the handlers, send.
 * Where a page event follows an answer, the handler reaches the page through a weak pointer.
 */
#include "devtools/debugconsole/AccountQATools.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/requests/RequestAvatarReset.h"
#include "backend/requests/RequestSetCoinCount.h"
#include "backend/requests/RequestVirtualGoodsReset.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "devtools/debugconsole/OptionValues.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace devtools {

namespace dc = engine::debugconsole;

AccountQATools::AccountQATools() : dc::OptionContainer("AccountQATools") {}

// The table is built on the first call and the same object is returned from then on, so the
// reference stays valid for callers to keep. Each id is granted 100 times.
const backend::IdCounts& AccountQATools::TumbraFreeSpendables() {
    static const backend::IdCounts table = [] {
        backend::IdCounts t;
        t["47d4245b-fab2-4643-8282-e2c7cfdaca8f"] = 100;  // BowArrow
        t["a97b8370-c547-448d-8983-cc6b3dffe0a5"] = 100;  // Chakra
        t["fda20a7e-4811-4ae5-8cc0-e8bf126c1989"] = 100;  // Fireball
        t["0a25c64a-a3ae-4cf9-84ca-7076d5c27121"] = 100;  // Iceball
        t["4add3a2f-793d-4135-9216-d3c093af9e25"] = 100;  // Lens
        t["61983326-4221-46e7-8095-ec17abb97d71"] = 100;  // LightningBolt
        t["09249828-5a24-42d7-88ba-6b93c8ee59c5"] = 100;  // health potion
        t["108fc22f-f1a0-408c-b394-1debe1078661"] = 100;  // Shield
        return t;
    }();
    return table;
}

// Built once and shared in the same way, with 10 of each id.
const backend::IdCounts& AccountQATools::DashvaleFreeSpendables() {
    static const backend::IdCounts table = [] {
        backend::IdCounts t;
        t["48d36733-3cdd-4def-8553-de16b02b7886"] = 10;
        t["3640c71e-0f39-4467-aa46-061933ad2751"] = 10;
        return t;
    }();
    return table;
}

std::vector<dc::OptionMember> AccountQATools::Options() {
    // Makes a button from a member function pointer. The inner lambda copies f, because op's
    // parameters are gone by the time the button is pressed. It holds a plain this, so the
    // returned members must not be invoked after the page is destroyed.
    auto op = [this](const char* name, const char* category, const char* label, void (AccountQATools::*f)()) {
        dc::OptionMember m;
        m.name = name;
        m.category = category;
        m.label = label;
        m.invoke = [this, f] { (this->*f)(); };
        return m;
    };
    dc::OptionMember coins;
    coins.name = "Coins";
    coins.category = "Account";
    coins.label = "Coins";
    // The range is only stated here for the console; SetCoins stores what it is given without
    // clamping.
    coins.min = 0;
    coins.max = 1000;
    coins.get = [this] { return dc::OptionValue(Coins()); };
    // Editing the field changes only _coins on this page. Nothing reaches the backend until
    // SetCoinsTo is pressed.
    coins.set = [this](const dc::OptionValue& v) { SetCoins(OptionInt(v)); };
    return {coins,
            op("Close", "Options", "Close", &AccountQATools::Close),
            op("ResetAvatar", "Account", "Reset Avatar", &AccountQATools::ResetAvatar),
            op("ResetAccountDashvale", "Account", "Reset Account - Dashvale", &AccountQATools::ResetAccountDashvale),
            op("GrantFreeSpendablesDashvale", "Account", "Free Spendables - Dashvale",
               &AccountQATools::GrantFreeSpendablesDashvale),
            op("ResetAccountNira", "Account", "Reset Account - Nira", &AccountQATools::ResetAccountNira),
            op("GrantFreeSpendablesNira", "Account", "Free Spendables - Nira", &AccountQATools::GrantFreeSpendablesNira),
            op("SetCoinsTo", "Account", "Set Coins To", &AccountQATools::SetCoinsTo)};
}

void AccountQATools::Close() {
    dc::DebugConsoleService* console = dc::DebugConsole::Instance();
    if (!console) return;
    // The console's own setting decides whether closing destroys the panel or just hides it for
    // the next opening.
    if (console->UnloadOnClose())
        console->DestroyPanel();
    else
        console->HidePanel();
}

backend::DatabaseManager* AccountQATools::FindDatabaseManager() {
    backend::DatabaseManager* manager = backend::DatabaseManager::Instance();
    if (!manager) engine::Debug::LogWarning("No DatabaseManager found");
    return manager;
}

void AccountQATools::ResetAvatar() {
    backend::DatabaseManager* manager = FindDatabaseManager();
    if (!manager) return;
    auto parameters = std::make_shared<backend::RequestAvatarReset::Parameters>();
    parameters->AuthToken = manager->AuthToken();
    auto request = std::make_shared<backend::RequestAvatarReset>(parameters);
    // The handler captures nothing from the page, so it can log the answer even after the page is
    // gone. An answer without an avatar is logged as "null".
    request->onSuccess += [](std::shared_ptr<backend::PayloadAvatar> avatar) {
        engine::Debug::Log("Avatar Reset - " + (avatar ? engine::json::Write(*avatar) : std::string("null")));
    };
    request->Send();
}

void AccountQATools::ResetAccountDashvale() { ResetAccount(DashvaleGameId); }
// The Nira buttons work with TumbraGameId and, for grants, TumbraFreeSpendables; the id and the
// table have to belong to the same game.
void AccountQATools::ResetAccountNira() { ResetAccount(TumbraGameId); }
void AccountQATools::GrantFreeSpendablesDashvale() { GrantFreeSpendables(DashvaleGameId, DashvaleFreeSpendables()); }
void AccountQATools::GrantFreeSpendablesNira() { GrantFreeSpendables(TumbraGameId, TumbraFreeSpendables()); }

void AccountQATools::SetCoinsTo() {
    backend::DatabaseManager* manager = FindDatabaseManager();
    if (!manager) return;
    auto parameters = std::make_shared<backend::RequestSetCoinCount::Parameters>();
    parameters->authToken = manager->AuthToken();
    parameters->coins = _coins;
    auto request = std::make_shared<backend::RequestSetCoinCount>(parameters);
    // A weak pointer keeps a waiting request from prolonging the page's life. It can be locked
    // only if a shared_ptr owns the page; otherwise the events below would silently not fire.
    std::weak_ptr<AccountQATools> self = weak_from_this();
    // The count sent, not the one shown when the answer arrives.
    const int coins = _coins;
    // The copy matters because _coins can be edited while the request is under way: with 10 sent
    // and 50 typed since, both the log and the event still report 10.
    request->onSuccess += [self, coins] {
        engine::Debug::Log(engine::compat::Format("Coins set to: {0}", coins));
        // The log line above is written either way; only the event needs the page. The locked
        // pointer keeps the page alive while its handler runs.
        if (auto page = self.lock())
            if (page->OnCoinsSet) page->OnCoinsSet(coins);
    };
    request->onError += [](backend::IWebService*) { engine::Debug::LogError("Error setting key count"); };
    request->Send();
}

// Shared by both reset buttons: gameId alone selects the game whose virtual goods are reset, and
// OnAccountReset doesn't say which one it was.
void AccountQATools::ResetAccount(const std::string& gameId) {
    backend::DatabaseManager* manager = FindDatabaseManager();
    if (!manager) return;
    auto parameters = std::make_shared<backend::RequestVirtualGoodsReset::Parameters>();
    parameters->authToken = manager->AuthToken();
    parameters->gameId = gameId;
    auto request = std::make_shared<backend::RequestVirtualGoodsReset>(parameters);
    std::weak_ptr<AccountQATools> self = weak_from_this();
    request->onSuccess += [self] {
        engine::Debug::Log("Account reset");
        if (auto page = self.lock())
            if (page->OnAccountReset) page->OnAccountReset();
    };
    request->onError += [](backend::IWebService*) { engine::Debug::LogError("Failed resetting account"); };
    // Sent last, once both handlers are attached, so that an early answer can't be missed.
    request->Send();
}

// Shared by both grant buttons. The grant goes out as an ordinary spendable transaction, with the
// whole table in one request.
void AccountQATools::GrantFreeSpendables(const std::string& gameId, const backend::IdCounts& spendables) {
    backend::DatabaseManager* manager = FindDatabaseManager();
    if (!manager) return;
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    parameters->authToken = manager->AuthToken();
    backend::SpendableTransaction& record = parameters->spendableTransaction;
    // Marks the transaction as a debug grant, which sets it apart from other collection types.
    record.collection_type = backend::SpendableTransactionCollectionType::debug;
    record.spendables_received = spendables;
    record.game_id = gameId;
    auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    std::weak_ptr<AccountQATools> self = weak_from_this();
    // The answer is handed on to the event as it came; only the logging is done here.
    request->onSuccess += [self](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        engine::Debug::Log("Got free spendables");
        if (auto page = self.lock())
            if (page->OnFreeSpendablesSuccess) page->OnFreeSpendablesSuccess(answer);
    };
    request->onError += [](backend::IWebService*) { engine::Debug::LogError("Error getting free spendables"); };
    request->Send();
}

}  // namespace devtools
