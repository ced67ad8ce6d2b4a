/*
 * Supplies the chapter game's variant: the common session pages, the experience page and a handler
 * that writes a coin amount set on the account page into the player data.
 */
#include "devtools/debugconsole/DebugConsoleTumbraRefactor.h"

#include <string>

#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "devtools/debugconsole/ExperienceQATools.h"
#include "session/data/UserGameDataManager.h"

namespace devtools {

engine::Routine DebugConsoleTumbraRefactor::CreateOptionsCr() {
    // Must finish first, because AddSessionPages hands the managers it finds to a page.
    co_await WaitForGameData();
    AddSessionPages();
    AddTool(std::make_shared<ExperienceQATools>());
    if (std::shared_ptr<AccountQATools> account = DebugConsoleShared::AccountQaTools())
        account->OnCoinsSet += engine::Bind(this, &DebugConsoleTumbraRefactor::DoCoinsSet);
}

void DebugConsoleTumbraRefactor::DoCoinsSet(int coins) {
    // The manager takes the amount as text, so 250 is passed as "250".
    if (session::UserGameDataManager* user = _userGameDataManager.Get()) user->UpdateUserCoins(std::to_string(coins));
}

}  // namespace devtools
