/*
 * Turns the engine's asynchronous scene operations into start, progress and end callbacks.
 * LoadScene and UnloadScene start an operation and register a poll; on each update the poll either
 * passes the progress on or, once the operation is done, removes itself, clears the state and
 * raises the end event. Loads and unloads keep separate operations and polls, so one of each can
 * overlap. Derived loaders replace single steps through the virtual methods and share the loading
 * flag.
 */
#include "core/scenes/SceneLoader.h"

#include "core/UpdateManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/log/DeveloperLog.h"

namespace core {

namespace {

void RegisterPoll(engine::Handler<void()> poll) {
    if (UpdateManager* um = UpdateManager::InstanceLazy()) um->RegisterUpdate(std::move(poll));
}

void UnregisterPoll(const engine::Handler<void()>& poll) {
    if (UpdateManager* um = UpdateManager::Instance()) um->UnregisterUpdate(poll);
}

}  // namespace

void SceneLoader::Setup() {
    ComponentSetup::Setup();
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        // Removed first, so that a second Setup does not subscribe twice.
        auto loaded = engine::Bind(this, &SceneLoader::DoLoadedScene);
        auto unloaded = engine::Bind(this, &SceneLoader::DoUnloadedScene);
        e->Scenes().sceneLoaded -= loaded;
        e->Scenes().sceneLoaded += loaded;
        e->Scenes().sceneUnloaded -= unloaded;
        e->Scenes().sceneUnloaded += unloaded;
    }
    isCurrentlyLoadingScene = false;
}

void SceneLoader::Cleanup() {
    ComponentSetup::Cleanup();
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        e->Scenes().sceneLoaded -= engine::Bind(this, &SceneLoader::DoLoadedScene);
        e->Scenes().sceneUnloaded -= engine::Bind(this, &SceneLoader::DoUnloadedScene);
    }
}

void SceneLoader::LogLoadingAlready() {
    host::DeveloperLog::LogWarning(
        "Currently loading a scene already. Can not load two scenes at the same time");
}

long long SceneLoader::CurrentFrame() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FrameCount() : 0;
}

void SceneLoader::FreeUnusedMemory() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Scenes().UnloadUnusedAssets();
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (isCurrentlyLoadingScene) {
        LogLoadingAlready();
        return;
    }
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    _asyncLoad = e->Scenes().LoadSceneAsync(sceneName, GetLoadSceneMode());
    // Without this return the poll would take the missing operation for a finished load and raise
    // OnLoadSceneDone.
    if (!_asyncLoad) return;
    isCurrentlyLoadingScene = true;
    RegisterPoll(engine::Bind(this, &SceneLoader::UpdateLoadScene));
    OnLoadScene();
}

void SceneLoader::UpdateLoadScene() {
    // The update that finds the load done raises no progress, so the last value heard can be below
    // 1.
    if (IsLoadSceneDone())
        LoadSceneDone();
    else
        LoadSceneProgress();
}

bool SceneLoader::IsLoadSceneDone() const {
    return !_asyncLoad || _asyncLoad->IsDone();
}

void SceneLoader::LoadSceneProgress() {
    DoLoadProgress(_asyncLoad ? _asyncLoad->Progress() : 0.0f);
}

void SceneLoader::LoadSceneDone() {
    // Poll, flag and operation are cleared before the event, so a handler of OnLoadSceneDone can
    // start the next load at once; with the flag still up it would be refused.
    UnregisterPoll(engine::Bind(this, &SceneLoader::UpdateLoadScene));
    isCurrentlyLoadingScene = false;
    _asyncLoad.reset();
    OnLoadSceneDone();
}

void SceneLoader::UnloadScene(const std::string& sceneName) {
    if (_isUnloadingScene && sceneName == _unloadSceneName) return;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    engine::Scene scene = e->Scenes().GetSceneByName(sceneName);
    // A scene that is not loaded leaves no operation, yet the unload is marked as running and
    // polled all the same, which is how its end gets reported.
    _asyncUnload = scene.IsValid() ? e->Scenes().UnloadSceneAsync(scene) : nullptr;
    _isUnloadingScene = true;
    _unloadSceneName = sceneName;
    // Asked for in frame 100, an unload without an operation ends in frame 101 at the earliest.
    _unloadStartFrame = CurrentFrame();
    RegisterPoll(engine::Bind(this, &SceneLoader::UpdateUnloadScene));
    OnUnloadScene();
}

void SceneLoader::UpdateUnloadScene() {
    // Nothing to unload: the end is still reported, but never within the call that asked.
    if (!_asyncUnload && CurrentFrame() <= _unloadStartFrame) return;
    if (IsUnloadSceneDone())
        UnloadSceneDone();
    else
        UnloadSceneProgress();
}

bool SceneLoader::IsUnloadSceneDone() const {
    return !_asyncUnload || _asyncUnload->IsDone();
}

void SceneLoader::UnloadSceneProgress() {
    DoUnloadProgress(_asyncUnload ? _asyncUnload->Progress() : 0.0f);
}

void SceneLoader::UnloadSceneDone() {
    UnregisterPoll(engine::Bind(this, &SceneLoader::UpdateUnloadScene));
    // The name and the flag are reset before the event, so a handler that unloads the same scene
    // again starts a new unload instead of joining this finished one.
    _asyncUnload.reset();
    _isUnloadingScene = false;
    _unloadSceneName.clear();
    FreeUnusedMemory();
    OnUnloadSceneDone();
}

void SceneLoader::DoLoadProgress(float val) {
    OnLoadProgress(val);
}

void SceneLoader::DoUnloadProgress(float val) {
    OnUnloadProgress(val);
}

// Setup binds this method and DoUnloadedScene; both are virtual, so an override in a derived
// loader receives the engine's events without subscribing itself.
void SceneLoader::DoLoadedScene(engine::Scene, engine::LoadSceneMode) {}

void SceneLoader::DoUnloadedScene(engine::Scene) {}

void SceneLoader::SetActiveScene(const std::string& sceneName) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    engine::Scene scene = e ? e->Scenes().GetSceneByName(sceneName) : engine::Scene();
    // Relies on a default Scene being invalid: without an engine this takes the warning branch and
    // leaves the null pointer alone.
    if (scene.IsValid())
        e->Scenes().SetActiveScene(scene);
    else
        engine::Debug::LogWarning("Scene \"" + sceneName + "\" not found.");
}

}  // namespace core
