/*
 * Carries one spawn of a template game from the host's request to the instance under the root.
 * Spawn picks the game, settles offline mode and connection, then goes straight on or first waits
 * for the content labels to be counted down. Both ways meet in StartGameLoaded, which moves on
 * through the loading screen's finish, the location warning and the splash to SpawnGameCR. The
 * steps are spread over routines and callbacks, so they are tied together by _spawnRun: a step
 * keeps the number it started with and gives up when the number has moved on.
 */
#include "selector/legacy/GameSpawnManager.h"

#include <optional>
#include <vector>

#include "backend/content/GameTypeUtilities.h"
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/FindInScenes.h"
#include "core/IAppController.h"
#include "core/ISceneStatesController.h"
#include "core/UpdateManager.h"
#include "core/scenes/SceneLoaderAdditiveBundle.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/spinners/GameSplashScreen.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "host/bridge/legacy/AppData.h"
#include "host/bridge/legacy/ClientEnginePayload.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/localization/LocTranslations.h"
#include "host/localization/ScriptLocalization.h"
#include "selector/content/AssetBundlesMGR.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "selector/offline/OfflineAssetsManager.h"

namespace selector {

namespace {

// Kept in the engine's registry rather than as C++ statics, so the handlers belong to the current
// engine and are looked up there at the time of use.
struct GameSpawnManagerStatics {
    engine::Delegate<void(const std::string&)> onDownloadStart;
    engine::Delegate<void(const std::string&)> onDownloadComplete;
    engine::Delegate<void(const AssetBundleDownloadProgress&)> onDownloadProgress;
};

GameSpawnManagerStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<GameSpawnManagerStatics>();
}

float Now() {
    return static_cast<float>(engine::Engine::Current().GameTime());
}

// Only the exact name counts: the host sends names, and a number or another spelling that the
// lenient parse would accept names no game the host meant.
std::optional<backend::GamesCollection::GameType> ExactGameType(const std::string& command) {
    // Compares with the canonical name of each known type, so a command with other letter case or
    // extra spaces gives nullopt and the caller spawns nothing.
    for (backend::GamesCollection::GameType type : backend::GamesCollection::GameTypes())
        if (backend::GamesCollection::GameTypeName(type) == command) return type;
    return std::nullopt;
}

// Without a database manager the user counts as signed out: Spawn then skips the content download
// and the splash shows the preview text.
bool IsSignedIn() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return database && database->IsUserAuthenticated();
}

}  // namespace

engine::Delegate<void(const std::string&)>& GameSpawnManager::OnDownloadStart() {
    return Statics().onDownloadStart;
}

engine::Delegate<void(const std::string&)>& GameSpawnManager::OnDownloadComplete() {
    return Statics().onDownloadComplete;
}

engine::Delegate<void(const AssetBundleDownloadProgress&)>& GameSpawnManager::OnDownloadProgress() {
    return Statics().onDownloadProgress;
}

GameSpawnManager::GameSpawnManager() = default;
GameSpawnManager::GameSpawnManager(const GameSpawnManager& other) = default;
GameSpawnManager::~GameSpawnManager() = default;

// --- Life ----------------------------------------------------------------------------------------

void GameSpawnManager::WhenCreated() {
    core::Singleton<GameSpawnManager>::WhenCreated();
    // The base call has to come first, because the check relies on Instance(). A second spawner
    // that is not the registered instance must not take over as the current legacy spawner.
    if (Instance() == this) core::ILegacyGameSpawner::SetCurrent(this);
}

void GameSpawnManager::WhenStarted() {
    warningPanels = core::WarningPanels::Instance();
}

void GameSpawnManager::WhenDestroyed() {
    // The loading wait holds only a weak reference to this spawner; dropping the screen is enough.
    _loadingGame = nullptr;
    // Cleared only when it still points here; a duplicate being destroyed would otherwise
    // unregister the live spawner.
    if (core::ILegacyGameSpawner::Current() == this) core::ILegacyGameSpawner::SetCurrent(nullptr);
    core::Singleton<GameSpawnManager>::WhenDestroyed();
}

// --- Properties ----------------------------------------------------------------------------------

int GameSpawnManager::CurrentGameIndex() const {
    return backend::GameTypeUtilities::GetGameTypeIndex(spawnGameType);
}

