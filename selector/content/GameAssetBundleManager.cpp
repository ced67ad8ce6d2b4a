/*
 * Drives a game's content load as a chain of overridable steps: Setup fetches the services, Load
 * starts the label download, its success starts one loader per collectible definition, and the
 * last loader to report ends the load. The pending loader list is the shared state that decides
 * when this is, so a loader leaves the list before the check for the end. Handlers on the download
 * are registered just before it starts and removed on success, error or cancel, which keeps a
 * repeated load from hearing events twice. Setup must come before Load.
 */
#include "selector/content/GameAssetBundleManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "host/log/DeveloperLog.h"
#include "selector/offline/OfflineAssetsManager.h"
#include "session/data/DataCollectible.h"

namespace selector {

namespace {

// Rethrows because an exception_ptr gives no other access to its object. The text is the dynamic
// type and message, such as "std::runtime_error: no route"; if demangling fails, the raw type name
// is used. The demangler allocates with malloc, hence the free.
std::string DescribeException(std::exception_ptr exception) {
    if (!exception) return "(no exception)";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
        std::string type = status == 0 && name ? name : typeid(e).name();
        std::free(name);
        return type + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

using Self = GameAssetBundleManager;

// Copies the base and the three events only. Everything else takes its default initialiser, so a
// copy made while loaders are being started does not inherit a set _startingLoaders.
GameAssetBundleManager::GameAssetBundleManager(const GameAssetBundleManager& other)
    : core::ComponentSetup(other),
      OnLoaded(other.OnLoaded),
      OnProgress(other.OnProgress),
      OnError(other.OnError) {}

void GameAssetBundleManager::Setup() {
    ComponentSetup::Setup();
    // Comes first, as the download manager created below is handed these services. On a repeated
    // Setup the old download is cancelled, and its handlers removed, before it is replaced.
    SeupupDependencies();
    assetBundleLoaders.clear();
    if (gameSelectorAssetBundleManager) GameAssetBundlesCancel();
    gameSelectorAssetBundleManager = std::make_shared<GameSelectorAssetBundleManager>();
    gameSelectorAssetBundleManager->SetAppDataManager(appDataManager.Get());
    gameSelectorAssetBundleManager->SetAssetBundleService(assetBundleService.Get());
    SetAppDataManager(appDataManager.Get());
}

void GameAssetBundleManager::Cleanup() {
    ComponentSetup::Cleanup();
    CleanupDependencies();
    // Loads still running must not report to a cleaned-up loader.
    DetachLoaders();
    if (gameSelectorAssetBundleManager) {
        // Still reaches the service although the dependencies are already dropped, because the
        // download manager keeps its own reference to it.
        GameAssetBundlesCancel();
        gameSelectorAssetBundleManager.reset();
    }
}

void GameAssetBundleManager::CleanupDependencies() {
    appController = nullptr;
    assetBundleService = engine::Ref<core::IAssetBundleService>();
    appDataManager = engine::Ref<core::IAppDataManager>();
    gameDataManager = engine::Ref<session::IGameDataManager>();
}

void GameAssetBundleManager::SeupupDependencies() {
    appController = backend::BackendServices::GetAppController();
    if (!appController) {
        host::DeveloperLog::LogError(
            "GameAssetBundleManager - there is no app controller to take the services from");
        return;
    }
    assetBundleService = engine::Ref<core::IAssetBundleService>(appController->GetAssetBundleService());
    appDataManager = engine::Ref<core::IAppDataManager>(appController->GetAppDataManager());
    if (core::IAppDataManager* data = appDataManager.Get())
        gameDataManager = engine::Ref<session::IGameDataManager>(data->GetGameDataManager());
}

void GameAssetBundleManager::Load() {
    core::IAppDataManager* data = appDataManager.Get();
    // Without a data manager, or when bundles are not supported, OnLoaded is raised inside this
    // call, so listeners must be attached before Load.
    if (data && data->IsAssetBundlesSupported())
        LoadGameAssetBundles();
    else
        LoadDone();
}

void GameAssetBundleManager::LoadDone() {
    if (OnLoaded) OnLoaded();
}

void GameAssetBundleManager::LoadGameAssetBundles() {
    // An earlier load's pending definitions would otherwise end this load before its download.
    DetachLoaders();
    GameAssetBundlesCancel();
    CancelOfflineDownload();
    // Follows the cancel, which removes these same handlers, and precedes GameLoad, which can
    // succeed or fail before it returns, for instance when the game has no labels.
    GameAssetBundlesRegister();
    if (!gameSelectorAssetBundleManager) {
        host::DeveloperLog::LogError(
            "GameAssetBundleManager - Load before Setup: there is no download to run");
        if (OnError) OnError(std::make_exception_ptr(std::logic_error("The content loader was not set up.")));
        return;
    }
    core::IAppDataManager* data = appDataManager.Get();
    gameSelectorAssetBundleManager->GameLoad(data ? data->GetGameIdSelected() : "");
}

void GameAssetBundleManager::LoadGameAssetBundlesDone() {
    // Without labels nothing was downloaded, and the service's catalog is some other load's.
    if (!gameSelectorAssetBundleManager || gameSelectorAssetBundleManager->CatalogLabels().empty()) {
        LoadDataCollectiblesDone();
        return;
    }
    LoadDataCollectibles();
}

void GameAssetBundleManager::LoadDataCollectibles() {
    LoadFromCatalog<session::DataCollectible>(engine::Bind(this, &Self::DoDataCollectibleAssetBundleLoaded),
                                              engine::Bind(this, &Self::DoDataCollectibleAssetBundleError),
                                              {});
    // Ends the load when the catalog has no definitions, or when every loader reported during the
    // start, where their own checks were held back.
    CheckDataCollectibles();
}

void GameAssetBundleManager::LoadDataCollectiblesDone() {
    LoadDone();
}

// Ends the load once no definition is pending. With three locations of which two report during the
// start, those two checks return early, the check after the start finds one pending, and that
// loader's report ends the load.
void GameAssetBundleManager::CheckDataCollectibles() {
    if (_startingLoaders) return;
    if (CheckLoad<session::DataCollectible>().empty()) LoadDataCollectiblesDone();
}

void GameAssetBundleManager::DoDataCollectibleAssetBundleLoaded(AssetBundleLoader* loader) {
    // Must precede the check below, which would otherwise still count this loader. Only callbacks
    // and the list entry go, so the asset can still be read from the loader.
    ReleaseLoader(loader);
    std::shared_ptr<session::DataCollectible> collectible =
        loader ? loader->LoadedResourceAs<session::DataCollectible>() : nullptr;
    session::IGameDataManager* data = gameDataManager.Get();
    if (collectible && data) data->AddDataCollectible(collectible);
    CheckDataCollectibles();
}

// A definition that fails is logged and skipped: it does not raise OnError, and OnLoaded still
// follows when the others have reported.
void GameAssetBundleManager::DoDataCollectibleAssetBundleError(AssetBundleLoader* loader) {
    ReleaseLoader(loader);
    host::DeveloperLog::LogError("Data Collectible AssetBundle Error");
    CheckDataCollectibles();
}

void GameAssetBundleManager::ReleaseLoader(AssetBundleLoader* loader) {
    if (!loader) return;
    loader->OnLoadProgress = nullptr;
    loader->OnLoadComplete = nullptr;
    loader->OnError = nullptr;
    // Also sweeps out references whose loader has since been destroyed.
    assetBundleLoaders.erase(
        std::remove_if(assetBundleLoaders.begin(), assetBundleLoaders.end(),
                       [loader](const engine::Ref<AssetBundleLoader>& l) { return !l || l.Get() == loader; }),
        assetBundleLoaders.end());
}

void GameAssetBundleManager::DetachLoaders() {
    // The list is moved to a local first because ReleaseLoader erases from the member, which would
    // invalidate a loop over it.
    const std::vector<engine::Ref<AssetBundleLoader>> loaders = std::move(assetBundleLoaders);
    assetBundleLoaders.clear();
    for (const engine::Ref<AssetBundleLoader>& loader : loaders) ReleaseLoader(loader.Get());
}

size_t GameAssetBundleManager::PendingLoaderCount() const {
    return static_cast<size_t>(
        std::count_if(assetBundleLoaders.begin(), assetBundleLoaders.end(),
                      [](const engine::Ref<AssetBundleLoader>& l) { return bool(l); }));
}

void GameAssetBundleManager::CancelOfflineDownload() {
    OfflineAssetsManager* offline = appController ? appController->GetOfflineAssetsManager() : nullptr;
    if (offline && offline->IsAnyGameDownloading()) offline->CancelAllDownloads();
}

void GameAssetBundleManager::GameAssetBundlesCancel() {
    // Handlers go before the cancel, so nothing the cancel raises comes back here as a result of
    // the load.
    GameAssetBundlesUnregister();
    if (gameSelectorAssetBundleManager) gameSelectorAssetBundleManager->Cancel();
}

void GameAssetBundleManager::GameAssetBundlesRegister() {
    if (!gameSelectorAssetBundleManager) return;
    gameSelectorAssetBundleManager->OnProgress += engine::Bind(this, &Self::DoGameAssetBundlesProgress);
    gameSelectorAssetBundleManager->OnSuccess += engine::Bind(this, &Self::DoGameAssetBundlesSuccess);
    gameSelectorAssetBundleManager->OnError += engine::Bind(this, &Self::DoGameAssetBundlesError);
}

// Removal relies on a new Bind of the same object and method matching the one added at
// registration; keep both lists in step.
void GameAssetBundleManager::GameAssetBundlesUnregister() {
    if (!gameSelectorAssetBundleManager) return;
    gameSelectorAssetBundleManager->OnProgress -= engine::Bind(this, &Self::DoGameAssetBundlesProgress);
    gameSelectorAssetBundleManager->OnSuccess -= engine::Bind(this, &Self::DoGameAssetBundlesSuccess);
    gameSelectorAssetBundleManager->OnError -= engine::Bind(this, &Self::DoGameAssetBundlesError);
}

void GameAssetBundleManager::DoGameAssetBundlesProgress(const std::string& gameId, float progress) {
    if (OnProgress) OnProgress(gameId, progress);
}

void GameAssetBundleManager::DoGameAssetBundlesSuccess() {
    // Removed before going on, because an OnLoaded handler may call Load again; removing them
    // afterwards would strip the new load's handlers.
    GameAssetBundlesUnregister();
    LoadGameAssetBundlesDone();
}

void GameAssetBundleManager::DoGameAssetBundlesError(std::exception_ptr exception) {
    GameAssetBundlesUnregister();
    host::DeveloperLog::LogError("Error Loading Game AssetBundles - " + DescribeException(exception));
    if (OnError) OnError(exception);
}

}  // namespace selector
