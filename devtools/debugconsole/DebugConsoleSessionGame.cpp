/*
 * Gives session-framework games their common pages and account handlers. A derived class first
 * awaits WaitForGameData, which fills the two manager references, and then calls AddSessionPages,
 * which passes them to the token page. The account handlers later use the same player data
 * reference to bring the game's data up to date.
 */
#include "devtools/debugconsole/DebugConsoleSessionGame.h"

#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "devtools/debugconsole/SpendableTokensQATools.h"
#include "devtools/debugconsole/WheelOfFortuneQATools.h"
#include "session/data/GameDataManager.h"
#include "session/data/UserGameDataManager.h"

namespace devtools {

engine::Routine DebugConsoleSessionGame::WaitForGameData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    if (appData) {
        // A dynamic_cast gives null both for a missing manager and for one of another type, so
        // either case leaves the reference empty.
        _gameDataManager = dynamic_cast<session::GameDataManager*>(appData->GetGameDataManager());
        _userGameDataManager = dynamic_cast<session::UserGameDataManager*>(appData->GetUserGameDataManager());
    }
    // The merged collectibles list stands with its manager.
    while (!_gameDataManager) co_await engine::NextFrame();
}

void DebugConsoleSessionGame::AddSessionPages() {
    AddTool(std::make_shared<WheelOfFortuneQATools>());
    // The player data manager may still be null here, since only the content manager is waited
    // for.
    AddTool(std::make_shared<SpendableTokensQATools>(_gameDataManager.Get(), _userGameDataManager.Get()));
    if (std::shared_ptr<AccountQATools> account = DebugConsoleShared::AccountQaTools()) {
        account->OnFreeSpendablesSuccess += engine::Bind(this, &DebugConsoleSessionGame::DoFreeSpendablesSuccess);
        account->OnAccountReset += engine::Bind(this, &DebugConsoleSessionGame::DoAccountReset);
    }
}

void DebugConsoleSessionGame::DoFreeSpendablesSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> payload) {
    // The reference is read when the event fires, and without a player data manager the payload is
    // ignored.
    if (session::UserGameDataManager* user = _userGameDataManager.Get()) user->ProcessPayloadTransactionSpendable(payload);
}

void DebugConsoleSessionGame::DoAccountReset() {
    // Preferences are cleared before the reload starts, so the reload does not begin with the old
    // keys still in place.
    DeleteAllPreferences();
    if (session::UserGameDataManager* user = _userGameDataManager.Get()) user->LoadUserGameData(nullptr, nullptr);
}

}  // namespace devtools