// Walks from app to state controller to scene loader, and a null at any step ends in false. A
// loader of another type makes the cast null and gives the same answer.
bool GameSpawnManager::IsUseAssetBundleScene() const {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::ISceneStatesController* machine = app ? app->GetSceneStateController() : nullptr;
    auto* loader = machine ? dynamic_cast<core::SceneLoaderAdditiveBundle*>(machine->GetSceneLoader()) : nullptr;
    return loader && loader->IsUseAssetBundleScenes();
}

// --- Spawn ---------------------------------------------------------------------------------------

void GameSpawnManager::Spawn(const std::string& jsonPayload) {
    host::ClientEnginePayload payload;
    engine::json::ReadOptions options;
    // The reader stays quiet because the failure is logged once below, with the spawner's own
    // message.
    options.logErrors = false;
    if (!engine::json::Read(jsonPayload, payload, options)) {
        engine::Debug::LogError("GameSpawnManager Spawn - unreadable payload; nothing spawned");
        return;
    }
    std::optional<GameType> type = ExactGameType(payload.command);
    if (!type) {
        engine::Debug::LogError("GameSpawnManager Spawn - \"" + payload.command +
                                "\" is not a game type; nothing spawned");
        return;
    }
    // A host command returns to the host's call: nothing may escape it.
    try {
        Spawn(*type);
    } catch (const std::exception& ex) {
        engine::Debug::LogError(std::string("GameSpawnManager Spawn - failed: ") + ex.what());
    } catch (...) {
        engine::Debug::LogError("GameSpawnManager Spawn - failed");
    }
}

// Settles the checks that can refuse the game before a run number is taken. The game's entry and
// the loading screen are both required; without either, nothing of the spawner's state has changed
// yet.
void GameSpawnManager::Spawn(GameType gameType) {
    const std::string typeName = backend::GamesCollection::GameTypeName(gameType);
    core::IAppController* app = backend::BackendServices::GetAppController();
    auto* loading = app ? dynamic_cast<LoadingSceneGame*>(app->GetLoadingGame()) : nullptr;
    const backend::GameData* game = GamesCollection ? GamesCollection->GameData.Find(gameType) : nullptr;
    if (!loading || !game) {
        engine::Debug::LogError("Failed to spawn game: " + typeName);
        return;
    }
    _loadingGame = loading;
    _isLoadingError = false;

    // Must run before the connection check, which reads the offline mode set here. With no
    // connection, a game that has an offline copy passes and one without it stops at the
    // NoConnection panel. When no offline selector is loaded, the mode keeps its earlier value.
    if (auto* offlineSelector = core::FindFirstInLoadedScenes<GameSelectorOfflineController>()) {
        offlineSelector->HideOfflineUI(true);
        if (offlineSelector->IsGameDownloading(game->UUID)) {
            if (OfflineAssetsManager* downloads = app->GetOfflineAssetsManager())
                downloads->CancelDownloadGame(game->UUID);
            else
                engine::Debug::LogWarning("GameSpawnManager - no offline download manager to cancel " + game->UUID);
        }
        if (backend::OfflineManager* store = backend::OfflineManager::Instance())
            store->SetUseOfflineMode(offlineSelector->IsGameAvailableOffline(game->UUID));
    }

    backend::OfflineManager* store = backend::OfflineManager::Instance();
    if (store && !store->HasInternetConnection() && !store->UseOfflineMode()) {
        core::WarningPanels* panels = warningPanels ? warningPanels.Get() : core::WarningPanels::Instance();
        if (panels) panels->Show(core::WarningPanels::Panels::NoConnection);
        _gameToSpawn = nullptr;
        return;
    }

    // A template still waiting means a spawn is under way. A second request stops here, so the run
    // number, game type and label count of the first stay as they are.
    if (_gameToSpawn) return;

    // Taking a new number makes callbacks and routines of earlier runs stale before the fields
    // they would touch are reset.
    ++_spawnRun;
    _gameToSpawn = game->Template;
    spawnGameType = gameType;
    nCacheDownloads = 0;
    _isWaitingLoadingDone = false;
    _hasFinishedLoadingGame = false;
    backend::UserData::SetGameId(game->UUID);
    // The wait begins before any download, so that a loading screen aborted halfway through the
    // labels ends this run at once instead of after the content has arrived.
    if (loading->IsInUse() && !loading->IsFinishedLoading()) StartLoadingWait(*loading);

    if (!EnableAssetBundles) {
        StartGameLoaded();
        return;
    }

    AssetBundlesMGR* loader = AssetBundlesMGR::Instance();
    if (!loader) loader = engine::SceneObject::Create("AssetBundlesMGR")->AddComponent<AssetBundlesMGR>();
    loader->ClearCurrentCatalog();

    // A signed-out user or a game without labels has nothing to wait for and falls through to the
    // direct path below, which still raises OnDownloadComplete though no start was raised.
    if (backend::DatabaseManager::Instance() && IsSignedIn() && !game->AssetBundleLabels.empty()) {
        auto& onStart = OnDownloadStart();
        if (onStart) onStart(typeName);
        assetBundleDownloadProgress.Name = typeName;
        // The loader outlives a single spawn, so handlers are added only while OnCatalogCached is
        // empty. Bound twice, one cached label would lower nCacheDownloads by two and the game
        // would start before its content was complete.
        if (!loader->OnCatalogCached) {
            loader->OnCatalogCached += engine::Bind(this, &GameSpawnManager::AssetBundlesOnCatalogCached);
            loader->OnCatalogDownloadProgress +=
                engine::Bind(this, &GameSpawnManager::AssetBundlesOnCatalogDownloadProgress);
            loader->OnCatalogDownloadProgress += engine::Bind(
                loading, static_cast<void (LoadingSceneGame::*)(float)>(&LoadingSceneGame::UpdateGameLoadProgress));
            loader->OnCatalogError += engine::Bind(this, &GameSpawnManager::AssetBundlesOnCatalogError);
        }
        // Every label is counted before the first starts: a cached label may report at once, and
        // must not look like the last one.
        const std::vector<std::string> labels = game->AssetBundleLabels;
        nCacheDownloads = static_cast<int>(labels.size());
        for (const std::string& label : labels) StartRoutine(loader->LoadCatalogCR(label, true));
        return;
    }

    StartGameLoaded();
    auto& onComplete = OnDownloadComplete();
    if (onComplete) onComplete(typeName);
}

