/*
 * Takes one scene from load to unload as a chain of callbacks, with _phase deciding which of them
 * still count. Entering runs LoadScene, then waits for EnteredScene to bring the controller; its
 * set-up, the curtain's tween and its own entry follow, each started by the end of the one before.
 * Leaving runs the controller's exit, the curtain, CleanupScene and UnloadScene. The loader is
 * shared with other states, so its handlers are held only while this state waits for a load or
 * unload. A report that arrives in the wrong phase is dropped, which lets a state be left halfway
 * through its entry.
 */
#include "core/ui/scenes/SceneState.h"

#include <string>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/scenes/SceneLoaderAdditiveBundle.h"
#include "core/ISceneController.h"
#include "core/ui/scenes/ITransitionController.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"

namespace core {

SceneState::SceneState() = default;
SceneState::SceneState(const SceneState& other) = default;

void SceneState::Setup() {
    State::Setup();
    SetupDependencies();
}

void SceneState::Cleanup() {
    State::Cleanup();
    // Both removals go through _sceneLoader, so they must run before CleanupDependencies clears
    // it. The controller is only unbound here, not destroyed as in CleanupScene.
    UnregisterOnLoadSceneDone();
    RemoveUnloadHandler();
    if (ISceneController* controller = _sceneController.Get()) UnbindSceneController(controller);
    _sceneController = nullptr;
    CleanupDependencies();
}

void SceneState::SetupDependencies() {
    IAppController* app = backend::BackendServices::GetAppController();
    _appDataManager = app ? app->GetAppDataManager() : nullptr;
    // The loader and curtain are read once and kept. Without a machine both are null: LoadScene
    // then logs an error, and the curtain steps are passed over.
    ISceneStatesController* machine = _sceneStateController.Get();
    _sceneLoader = machine ? machine->GetSceneLoader() : nullptr;
    _transitionController = machine ? machine->GetTransitionController() : nullptr;
}

void SceneState::CleanupDependencies() {
    _appDataManager = nullptr;
    _sceneLoader = nullptr;
    _transitionController = nullptr;
}

void SceneState::SetSceneStateController(ISceneStatesController* sceneStateController) {
    _sceneStateController = sceneStateController;
}

ISceneStatesController* SceneState::GetSceneStateController() const {
    return _sceneStateController.Get();
}

ISceneController* SceneState::GetSceneController() const {
    return _sceneController.Get();
}

void SceneState::EnteredScene(ISceneController* sceneController) {
    if (!sceneController) return;
    // The machine offers a reporter to its states in turn, so one for another scene is normal and
    // ignored silently. The match is by BuildScene alone: a state for "A" passes over a controller
    // of "B".
    const std::optional<AppConstants::SceneData> theirs = sceneController->GetCurrentSceneData();
    const std::optional<AppConstants::SceneData> mine = SceneData();
    if (!theirs || !mine || theirs->BuildScene != mine->BuildScene) return;
    // The same controller reporting twice is harmless; without this line the next check would
    // destroy the one already in use.
    if (_sceneController.Get() == sceneController) return;
    if (_phase != Phase::Entering || _sceneController) {
        host::DeveloperLog::LogWarning("EnteredScene - the state \"" + StateKey() +
                                       "\" is not entering; the controller of \"" + mine->BuildScene +
                                       "\" goes with its scene");
        if (engine::SceneObject* o = sceneController->GetSceneObject()) engine::Destroy(o);
        return;
    }
    // Stored first, because SetupScene and the later steps read the controller from the member.
    _sceneController = sceneController;
    SetupScene();
}

// --- entering ------------------------------------------------------------------------------------

void SceneState::StartState() {
    if (_phase == Phase::Entering) {
        // Entered again before the running entry has ended: that entry reports for both.
        host::DeveloperLog::LogWarning("StartState - the state \"" + StateKey() + "\" is already entering");
        return;
    }
    // Set before the load starts, since EnteredScene accepts a controller only in this phase and
    // the scene may report before the load's end is announced.
    _phase = Phase::Entering;
    LoadScene();
}

void SceneState::LoadScene() {
    const std::optional<AppConstants::SceneData> data = SceneData();
    ISceneLoader* loader = _sceneLoader.Get();
    if (!data || !loader) {
        host::DeveloperLog::LogError("LoadScene - the state \"" + StateKey() + "\" has " +
                                     (data ? "no scene loader" : "no scene"));
        return;
    }
    // Registered before the load is asked for, so that an end or error raised within the call is
    // not missed.
    RegisterOnLoadSceneDone();
    // Set before the call: a load from asset bundles may fail within it.
    _isLoadingScene = true;
    loader->LoadScene(data->BuildScene);
    // A cleared flag means DoLoadSceneDone or DoLoadSceneError has already run inside the call, so
    // there is nothing left to check.
    if (!_isLoadingScene) return;
    // A build scene the engine does not have starts nothing and would never report.
    auto* bundleLoader = dynamic_cast<SceneLoaderAdditiveBundle*>(loader);
    const bool fromBundles = bundleLoader && bundleLoader->IsUseAssetBundleScene(data->BuildScene);
    auto* buildLoader = dynamic_cast<SceneLoader*>(loader);
    if (!fromBundles && buildLoader && !buildLoader->IsCurrentlyLoadingScene()) {
        host::DeveloperLog::LogError("LoadScene - the scene \"" + data->BuildScene + "\" could not be loaded");
        _isLoadingScene = false;
        UnregisterOnLoadSceneDone();
    }
}

void SceneState::RegisterOnLoadSceneDone() {
    ISceneLoader* loader = _sceneLoader.Get();
    // The flag keeps a second call from adding the handlers twice. Errors are listened for only on
    // the bundle loader, which has that event.
    if (_isRegisterOnLoadSceneDone || !loader) return;
    loader->OnLoadSceneDone += engine::Bind(this, &SceneState::DoLoadSceneDone);
    if (auto* bundleLoader = dynamic_cast<SceneLoaderAdditiveBundle*>(loader))
        bundleLoader->OnLoadAssetBundleSceneError += engine::Bind(this, &SceneState::DoLoadSceneError);
    _isRegisterOnLoadSceneDone = true;
}

void SceneState::UnregisterOnLoadSceneDone() {
    if (!_isRegisterOnLoadSceneDone) return;
    // Cleared even when the loader is already gone, so a later registration with a new loader is
    // not refused.
    _isRegisterOnLoadSceneDone = false;
    ISceneLoader* loader = _sceneLoader.Get();
    if (!loader) return;
    loader->OnLoadSceneDone -= engine::Bind(this, &SceneState::DoLoadSceneDone);
    if (auto* bundleLoader = dynamic_cast<SceneLoaderAdditiveBundle*>(loader))
        bundleLoader->OnLoadAssetBundleSceneError -= engine::Bind(this, &SceneState::DoLoadSceneError);
}

void SceneState::DoLoadSceneDone() {
    if (!_isLoadingScene) return;
    // Must be cleared before UnloadScene runs again below; otherwise it would take the load as
    // still running and only mark itself pending once more.
    _isLoadingScene = false;
    UnregisterOnLoadSceneDone();
    if (_isUnloadPending) {
        _isUnloadPending = false;
        UnloadScene();
        return;
    }
    const std::optional<AppConstants::SceneData> data = SceneData();
    ISceneLoader* loader = _sceneLoader.Get();
    if (!data || !loader) return;
    // A scene from asset bundles goes by its bundle key when no build scene has its name.
    std::string name = data->BuildScene;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // With BuildScene "Game" not loaded and AssetBundleScene "game_b" loaded, "game_b" becomes
    // active. When neither is loaded, or there is no engine, the build name is kept.
    if (e && !e->Scenes().GetSceneByName(name).IsLoaded() && data->AssetBundleScene &&
        e->Scenes().GetSceneByName(*data->AssetBundleScene).IsLoaded())
        name = *data->AssetBundleScene;
    loader->SetActiveScene(name);
}

void SceneState::DoLoadSceneError() {
    if (!_isLoadingScene) return;
    _isLoadingScene = false;
    UnregisterOnLoadSceneDone();
    // A failed load must still finish a waiting exit, or the state would stay in Unloading and
    // never report that it has stopped.
    if (_isUnloadPending) {
        _isUnloadPending = false;
        UnloadScene();
    }
}

void SceneState::SetupScene() {
    ISceneController* controller = _sceneController.Get();
    if (!controller) return;
    // The controller gets its machine and handlers before Setup, because it may report
    // OnSetupSceneDone from within that call and the entry goes on from there.
    controller->SetStateController(_sceneStateController.Get());
    engine::AddOnce(controller->OnEnterDone, engine::Bind(this, &SceneState::DoEnterSceneDone));
    engine::AddOnce(controller->OnExitDone, engine::Bind(this, &SceneState::DoExitSceneDone));
    engine::AddOnce(controller->OnExitImmediately, engine::Bind(this, &SceneState::DoExitImmediately));
    engine::AddOnce(controller->OnSetupSceneDone, engine::Bind(this, &SceneState::DoSetupSceneDone));
    controller->Setup();
}

// Takes the controller as an argument because CleanupScene has already cleared the member when it
// calls this.
void SceneState::UnbindSceneController(ISceneController* controller) {
    controller->SetStateController(nullptr);
    controller->OnEnterDone -= engine::Bind(this, &SceneState::DoEnterSceneDone);
    controller->OnExitDone -= engine::Bind(this, &SceneState::DoExitSceneDone);
    controller->OnExitImmediately -= engine::Bind(this, &SceneState::DoExitImmediately);
    controller->OnSetupSceneDone -= engine::Bind(this, &SceneState::DoSetupSceneDone);
}

void SceneState::DoSetupSceneDone() {
    // The state may have been left while the controller was setting up; its late report must not
    // start an entry in the middle of an exit.
    if (_phase != Phase::Entering) return;
    EnterSceneTransition();
}

void SceneState::EnterSceneTransition() {
    if (_transitionController)
        CloseSceneTransition();
    else
        EnterSceneTransitionDone();
}

// Closing the transition means hiding the curtain, and opening it means showing it. Hiding is a
// tween, so the entry continues only from its callback.
void SceneState::CloseSceneTransition() {
    _transitionController->HideTween(engine::Bind(this, &SceneState::CloseSceneTransitionDone));
}

void SceneState::CloseSceneTransitionDone() {
    EnterSceneTransitionDone();
}

void SceneState::EnterSceneTransitionDone() {
    // Checked again because StopState may have been called while the tween ran.
    if (_phase != Phase::Entering) return;
    EnterScene();
}

void SceneState::EnterScene() {
    if (ISceneController* controller = _sceneController.Get()) controller->Enter();
}

void SceneState::DoEnterSceneDone() {
    if (_phase != Phase::Entering) return;
    // Set before Show and StartStateDone, so whatever they call already sees the state as entered
    // and a repeated report is ignored.
    _phase = Phase::Entered;
    Show();
    StartStateDone();
}

// --- leaving -------------------------------------------------------------------------------------

void SceneState::SetExitImmediately(bool flag) {
    State::SetExitImmediately(flag);
    if (ISceneController* controller = _sceneController.Get()) controller->SetExitImmediately(flag);
}

void SceneState::StopState() {
    if (IsExitingScene()) {
        host::DeveloperLog::LogWarning("StopState - the state \"" + StateKey() + "\" is already exiting");
        return;
    }
    // Leaving is allowed from any phase but the two exit ones, also in mid-entry; from here on the
    // entry callbacks fail their phase checks.
    _phase = Phase::Exiting;
    ExitScene();
}

void SceneState::ExitScene() {
    // Without a controller, for instance while the scene still loads, nobody would raise
    // OnExitDone, so the exit continues directly.
    if (ISceneController* controller = _sceneController.Get())
        controller->Exit();
    else
        DoExitSceneDone();
}

void SceneState::DoExitImmediately() {
    if (OnExitImmediately) OnExitImmediately();
}

void SceneState::DoExitSceneDone() {
    if (_phase != Phase::Exiting) return;
    StopStateDone();
}

// Overrides the base step to put the curtain and the unload before it. The base version runs at
// last from DoUnloadSceneDone, by its qualified name; a plain call there would start the exit
// transition again.
void SceneState::StopStateDone() {
    ExitSceneTransition();
}

void SceneState::ExitSceneTransition() {
    if (_transitionController)
        OpenSceneTransition();
    else
        ExitSceneTransitionDone();
}

void SceneState::OpenSceneTransition() {
    // Unlike the tween on entering, nothing is waited for: the controller is destroyed and the
    // unload begun in the same call.
    _transitionController->Show();
    OpenSceneTransitionDone();
}

void SceneState::OpenSceneTransitionDone() {
    ExitSceneTransitionDone();
}

void SceneState::ExitSceneTransitionDone() {
    CleanupScene();
    UnloadScene();
}

void SceneState::CleanupScene() {
    ISceneController* controller = _sceneController.Get();
    // Cleared before the controller is unbound and destroyed, so GetSceneController no longer
    // gives it out meanwhile.
    _sceneController = nullptr;
    if (!controller) return;
    UnbindSceneController(controller);
    if (engine::SceneObject* o = controller->GetSceneObject()) engine::Destroy(o);
}

// Can run twice in one exit: first while the load is still running, which only marks the unload as
// pending, then from the load's end, which does the unloading.
void SceneState::UnloadScene() {
    _phase = Phase::Unloading;
    const std::optional<AppConstants::SceneData> data = SceneData();
    ISceneLoader* loader = _sceneLoader.Get();
    if (!data || !loader) {
        // Nothing can report the unload's end: the exit ends here.
        DoUnloadSceneDone();
        return;
    }
    // Another scene is made active first, so the content scene is not the active one while it is
    // unloaded.
    loader->SetActiveScene(AppConstants::Scenes::Load().BuildScene);
    if (_isLoadingScene) {
        // The load's end (or its error) comes back here.
        _isUnloadPending = true;
        return;
    }
    // Registered before the unload is asked for, so an end reported within the call is heard; the
    // flag prevents a second handler.
    if (!_isRegisterOnUnloadSceneDone) {
        loader->OnUnloadSceneDone += engine::Bind(this, &SceneState::DoUnloadSceneDone);
        _isRegisterOnUnloadSceneDone = true;
    }
    loader->UnloadScene(data->BuildScene);
}

void SceneState::RemoveUnloadHandler() {
    if (!_isRegisterOnUnloadSceneDone) return;
    _isRegisterOnUnloadSceneDone = false;
    if (ISceneLoader* loader = _sceneLoader.Get())
        loader->OnUnloadSceneDone -= engine::Bind(this, &SceneState::DoUnloadSceneDone);
}

void SceneState::DoUnloadSceneDone() {
    if (_phase != Phase::Unloading) return;
    RemoveUnloadHandler();
    // Idle must come before the base call. If that call led to StartState, setting Idle afterwards
    // would overwrite its Entering and the new entry's callbacks would be dropped.
    _phase = Phase::Idle;
    State::StopStateDone();
}

}  // namespace core
