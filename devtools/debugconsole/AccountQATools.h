#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTypes.h"
#include "engine/core/Delegate.h"
#include "engine/debugconsole/DebugConsole.h"

namespace backend {
struct PayloadTransactionSpendable;
class DatabaseManager;
}  // namespace backend

namespace devtools {

// The shared account page: resets and grants on the signed-in player's backend account. Every
// call takes its token from the legacy backend facade; results go to the engine log and, for the
// per-game page owners, to the three events. Make with std::make_shared: answers arriving after
// the page is gone are dropped.
class AccountQATools : public engine::debugconsole::OptionContainer,
                       public std::enable_shared_from_this<AccountQATools> {
public:
    static constexpr const char* TumbraGameId = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
    static constexpr const char* DashvaleGameId = "7deec36f-b826-40e7-a258-45e3171987d8";

    AccountQATools();

    // The chapter game's and the runner's grant tables (spendable id -> count).
    static const backend::IdCounts& TumbraFreeSpendables();
    static const backend::IdCounts& DashvaleFreeSpendables();

    int Coins() const { return _coins; }
    void SetCoins(int value) { _coins = value; }

    engine::Delegate<void(std::shared_ptr<backend::PayloadTransactionSpendable> payload)> OnFreeSpendablesSuccess;
    engine::Delegate<void()> OnAccountReset;
    engine::Delegate<void(int coins)> OnCoinsSet;

    std::vector<engine::debugconsole::OptionMember> Options() override;

    void Close();
    void ResetAvatar();
    void ResetAccountDashvale();
    void GrantFreeSpendablesDashvale();
    void ResetAccountNira();
    void GrantFreeSpendablesNira();
    void SetCoinsTo();

private:
    void ResetAccount(const std::string& gameId);
    void GrantFreeSpendables(const std::string& gameId, const backend::IdCounts& spendables);
    // The facade, or none after logging the warning every account call gives without it.
    static backend::DatabaseManager* FindDatabaseManager();

    int _coins = 10;
};

}  // namespace devtools