void GameSpawnManager::StartLoadingWait(LoadingSceneGame& loading) {
    engine::Ref<GameSpawnManager> self(this);
    const uint64_t run = _spawnRun;
    // The result tells whether a wait is really pending; FinishedLoadingGame relies on it to
    // decide whether an outcome will come or the game must be entered directly. The callback
    // checks both that the spawner still exists and that its run is current.
    _isWaitingLoadingDone = loading.WaitLoadingDone([self, run](LoadingOutcome outcome) {
        if (GameSpawnManager* spawner = self.Get()) spawner->DoLoadingOutcome(run, outcome);
    });
}

void GameSpawnManager::DoLoadingOutcome(uint64_t run, LoadingOutcome outcome) {
    // An outcome of an earlier run must not clear the waiting flag of the present one.
    if (run != _spawnRun) return;
    _isWaitingLoadingDone = false;
    if (outcome == LoadingOutcome::Aborted) {
        EndSpawn();
        return;
    }
    // A screen that someone else finished before the content was here: the content path enters
    // the game itself once it is loaded and finds the screen gone.
    if (_hasFinishedLoadingGame) DoLoadingGameDone();
}

void GameSpawnManager::EndSpawn() {
    // Raising the number is what cancels: steps already scheduled are not withdrawn, they compare
    // their number when they run and return. Calling this with no spawn under way is harmless.
    ++_spawnRun;
    _gameToSpawn = nullptr;
    nCacheDownloads = 0;
    _isWaitingLoadingDone = false;
    _hasFinishedLoadingGame = false;
}

// --- Content callbacks ---------------------------------------------------------------------------

void GameSpawnManager::AssetBundlesOnCatalogCached(const std::string& /*key*/) {
    // Labels of an ended spawn, or another user's loads, count for nothing.
    if (nCacheDownloads <= 0) return;
    // With three labels the count goes 3, 2, 1, 0 and only the third report passes.
    // StartGameLoaded waits a frame before acting, so OnDownloadComplete is raised before the game
    // is entered.
    if (--nCacheDownloads > 0) return;
    StartGameLoaded();
    auto& onComplete = OnDownloadComplete();
    if (onComplete) onComplete(backend::GamesCollection::GameTypeName(spawnGameType));
}

void GameSpawnManager::AssetBundlesOnCatalogDownloadProgress(float percent) {
    assetBundleDownloadProgress.Percentage = percent;
    assetBundleDownloadProgress.IsDone = percent == 1.0f;
    auto& onProgress = OnDownloadProgress();
    if (onProgress) onProgress(assetBundleDownloadProgress);
}

