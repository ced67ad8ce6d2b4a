/*
 * Supplies the legacy map game's variant of the console pages. CreateOptionsCr waits for an active
 * game, adds the pages through the base class and then hooks the shared account page, whose events
 * all end in one request to the legacy facade.
 */
#include "devtools/debugconsole/DebugConsoleNira.h"

#include "backend/legacy/DatabaseManager.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "devtools/debugconsole/ExperienceQATools.h"
#include "devtools/debugconsole/PerformanceTestQATools.h"
#include "devtools/debugconsole/WheelOfFortuneQATools.h"
#include "selector/legacy/GameSpawnManager.h"

namespace devtools {

namespace {
// The facade is looked up at each call, and without one the request is silently dropped.
void RequestLegacyPlayerState() {
    if (backend::DatabaseManager* facade = backend::DatabaseManager::Instance()) facade->GetPlayerState();
}
}  // namespace

engine::Routine DebugConsoleNira::CreateOptionsCr() {
    // The spawner is fetched again on every pass because it may not exist yet. A game that is
    // already active passes without waiting a frame.
    while (true) {
        selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
        if (spawner && spawner->ActiveGame()) break;
        co_await engine::NextFrame();
    }
    AddTool(std::make_shared<WheelOfFortuneQATools>());
    AddTool(std::make_shared<ExperienceQATools>());
    AddTool(std::make_shared<PerformanceTestQATools>());
    // The base class removes these handlers in WhenDestroyed, so subscribing to a further account
    // event needs a matching removal there.
    if (std::shared_ptr<AccountQATools> account = DebugConsoleShared::AccountQaTools()) {
        account->OnFreeSpendablesSuccess += engine::Bind(this, &DebugConsoleNira::DoFreeSpendablesSuccess);
        account->OnAccountReset += engine::Bind(this, &DebugConsoleNira::DoAccountReset);
        account->OnCoinsSet += engine::Bind(this, &DebugConsoleNira::DoCoinsSet);
    }
}

void DebugConsoleNira::DoFreeSpendablesSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> /*payload*/) {
    RequestLegacyPlayerState();
}

void DebugConsoleNira::DoAccountReset() {
    // The wipe comes before the request, so it cannot delete anything stored from then on.
    DeleteAllPreferences();
    RequestLegacyPlayerState();
}

void DebugConsoleNira::DoCoinsSet(int /*coins*/) { RequestLegacyPlayerState(); }

}  // namespace devtools
