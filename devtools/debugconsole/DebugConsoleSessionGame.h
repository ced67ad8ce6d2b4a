#pragma once
#include <memory>

#include "devtools/debugconsole/DebugConsoleGame.h"
#include "engine/core/Ref.h"

namespace backend {
struct PayloadTransactionSpendable;
}
namespace session {
class GameDataManager;
class UserGameDataManager;
}  // namespace session

namespace devtools {

// The pages of a game that runs on the session framework (the chapter game, the runner): they
// work on the game's content and player data managers, taken once from the app data manager.
class DebugConsoleSessionGame : public DebugConsoleGame {
public:
    void DoFreeSpendablesSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload);
    void DoAccountReset();

protected:
    // Takes the two managers, each only when it is of the framework's base type; an absent one
    // is not looked up again. Then waits, with no time limit, until the content manager is there.
    engine::Routine WaitForGameData();
    // The wheel and spendable-token pages, and the account page's free-spendables and reset
    // handlers (none without a shared account page).
    void AddSessionPages();

    engine::Ref<session::GameDataManager> _gameDataManager;
    engine::Ref<session::UserGameDataManager> _userGameDataManager;
};

}  // namespace devtools