// The first failing label ends the whole spawn. EndSpawn sets the count to zero, so further errors
// or cached reports from the remaining labels return at the first line and the user sees one
// message.
void GameSpawnManager::AssetBundlesOnCatalogError(std::exception_ptr /*exception*/) {
    if (nCacheDownloads <= 0) return;
    _isLoadingError = true;
    if (LoadingSceneGame* loading = _loadingGame.Get()) loading->ErrorLoading();
    PresentLoadingErrorMessage();
    EndSpawn();
}

void GameSpawnManager::PresentLoadingErrorMessage() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    core::MessageBoxUI* box = prompts ? prompts->GetMessageBoxUI() : nullptr;
    if (!box) return;
    core::MessageBoxUI::Parameters parameters;
    parameters.message = host::LocTranslations::GetTranslation(
        "LOADINGASSETBUNDLESCENE_ERROR_MESSAGE",
        "oops! we can't complete this right now. please connect to wifi and try again!");
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    box->SetParameters(parameters);
    box->ShowTween();
}

// --- Loaded, loading screen, warning -------------------------------------------------------------

void GameSpawnManager::StartGameLoaded() {
    StartRoutine(OnGameLoadedCR(_spawnRun));
}

bool GameSpawnManager::IsLoadingScreenInUse() const {
    LoadingSceneGame* loading = _loadingGame.Get();
    return loading && loading->IsInUse();
}

engine::Routine GameSpawnManager::OnGameLoadedCR(uint64_t run) {
    // Waiting a frame lets the caller finish its own work first, such as raising
    // OnDownloadComplete. An error or a newer run in that frame is caught by the check that
    // follows.
    co_await engine::NextFrame{};
    if (_isLoadingError || run != _spawnRun) co_return;
    core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy();
    if (!dispatcher) co_return;
    engine::Ref<GameSpawnManager> self(this);
    const bool useScreen = IsLoadingScreenInUse();
    // This callback is held by the dispatcher and not by the spawner's routines, so
    // StopAllRoutines does not reach it. The weak reference and the run number are what stop it
    // after a cleanup.
    dispatcher->NextTimeUpdate([self, run, useScreen] {
        GameSpawnManager* spawner = self.Get();
        if (!spawner || run != spawner->_spawnRun) return;
        if (useScreen)
            spawner->FinishedLoadingGame();
        else
            spawner->EnterGameSequence();
    });
}

void GameSpawnManager::FinishedLoadingGame() {
    LoadingSceneGame* loading = _loadingGame.Get();
    // Covers a screen that came into use after Spawn had looked at it, for which no wait was
    // started then.
    if (loading && loading->IsInUse() && !_isWaitingLoadingDone) StartLoadingWait(*loading);
    if (!loading || !_isWaitingLoadingDone) {
        // The screen has already gone (or finished for someone else): nothing to wait for.
        EnterGameSequence();
        return;
    }
    // Set before the screen is told to finish, since DoLoadingOutcome enters the game only when it
    // finds this flag, and the outcome could arrive during the call.
    _hasFinishedLoadingGame = true;
    loading->FinishedLoading();
}

void GameSpawnManager::DoLoadingGameDone() {
    EnterGameSequence();
}

void GameSpawnManager::EnterGameSequence() {
    host::AppData::UpdateToRefactoredGameSessionId();
    warningPanels = core::WarningPanels::Instance();
    // The collection is a public field and time has passed since Spawn looked the game up, so the
    // entry is checked again before anything is shown.
    if (!GamesCollection || !GamesCollection->GameData.Find(spawnGameType)) {
        if (core::MessageManager* messages = core::MessageManager::Instance())
            messages->Show("Game not found.", true, 0.25f, false, true, 5, 35);
        else
            engine::Debug::LogError("Game not found.");
        return;
    }
    if (core::WarningPanels* panels = warningPanels.Get()) {
        // SpawnGame is passed as the panel's callback, so from here the sequence continues when
        // the panel calls it.
        panels->Show(core::WarningPanels::Panels::SafeAwareLocation, 0,
                     engine::Bind(this, &GameSpawnManager::SpawnGame));
    } else {
        // No warning service: nothing to show before the game.
        SpawnGame();
    }
}

