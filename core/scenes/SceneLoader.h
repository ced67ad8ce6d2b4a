#pragma once
#include <memory>
#include <string>

#include "core/ComponentSetup.h"
#include "core/scenes/ISceneLoader.h"
#include "engine/core/SceneManager.h"

namespace core {

// Loads scenes of the build, one load at a time, in single mode (the loaded scene replaces all
// others). Loads and unloads are polled once per frame through the UpdateManager.
//
// An unload of a scene that is not loaded reports its end on a later frame, so a caller waiting
// for it always hears back; a second unload of the scene being unloaded joins the running one.
class SceneLoader : public ComponentSetup, public virtual ISceneLoader {
public:
    // Unload progress, 0 to 1.
    engine::Delegate<void(float)> OnUnloadProgress;

    // Subscribes to the engine's scene loaded and unloaded events.
    void Setup() override;
    void Cleanup() override;

    // Refused with a warning while a load runs. A name the engine cannot load starts nothing and
    // raises nothing (the engine logs why).
    void LoadScene(const std::string& sceneName) override;
    void UnloadScene(const std::string& sceneName) override;
    // A name that is not loaded leaves the active scene and logs a warning.
    void SetActiveScene(const std::string& sceneName) final;

    bool IsCurrentlyLoadingScene() const { return isCurrentlyLoadingScene; }

protected:
    virtual engine::LoadSceneMode GetLoadSceneMode() const { return engine::LoadSceneMode::Single; }
    virtual void LoadSceneDone();
    virtual void UpdateLoadScene();
    virtual void LoadSceneProgress();
    virtual bool IsLoadSceneDone() const;
    virtual void UnloadSceneDone();
    virtual void UpdateUnloadScene();
    virtual void UnloadSceneProgress();
    virtual bool IsUnloadSceneDone() const;
    virtual void DoLoadProgress(float val);
    virtual void DoUnloadProgress(float val);
    virtual void DoLoadedScene(engine::Scene scene, engine::LoadSceneMode mode);
    virtual void DoUnloadedScene(engine::Scene scene);

    // Unloads what no scene uses any more; there is no collector to run besides.
    static void FreeUnusedMemory();
    // Frame of the current engine; 0 without one.
    static long long CurrentFrame();
    static void LogLoadingAlready();

    std::shared_ptr<engine::AsyncOperation> _asyncLoad;
    std::shared_ptr<engine::AsyncOperation> _asyncUnload;
    bool isCurrentlyLoadingScene = false;

private:
    // The build-scene unload in progress, also when the scene was not loaded (no operation).
    bool _isUnloadingScene = false;
    std::string _unloadSceneName;
    long long _unloadStartFrame = 0;
};

}  // namespace core
