#pragma once
#include <exception>
#include <string>

#include "core/assets/IAssetBundleService.h"
#include "core/scenes/SceneLoaderAdditive.h"
#include "engine/core/Ref.h"

namespace core {

class IAppController;

// Loads the game scenes that the scene table marks as bundle scenes from asset bundles, after
// their catalog has arrived and their dependencies are downloaded through the asset-bundle
// service, and every other scene additively from the build. A bundle scene's progress is
// 0.3 × catalog + 0.3 × dependencies + 0.4 × scene load.
//
// A bundle-scene load that ends in any status but success is an error and its handle is released,
// so a later unload finds nothing to unload and reports its end on a later frame.
class SceneLoaderAdditiveBundle : public SceneLoaderAdditive {
public:
    // The preload (catalog and dependencies) of a bundle scene started.
    engine::Delegate<void()> OnPreloadLoadAssetBundleScene;
    // The bundle-scene load itself started.
    engine::Delegate<void()> OnLoadAssetBundleScene;
    engine::Delegate<void()> OnLoadAssetBundleSceneSuccess;
    // The preload or the bundle-scene load failed.
    engine::Delegate<void()> OnLoadAssetBundleSceneError;

    // The app controller whose asset-bundle service `Setup` takes; set before `Setup`.
    void SetAppController(IAppController* appController) { _appController = appController; }

    void Setup() override;
    void Cleanup() override;
    void LoadScene(const std::string& sceneName) override;
    void UnloadScene(const std::string& sceneName) override;

    bool IsUseAssetBundleScenes() const { return _isUseAssetBundleScenes; }
    void SetIsUseAssetBundleScenes(bool value) { _isUseAssetBundleScenes = value; }

    // Bundle scenes are switched on and the scene table marks this build scene as one.
    virtual bool IsUseAssetBundleScene(const std::string& sceneName) const;
    // The bundle key of the first game of the scene table with this build scene; empty (with an
    // error logged) when there is none.
    virtual std::string GetAssetBundleSceneName(const std::string& sceneName) const;

protected:
    virtual void PreloadAssetBundleScene(const std::string& sceneName);
    virtual void PreloadAssetBundleSceneDone();
    virtual void RegisterPreload();
    virtual void UnregisterPreload();
    virtual void DoPreloadCatalogProgress(float val);
    virtual void DoPreloadCatalogSuccess(const std::string& key);
    virtual void DoPreloadCatalogError(std::exception_ptr exception);
    virtual void DoPreloadDependenciesProgress(float val);
    virtual void DoPreloadDependenciesSuccess();
    virtual void DoPreloadDependenciesError(std::exception_ptr exception);
    virtual void LoadAssetBundleScene();
    virtual void LoadAssetBundleSceneDone();
    virtual void UpdateAssetBundleLoadScene();
    virtual void LoadAssetBundleSceneProgress();
    virtual bool IsLoadAssetBundleSceneDone() const;
    virtual void UnloadAssetBundleScene(const std::string& sceneName);
    virtual void UnloadAssetBundleSceneDone();
    virtual void UpdateUnloadAssetBundleScene();
    virtual void UnloadAssetBundleSceneProgress();
    virtual bool IsUnloadAssetBundleSceneDone() const;
    virtual float CalcuateProgress() const;
    virtual void UpdateProgress();
    virtual void DoLoadAssetBundleSceneError();

    using SceneHandle = engine::content::AsyncOperationHandle<engine::content::SceneInstance>;

    engine::Ref<IAssetBundleService> _assetBundleService;
    SceneHandle _loadSceneHandle;
    SceneHandle _unloadSceneHandle;
    std::string _assetBundleSceneName;
    float _progressPreloadCatalog = 0;
    float _progressPreloadDependencies = 0;
    float _progressLoad = 0;
    bool _isRegisterEvents = false;

private:
    IAppController* _appController = nullptr;
    bool _isUseAssetBundleScenes = false;
    // The bundle-scene unload in progress, also when there was no scene to unload.
    bool _isUnloadingBundleScene = false;
    long long _unloadBundleStartFrame = 0;
};

}  // namespace core