// --- Spawn and splash ----------------------------------------------------------------------------

void GameSpawnManager::SpawnGame() {
    // The splash goes up before the routine's half-second delay, so it is already showing when the
    // template is instantiated.
    ShowSplashScreen();
    StartRoutine(SpawnGameCR(_spawnRun));
}

void GameSpawnManager::ShowSplashScreen() {
    const backend::LegacyGameData* legacy =
        GamesCollection ? GamesCollection->LegacyGames.Find(spawnGameType) : nullptr;
    core::GameSplashScreen* splash = GameSplashScreen.Get();
    if (splash && legacy && legacy->SplashScreen)
        splash->Show(legacy->SplashScreen, IsSignedIn() ? std::string() : host::ScriptLocalization::PLUMORA_ENJOY_PREVIEW());
    // Recorded even when no splash was shown; HideSplashScreen checks for an active splash before
    // this time is used.
    showSplashScreenTime = Now();
}

engine::Routine GameSpawnManager::SpawnGameCR(uint64_t run) {
    co_await engine::WaitForSeconds{0.5f};
    if (run != _spawnRun) co_return;
    // The reference is weak, so the template may have gone during the delay; that case is logged
    // and the host gets no GameSpawn message.
    if (engine::SceneObject* gameTemplate = _gameToSpawn.Get()) {
        _activeGame = engine::Instantiate(*gameTemplate, engine::Vector3(0, 0, 0), engine::Quaternion::Identity(),
                                          _root.Get());
        if (host::SwiftEventManager* bridge = host::SwiftEventManager::Instance())
            bridge->SendEngineSwiftMessage(host::SwiftMessage::GameSpawn, backend::UserData::GameId());
        else
            engine::Debug::LogWarning("GameSpawnManager - no legacy bridge to report the spawned game");
    } else {
        engine::Debug::LogError("Attempted to spawn game with GameToSpawn null");
    }
    // Cleared on success and failure alike, because Spawn turns away new requests while a template
    // is waiting.
    _gameToSpawn = nullptr;
}

void GameSpawnManager::HideSplashScreen() {
    core::GameSplashScreen* splash = GameSplashScreen.Get();
    if (!splash || !splash->IsActive()) return;
    StartRoutine(HideSplashScreenCR());
}

engine::Routine GameSpawnManager::HideSplashScreenCR() {
    // A splash shown at 10.0 and asked to hide at 10.6 has 10.0 + 1.5 - 10.6 = 0.9 seconds left to
    // wait. At 12.0 the result is negative and it hides without waiting.
    const float remaining = showSplashScreenTime + MIN_SPLASH_SCREEN_TIME - Now();
    if (remaining > 0) co_await engine::WaitForSeconds{remaining};
    // Fetched again because the splash may have been destroyed during the wait.
    if (core::GameSplashScreen* splash = GameSplashScreen.Get()) splash->Hide(false);
}

void GameSpawnManager::CleanupScene() {
    // Comes first so that a SpawnGameCR still in its delay cannot instantiate a game after the
    // active one has been destroyed.
    StopAllRoutines();
    if (core::GameSplashScreen* splash = GameSplashScreen.Get(); splash && splash->IsActive()) splash->Hide(true);
    if (engine::SceneObject* game = _activeGame.Get()) engine::Destroy(game);
    _activeGame = nullptr;
    // The labels it was downloading were stopped with the routines and will not report.
    EndSpawn();
}

// --- Progress of one operation -------------------------------------------------------------------

engine::Routine GameSpawnManager::GetDownloadProgress(engine::content::AsyncOperationHandle<> handle,
                                                      std::string address) {
    // Validity is tested on every pass before the handle is read, as it may be released between
    // frames. A finished operation gives no last progress report: listeners learn of the end from
    // OnDownloadComplete, and IsDone stays false in the reports sent here.
    while (true) {
        if (!handle.IsValid()) {
            engine::Debug::LogWarning("GameSpawnManager GetDownloadProgress - the operation for " + address +
                                      " was released; no more reports");
            co_return;
        }
        if (handle.IsDone()) {
            auto& onComplete = OnDownloadComplete();
            if (onComplete) onComplete(address);
            co_return;
        }
        auto& onProgress = OnDownloadProgress();
        if (onProgress) onProgress(AssetBundleDownloadProgress{address, handle.PercentComplete(), false});
        co_await engine::NextFrame{};
    }
}

}  // namespace selector
