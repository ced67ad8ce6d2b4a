#pragma once
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/assets/IAssetBundleService.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ResourceLocation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "selector/content/AssetBundleLoader.h"
#include "selector/content/GameSelectorAssetBundleManager.h"

namespace core {
class IAppController;
}

namespace selector {

// Makes a game's content ready before its session starts: downloads the selected game's bundles
// label by label (when the app runs with asset bundles), then loads every collectible definition
// of the downloaded catalog into the game data manager, then raises OnLoaded once. A failed
// download raises OnError once instead, and nothing is loaded after it. Games subclass it and
// replace single steps.
//
// The asset-bundle service serves one download at a time, so a load first cancels a running
// offline download.
class GameAssetBundleManager : public core::ComponentSetup {
public:
    using LoaderCallback = engine::Handler<void(AssetBundleLoader*)>;
    using LoaderProgressCallback = engine::Handler<void(AssetBundleLoader*, float)>;

    GameAssetBundleManager() = default;
    // A copy starts without services, download or pending loads: Setup gives it its own.
    GameAssetBundleManager(const GameAssetBundleManager& other);

    engine::Delegate<void()> OnLoaded;
    // The game id and the download's progress, 0 to 1.
    engine::Delegate<void(const std::string& gameId, float progress)> OnProgress;
    // Raised once in place of OnLoaded when the download fails (a label's catalog or bundles, or
    // an empty label of the game's definition).
    engine::Delegate<void(std::exception_ptr exception)> OnError;

    core::IAppDataManager* GetAppDataManager() const { return _appDataManagerProperty.Get(); }
    void SetAppDataManager(core::IAppDataManager* appDataManager) {
        _appDataManagerProperty = engine::Ref<core::IAppDataManager>(appDataManager);
    }

    void Setup() override;
    void Cleanup() override;

    virtual void Load();

    // Loads that have started and not yet reported.
    size_t PendingLoaderCount() const;

protected:
    virtual void CleanupDependencies();
    virtual void SeupupDependencies();
    virtual void LoadDone();
    virtual void LoadGameAssetBundles();
    virtual void LoadGameAssetBundlesDone();
    virtual void LoadDataCollectibles();
    virtual void LoadDataCollectiblesDone();
    virtual void CheckDataCollectibles();
    virtual void DoDataCollectibleAssetBundleLoaded(AssetBundleLoader* loader);
    virtual void DoDataCollectibleAssetBundleError(AssetBundleLoader* loader);
    // Stops a running offline download (and the queued ones behind it) before this load takes
    // the asset-bundle service over.
    virtual void CancelOfflineDownload();

    // One loader per catalog location of type T (or derived), all running at once. (Member
    // templates cannot be virtual in C++; subclasses replace the steps that call them.)
    template <class T>
    void LoadFromCatalog(LoaderCallback onComplete, LoaderCallback onError,
                         LoaderProgressCallback onProgress);
    // The locations of the service's current catalog whose type is T or derives from it, in order.
    template <class T>
    std::vector<engine::content::ResourceLocation> GetFromCatalog() const;
    // The pending loaders whose requested type is exactly T.
    template <class T>
    std::vector<AssetBundleLoader*> CheckLoad() const;

    void GameAssetBundlesCancel();
    void GameAssetBundlesRegister();
    void GameAssetBundlesUnregister();
    void DoGameAssetBundlesProgress(const std::string& gameId, float progress);
    void DoGameAssetBundlesSuccess();
    virtual void DoGameAssetBundlesError(std::exception_ptr exception);

    // Forgets a loader that has reported: its callbacks cleared, out of the pending list.
    void ReleaseLoader(AssetBundleLoader* loader);
    // Forgets every pending loader; their late reports reach nobody.
    void DetachLoaders();

    core::IAppController* appController = nullptr;
    engine::Ref<core::IAssetBundleService> assetBundleService;
    engine::Ref<core::IAppDataManager> appDataManager;
    engine::Ref<session::IGameDataManager> gameDataManager;
    std::vector<engine::Ref<AssetBundleLoader>> assetBundleLoaders;
    std::shared_ptr<GameSelectorAssetBundleManager> gameSelectorAssetBundleManager;

private:
    engine::Ref<core::IAppDataManager> _appDataManagerProperty;
    // Set while LoadFromCatalog starts its loaders: a load that reports within its start must not
    // count the loaders not started yet as done.
    bool _startingLoaders = false;
};

template <class T>
void GameAssetBundleManager::LoadFromCatalog(LoaderCallback onComplete, LoaderCallback onError,
                                             LoaderProgressCallback onProgress) {
    engine::SceneObject* owner = GetSceneObject();
    if (!owner) return;
    const bool wasStarting = _startingLoaders;
    _startingLoaders = true;
    for (const engine::content::ResourceLocation& location : GetFromCatalog<T>()) {
        AssetBundleLoader* loader = owner->AddComponent<AssetBundleLoader>();
        if (onProgress) loader->OnLoadProgress = onProgress;
        if (onComplete) loader->OnLoadComplete = onComplete;
        if (onError) loader->OnError = onError;
        // Listed before it starts: a load may report within the call.
        assetBundleLoaders.emplace_back(loader);
        loader->LoadResourceLoc<T>(location);
    }
    _startingLoaders = wasStarting;
}

template <class T>
std::vector<engine::content::ResourceLocation> GameAssetBundleManager::GetFromCatalog() const {
    std::vector<engine::content::ResourceLocation> found;
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return found;
    for (const engine::content::ResourceLocation& location : service->GetCatalog())
        if (engine::content::AssetTypes().IsA(location.ResourceType(), std::type_index(typeid(T))))
            found.push_back(location);
    return found;
}

template <class T>
std::vector<AssetBundleLoader*> GameAssetBundleManager::CheckLoad() const {
    std::vector<AssetBundleLoader*> pending;
    for (const engine::Ref<AssetBundleLoader>& loader : assetBundleLoaders)
        if (AssetBundleLoader* l = loader.Get(); l && l->Type() == std::type_index(typeid(T)))
            pending.push_back(l);
    return pending;
}

}  // namespace selector
