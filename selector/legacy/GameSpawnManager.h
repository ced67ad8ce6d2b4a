#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "backend/content/GamesCollection.h"
#include "core/Singleton.h"
#include "core/ui/scenes/ILegacyGameSpawner.h"
#include "core/ui/scenes/LoadingGame.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "host/bridge/legacy/IGameSpawnManager.h"
#include "selector/legacy/AssetBundleDownloadProgress.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace core {
class GameSplashScreen;
class WarningPanels;
}  // namespace core

namespace selector {

class LoadingSceneGame;

// Brings a game of the older, template-spawned kind into the running app: checks that it can run
// (offline copy, connection), downloads its content bundles while the loading screen shows their
// progress, shows the safe-location warning and the game's splash, then instantiates the game's
// template under the root and tells the host. The host's legacy Spawn and CleanupScene reach it
// through the legacy bridge (host::IGameSpawnManager); the legacy game scenes through
// core::ILegacyGameSpawner, as which the registered instance registers itself.
//
// A spawn is one run: a newer spawn, CleanupScene, a content error or an abandoned loading run
// ends it, and whatever of an ended run still reports afterwards (its loading wait, its label
// downloads, its scheduled steps) changes nothing. Main thread only.
class GameSpawnManager : public core::Singleton<GameSpawnManager>,
                         public host::IGameSpawnManager,
                         public core::ILegacyGameSpawner {
public:
    using GameType = backend::GamesCollection::GameType;

    static constexpr float MIN_SPLASH_SCREEN_TIME = 1.5f;

    GameSpawnManager();
    // Defined where the referenced types are complete (clones copy the references).
    GameSpawnManager(const GameSpawnManager& other);
    ~GameSpawnManager() override;

    // Set on the scene object: load the game's content bundles before spawning.
    bool EnableAssetBundles = false;
    // Set on the scene object (the legacy variant takes it from the legacy data manager).
    std::shared_ptr<backend::GamesCollection> GamesCollection;
    engine::Ref<core::GameSplashScreen> GameSplashScreen;

    // Raised with the game type's name when a content download starts / the content is ready.
    static engine::Delegate<void(const std::string&)>& OnDownloadStart();
    static engine::Delegate<void(const std::string&)>& OnDownloadComplete();
    static engine::Delegate<void(const AssetBundleDownloadProgress&)>& OnDownloadProgress();

    // The parent of the spawned game.
    engine::Transform* Root() const { return _root.Get(); }
    void SetRoot(engine::Transform* root) { _root = root; }

    // The spawned instance, or null.
    engine::SceneObject* ActiveGame() const { return _activeGame.Get(); }
    void SetActiveGame(engine::SceneObject* game) { _activeGame = game; }
    GameType CurrentGameType() const { return spawnGameType; }
    // The display index of the current game type in the app data's table.
    int CurrentGameIndex() const;
    // Whether game scenes load from content bundles (the scene loader's flag); false without one.
    bool IsUseAssetBundleScene() const;

    // The template waiting to be spawned; set while a spawn is under way.
    engine::SceneObject* GameToSpawn() const { return _gameToSpawn.Get(); }
    // Content labels of the spawn under way still downloading.
    int CacheDownloads() const { return nCacheDownloads; }
    const AssetBundleDownloadProgress& DownloadProgress() const { return assetBundleDownloadProgress; }
    float ShowSplashScreenTime() const { return showSplashScreenTime; }

    // The host's JSON of a ClientEnginePayload; `command` must be a game type's name exactly
    // (case counts, numbers are no names). Anything else is logged and spawns nothing.
    void Spawn(const std::string& jsonPayload) override;
    // The spawn sequence.
    void Spawn(GameType gameType) override;
    // A legacy game scene is being set up; the base needs nothing.
    void Setup() override {}
    // Stops every routine of the spawner, hides the splash at once, destroys the active game and
    // ends the spawn under way.
    void CleanupScene() override;
    // The legacy map game's first view is ready: the splash fades out once it has been up for at
    // least MIN_SPLASH_SCREEN_TIME. Nothing when no splash is showing.
    void HideSplashScreen();
    // Reports one content operation's progress through OnDownloadProgress now and once per frame;
    // in the frame it is done, OnDownloadComplete with the address instead, and ends.
    engine::Routine GetDownloadProgress(engine::content::AsyncOperationHandle<> handle, std::string address);

    void WhenCreated() override;
    void WhenDestroyed() override;
    void WhenStarted() override;

protected:
    // The content is loaded and the loading screen is in use: it is told to finish.
    virtual void FinishedLoadingGame();
    // The loading screen has gone after its finish.
    virtual void DoLoadingGameDone();

    void EnterGameSequence();
    void SpawnGame();
    void ShowSplashScreen();
    void AssetBundlesOnCatalogCached(const std::string& key);
    void AssetBundlesOnCatalogDownloadProgress(float percent);
    void AssetBundlesOnCatalogError(std::exception_ptr exception);
    void PresentLoadingErrorMessage();

    GameType spawnGameType = GameType::Tumbra;
    AssetBundleDownloadProgress assetBundleDownloadProgress;
    engine::Ref<core::WarningPanels> warningPanels;
    float showSplashScreenTime = 0;
    engine::Ref<LoadingSceneGame> _loadingGame;
    bool _isLoadingError = false;
    int nCacheDownloads = 0;

private:
    // Ends the spawn under way: nothing waits to be spawned and no label counts any more.
    void EndSpawn();
    void StartLoadingWait(LoadingSceneGame& loading);
    void DoLoadingOutcome(uint64_t run, LoadingOutcome outcome);
    void StartGameLoaded();
    engine::Routine OnGameLoadedCR(uint64_t run);
    engine::Routine SpawnGameCR(uint64_t run);
    engine::Routine HideSplashScreenCR();
    bool IsLoadingScreenInUse() const;

    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::SceneObject> _activeGame;
    engine::Ref<engine::SceneObject> _gameToSpawn;
    // Numbers the spawns; a report carrying an older number belongs to an ended spawn.
    uint64_t _spawnRun = 0;
    bool _isWaitingLoadingDone = false;
    bool _hasFinishedLoadingGame = false;
};

}  // namespace selector
