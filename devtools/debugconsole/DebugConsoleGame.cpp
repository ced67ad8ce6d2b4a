/*
 * Ties a scene's console pages to the life of one component. The start routine first learns the
 * build type, then runs the variant's CreateOptionsCr, which hands its pages to AddTool. The list
 * that AddTool fills is what WhenDestroyed walks to take the same pages out again, and a scene
 * unload starts that teardown by destroying the component.
 */
#include "devtools/debugconsole/DebugConsoleGame.h"

#include "backend/legacy/DatabaseManager.h"
#include "core/FindInScenes.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/debugconsole/DebugConsole.h"
#include "engine/services/Prefs.h"

namespace devtools {

void DebugConsoleGame::WhenCreated() {
    engine::Scenes().sceneUnloaded += engine::Bind(this, &DebugConsoleGame::DoSceneUnloaded);
}

void DebugConsoleGame::WhenStarted() { StartRoutine(Run()); }

engine::Routine DebugConsoleGame::Run() {
    co_await WaitForBuildType();
    co_await CreateOptionsCr();
}

engine::Routine DebugConsoleGame::WaitForBuildType() {
    engine::Ref<backend::DatabaseManager> facade;
    // A facade that goes away while its base URL is awaited is looked for again.
    while (!facade || facade->BaseURL().empty()) {
        while (!facade) {
            facade = core::FindFirstInLoadedScenes<backend::DatabaseManager>();
            co_await engine::NextFrame();
        }
        while (facade && facade->BaseURL().empty()) co_await engine::NextFrame();
    }
    const auto& config = facade->GetDatabaseManagerConfig();
    // A missing config counts as not Production, so the pages are added in that case too.
    if (!config || config->buildType != backend::DatabaseManagerConfig::BuildType::Production) co_return;
    if (auto* console = engine::debugconsole::DebugConsole::Instance()) console->SetTriggerEnabled(false);
    // The start routine never reaches the game's pages.
    StopAllRoutines();
    engine::Destroy(GetSceneObject());
    // Returning here would let Run go on to CreateOptionsCr; suspending leaves the stopped routine
    // parked instead.
    co_await engine::NextFrame();
}

void DebugConsoleGame::AddTool(std::shared_ptr<engine::debugconsole::OptionContainer> page) {
    if (!page) return;
    // The copy is stored before the pointer is moved into the console; the other way round the
    // list would hold null.
    _optionsContainers.push_back(page);
    if (auto* console = engine::debugconsole::DebugConsole::Instance()) console->AddOptionContainer(std::move(page));
}

void DebugConsoleGame::DeleteAllPreferences() {
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    prefs.DeleteAll();
    prefs.Save();
}

void DebugConsoleGame::DoSceneUnloaded(engine::Scene /*scene*/) {
    // Unsubscribing first keeps a second unload from asking for the same destruction again.
    engine::Scenes().sceneUnloaded -= engine::Bind(this, &DebugConsoleGame::DoSceneUnloaded);
    engine::Destroy(this);
}

void DebugConsoleGame::WhenDestroyed() {
    // Without a current engine neither the scene manager nor the console is touched; only the list
    // is dropped.
    if (!engine::Engine::CurrentOrNull()) {
        _optionsContainers.clear();
        return;
    }
    engine::Scenes().sceneUnloaded -= engine::Bind(this, &DebugConsoleGame::DoSceneUnloaded);
    auto* console = engine::debugconsole::DebugConsole::Instance();
    for (const auto& page : _optionsContainers)
        if (page && console) console->RemoveOptionContainer(page.get());
    _optionsContainers.clear();
    // The shared account page outlives this component, so handlers bound by derived classes must
    // go here or it would call into a destroyed object.
    if (std::shared_ptr<AccountQATools> account = DebugConsoleShared::AccountQaTools()) {
        account->OnFreeSpendablesSuccess.RemoveAll(this);
        account->OnAccountReset.RemoveAll(this);
        account->OnCoinsSet.RemoveAll(this);
    }
}

}  // namespace devtools
