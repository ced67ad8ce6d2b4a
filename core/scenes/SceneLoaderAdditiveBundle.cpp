/*
 * Loads game scenes from asset bundles when that is switched on and the scene is listed as a
 * bundle scene, and hands other scenes to the base loader. A bundle load runs in stages: the
 * service fetches the catalog and then the dependencies, reporting through callbacks, and only
 * then does the content system load the scene, polled through the UpdateManager. The three stages
 * feed one combined progress value. The handle of a loaded scene is kept, because the later unload
 * needs it.
 */
#include "core/scenes/SceneLoaderAdditiveBundle.h"

#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/UpdateManager.h"
#include "engine/core/Log.h"
#include "host/log/DeveloperLog.h"

namespace core {

namespace {

using engine::content::AsyncOperationStatus;

void RegisterPoll(engine::Handler<void()> poll) {
    if (UpdateManager* um = UpdateManager::InstanceLazy()) um->RegisterUpdate(std::move(poll));
}

void UnregisterPoll(const engine::Handler<void()>& poll) {
    if (UpdateManager* um = UpdateManager::Instance()) um->UnregisterUpdate(poll);
}

}  // namespace

void SceneLoaderAdditiveBundle::Setup() {
    SceneLoaderAdditive::Setup();
    // The service may stay null here; the first bundle load then reports an error, while build
    // scenes load as usual.
    _assetBundleService = _appController ? _appController->GetAssetBundleService() : nullptr;
}

void SceneLoaderAdditiveBundle::Cleanup() {
    SceneLoaderAdditive::Cleanup();
    // The service's callbacks must not keep pointing at a loader that is gone.
    UnregisterPreload();
    // Dropped only after UnregisterPreload, which needs the service to clear its callbacks.
    _assetBundleService = nullptr;
    // The handles are the loader's: released with their owner (the scene itself stays loaded).
    if (_loadSceneHandle.IsValid()) _loadSceneHandle.Release();
    if (_unloadSceneHandle.IsValid()) _unloadSceneHandle.Release();
    _loadSceneHandle = {};
    _unloadSceneHandle = {};
}

bool SceneLoaderAdditiveBundle::IsUseAssetBundleScene(const std::string& sceneName) const {
    return _isUseAssetBundleScenes && AppConstants::IsAssetBundleScene(sceneName);
}

std::string SceneLoaderAdditiveBundle::GetAssetBundleSceneName(const std::string& sceneName) const {
    // The result is also empty, without a log entry, when the matching game has no bundle scene.
    for (const AppConstants::SceneData& data : AppConstants::Scenes::Games::All())
        if (data.BuildScene == sceneName) return data.AssetBundleScene.value_or(std::string());
    host::DeveloperLog::LogError("No game scene data for - \"" + sceneName + "\" in AppConstants ");
    return {};
}

void SceneLoaderAdditiveBundle::LoadScene(const std::string& sceneName) {
    if (IsUseAssetBundleScene(sceneName))
        PreloadAssetBundleScene(sceneName);
    else
        SceneLoaderAdditive::LoadScene(sceneName);
}

void SceneLoaderAdditiveBundle::UnloadScene(const std::string& sceneName) {
    if (IsUseAssetBundleScene(sceneName))
        UnloadAssetBundleScene(sceneName);
    else
        SceneLoaderAdditive::UnloadScene(sceneName);
}

void SceneLoaderAdditiveBundle::PreloadAssetBundleScene(const std::string& sceneName) {
    // Reset before anything can fail, so listeners hear 0 at the start of each attempt and no
    // stage carries over a value from the previous scene.
    _progressPreloadCatalog = 0;
    _progressPreloadDependencies = 0;
    _progressLoad = 0;
    UpdateProgress();
    _assetBundleSceneName = GetAssetBundleSceneName(sceneName);
    if (!_assetBundleService) {
        engine::Debug::LogError("SceneLoaderAdditiveBundle: no asset-bundle service to load \"" + sceneName +
                                "\" from asset bundles.");
        DoLoadAssetBundleSceneError();
        return;
    }
    // The callbacks are in place before the catalog is asked for, so an event raised during that
    // call would not be missed. The flag makes the service continue with the dependencies, whose
    // success starts the actual scene load.
    RegisterPreload();
    _assetBundleService->LoadCatalog(_assetBundleSceneName, true);
    OnPreloadLoadAssetBundleScene();
}

void SceneLoaderAdditiveBundle::PreloadAssetBundleSceneDone() {
    LoadAssetBundleScene();
}

void SceneLoaderAdditiveBundle::RegisterPreload() {
    IAssetBundleService* service = _assetBundleService.Get();
    // When a preload is already registered the bindings stay as they are; they name this loader
    // and not a scene, so they serve the newer request too.
    if (_isRegisterEvents || !service) return;
    // Assigned, not added: while a scene preloads, the loader is the only listener.
    service->OnLoadCatalogProgress = engine::Bind(this, &SceneLoaderAdditiveBundle::DoPreloadCatalogProgress);
    service->OnLoadCatalogSuccess = engine::Bind(this, &SceneLoaderAdditiveBundle::DoPreloadCatalogSuccess);
    service->OnLoadCatalogError = engine::Bind(this, &SceneLoaderAdditiveBundle::DoPreloadCatalogError);
    service->OnLoadDependenciesProgress =
        engine::Bind(this, &SceneLoaderAdditiveBundle::DoPreloadDependenciesProgress);
    service->OnLoadDependenciesSuccess =
        engine::Bind(this, &SceneLoaderAdditiveBundle::DoPreloadDependenciesSuccess);
    service->OnLoadDependenciesError =
        engine::Bind(this, &SceneLoaderAdditiveBundle::DoPreloadDependenciesError);
    _isRegisterEvents = true;
}

void SceneLoaderAdditiveBundle::UnregisterPreload() {
    if (!_isRegisterEvents) return;
    _isRegisterEvents = false;
    IAssetBundleService* service = _assetBundleService.Get();
    if (!service) return;
    // Clearing drops the whole subscriber list, including listeners others added while the scene
    // was preloading.
    service->OnLoadCatalogProgress = nullptr;
    service->OnLoadCatalogSuccess = nullptr;
    service->OnLoadCatalogError = nullptr;
    service->OnLoadDependenciesProgress = nullptr;
    service->OnLoadDependenciesSuccess = nullptr;
    service->OnLoadDependenciesError = nullptr;
}

void SceneLoaderAdditiveBundle::DoPreloadCatalogProgress(float val) {
    _progressPreloadCatalog = val;
    UpdateProgress();
}

void SceneLoaderAdditiveBundle::DoPreloadCatalogSuccess(const std::string&) {
    // The service goes on with the dependency download by itself.
    _progressPreloadCatalog = 1;
    UpdateProgress();
}

void SceneLoaderAdditiveBundle::DoPreloadCatalogError(std::exception_ptr) {
    // Unregistered before the error is raised: a handler may retry at once, and clearing
    // afterwards would wipe the callbacks of that new preload.
    UnregisterPreload();
    DoLoadAssetBundleSceneError();
}

void SceneLoaderAdditiveBundle::DoPreloadDependenciesProgress(float val) {
    _progressPreloadDependencies = val;
    UpdateProgress();
}

void SceneLoaderAdditiveBundle::DoPreloadDependenciesSuccess() {
    // The preload callbacks go before the scene load starts. With both preload stages at 1 the
    // combined progress stands at 0.6, and the scene load fills the rest.
    UnregisterPreload();
    _progressPreloadDependencies = 1;
    UpdateProgress();
    PreloadAssetBundleSceneDone();
}

void SceneLoaderAdditiveBundle::DoPreloadDependenciesError(std::exception_ptr) {
    UnregisterPreload();
    DoLoadAssetBundleSceneError();
}

void SceneLoaderAdditiveBundle::LoadAssetBundleScene() {
    // The flag is shared with the build-scene loads of the base class, so a running load of either
    // kind keeps the other out. For a bundle scene it goes up only here, so the preload before it
    // does not count as loading.
    if (isCurrentlyLoadingScene) {
        LogLoadingAlready();
        return;
    }
    isCurrentlyLoadingScene = true;
    _loadSceneHandle = engine::content::Content().LoadSceneAsync(_assetBundleSceneName,
                                                                 engine::LoadSceneMode::Additive, true, 100);
    RegisterPoll(engine::Bind(this, &SceneLoaderAdditiveBundle::UpdateAssetBundleLoadScene));
    OnLoadAssetBundleScene();
}

void SceneLoaderAdditiveBundle::UpdateAssetBundleLoadScene() {
    // The frame that finds the load done has reported its last progress first.
    LoadAssetBundleSceneProgress();
    // Unlike the base loader's poll, this is no either-or.
    if (IsLoadAssetBundleSceneDone()) LoadAssetBundleSceneDone();
}

void SceneLoaderAdditiveBundle::LoadAssetBundleSceneProgress() {
    _progressLoad = _loadSceneHandle.PercentComplete();
    UpdateProgress();
}

bool SceneLoaderAdditiveBundle::IsLoadAssetBundleSceneDone() const {
    // An invalid handle counts as done, so the poll ends instead of running on without an
    // operation.
    return !_loadSceneHandle.IsValid() || _loadSceneHandle.IsDone();
}

void SceneLoaderAdditiveBundle::LoadAssetBundleSceneDone() {
    // The poll and the flag are cleared before any event, so a handler can start another load
    // right away.
    UnregisterPoll(engine::Bind(this, &SceneLoaderAdditiveBundle::UpdateAssetBundleLoadScene));
    isCurrentlyLoadingScene = false;
    if (_loadSceneHandle.Status() == AsyncOperationStatus::Succeeded) {
        // Both events are raised, the bundle's own first, so code that knows only ISceneLoader
        // also hears the end of a bundle load. The handle stays, since UnloadAssetBundleScene
        // passes it to the content system.
        OnLoadAssetBundleSceneSuccess();
        OnLoadSceneDone();
        return;
    }
    // Nothing of a failed load is kept: its bundles go, and no later unload mistakes it for a scene.
    if (_loadSceneHandle.IsValid()) _loadSceneHandle.Release();
    _loadSceneHandle = {};
    DoLoadAssetBundleSceneError();
}

void SceneLoaderAdditiveBundle::UnloadAssetBundleScene(const std::string&) {
    // One bundle scene is loaded at a time, so a second unload joins the running one.
    if (_isUnloadingBundleScene) return;
    // OnUnloadScene is not raised on this path; callers hear progress and the end only.
    _isUnloadingBundleScene = true;
    _unloadBundleStartFrame = CurrentFrame();
    // Without a loaded bundle scene the handle stays invalid, and the poll reports the end on a
    // later frame.
    _unloadSceneHandle = _loadSceneHandle.IsValid()
                             ? engine::content::Content().UnloadSceneAsync(_loadSceneHandle, true)
                             : SceneHandle();
    RegisterPoll(engine::Bind(this, &SceneLoaderAdditiveBundle::UpdateUnloadAssetBundleScene));
}

void SceneLoaderAdditiveBundle::UpdateUnloadAssetBundleScene() {
    // Nothing to unload: the end is still reported, but never within the call that asked.
    if (!_unloadSceneHandle.IsValid() && CurrentFrame() <= _unloadBundleStartFrame) return;
    if (IsUnloadAssetBundleSceneDone())
        UnloadAssetBundleSceneDone();
    else
        UnloadAssetBundleSceneProgress();
}

bool SceneLoaderAdditiveBundle::IsUnloadAssetBundleSceneDone() const {
    return !_unloadSceneHandle.IsValid() || _unloadSceneHandle.IsDone();
}

void SceneLoaderAdditiveBundle::UnloadAssetBundleSceneProgress() {
    DoUnloadProgress(_unloadSceneHandle.PercentComplete());
}

void SceneLoaderAdditiveBundle::UnloadAssetBundleSceneDone() {
    UnregisterPoll(engine::Bind(this, &SceneLoaderAdditiveBundle::UpdateUnloadAssetBundleScene));
    // Both handles are dealt with and the flag is down before OnUnloadSceneDone, so a handler can
    // load or unload again; a flag still up would make its unload return without starting.
    if (_unloadSceneHandle.IsValid()) _unloadSceneHandle.Release();
    _unloadSceneHandle = {};
    // A successful unload has released the load; one that failed leaves a finished load to let go.
    if (_loadSceneHandle.IsValid() && _loadSceneHandle.IsDone()) _loadSceneHandle.Release();
    _isUnloadingBundleScene = false;
    FreeUnusedMemory();
    OnUnloadSceneDone();
}

float SceneLoaderAdditiveBundle::CalcuateProgress() const {
    // The weights add up to 1, so the result stays within 0 to 1 as long as each stage does. A
    // finished catalog with half the dependencies gives 0.3 + 0.15 = 0.45; a scene load at half
    // gives 0.6 + 0.2 = 0.8.
    return 0.3f * _progressPreloadCatalog + 0.3f * _progressPreloadDependencies + 0.4f * _progressLoad;
}

void SceneLoaderAdditiveBundle::UpdateProgress() {
    // Goes through the virtual DoLoadProgress, so bundle and build-scene loads reach
    // OnLoadProgress by the same route; build scenes pass their progress unweighted.
    DoLoadProgress(CalcuateProgress());
}

void SceneLoaderAdditiveBundle::DoLoadAssetBundleSceneError() {
    // Shared end of the failures: no service, catalog, dependencies or the scene load itself.
    // OnLoadSceneDone is not raised for them.
    OnLoadAssetBundleSceneError();
}

}  // namespace core
