/*
 * Runs a scene whose game is created by a separate spawner rather than by the scene itself. Setup
 * stores the shared games collection that Cleanup reads again, so both reach the same entry as
 * long as _gameType gives the same answer. EnterData sends the user name and EnterProcess spawns
 * the game, and both report their end within the same call. A missing manager, bridge or spawner
 * skips only its own step; the chain goes on.
 */
#include "core/ui/scenes/SceneControllerGameLegacy.h"

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "core/IAppDataManager.h"
#include "core/ui/legacy/ILegacyHostBridge.h"
#include "core/ui/scenes/ILegacyGameSpawner.h"
#include "engine/core/Log.h"

namespace core {

void SceneControllerGameLegacy::Setup() {
    // The cast gives null for another kind of data manager; the collection is then null too and no
    // template is lent.
    auto* legacy = dynamic_cast<backend::DatabaseManagerLegacy*>(backend::DatabaseManager::Instance());
    GamesCollection = legacy ? legacy->GetGamesCollection() : nullptr;
    if (GamesCollection) GamesCollection->GameData[_gameType()].Template = Template;
    SetupGameSpawnManager();
    SceneController::Setup();
}

void SceneControllerGameLegacy::Cleanup() {
    if (GamesCollection) {
        if (backend::GameData* data = GamesCollection->GameData.Find(_gameType())) data->Template = nullptr;
    }
    SceneController::Cleanup();
}

void SceneControllerGameLegacy::EnterData() {
    _isExitImmediately = false;
    EnterDataLegacy();
    EnterDataDone();
}

void SceneControllerGameLegacy::EnterDataLegacy() {
    UpdateUsername();
}

void SceneControllerGameLegacy::UpdateUsername() {
    IAppDataManager* data = _appDataManager.Get();
    ILegacyHostBridge* bridge = ILegacyHostBridge::Current();
    if (data && bridge) bridge->SendUsername(data->UserName());
}

void SceneControllerGameLegacy::EnterProcess() {
    // The spawn is not waited for: entering ends at once, even when no spawner was there and only
    // a warning was logged.
    SpawnGame();
    EnterProcessDone();
}

void SceneControllerGameLegacy::SpawnGame() {
    SpawnGameType(_gameType());
}

void SceneControllerGameLegacy::SetupGameSpawnManager() {
    if (ILegacyGameSpawner* spawner = ILegacyGameSpawner::Current())
        spawner->Setup();
    else
        engine::Debug::LogWarning("SceneControllerGameLegacy - no legacy game spawner to set up");
}

void SceneControllerGameLegacy::SpawnGameType(backend::GamesCollection::GameType gameType) {
    if (ILegacyGameSpawner* spawner = ILegacyGameSpawner::Current())
        spawner->Spawn(gameType);
    else
        engine::Debug::LogWarning("SceneControllerGameLegacy - no legacy game spawner; " +
                                  backend::GamesCollection::GameTypeName(gameType) + " not spawned");
}

void SceneControllerGameLegacy::ExitProcess() {
    // Called through the base type, so this reaches whichever data manager is registered, unlike
    // the cast in Setup.
    if (backend::DatabaseManager* legacy = backend::DatabaseManager::Instance()) legacy->ClearPendingRequests();
    ExitProcessDone();
}

void SceneControllerGameLegacy::DoClickNotification() {
    if (ILegacyHostBridge* bridge = ILegacyHostBridge::Current()) bridge->CleanupScene("True");
}

}  // namespace core
