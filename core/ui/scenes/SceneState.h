#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "core/State.h"
#include "core/ui/scenes/ISceneState.h"
#include "engine/core/Ref.h"

namespace core {

class IAppDataManager;
class ISceneController;
class ISceneLoader;
class ISceneStatesController;
class ITransitionController;

// A state that owns one content scene. Entering loads the scene additively, waits until the
// scene's root controller reports itself, sets it up, lifts the curtain and lets the controller
// enter; the state has entered when the controller has. Leaving runs the controller's exit, drops
// the curtain at once, destroys the controller and unloads the scene; the state has exited when
// the unload has ended.
//
// A state left while its scene still loads waits for that load (or its error) before it unloads,
// so that nothing of the scene outlives the state. A controller that reports while its state is
// not entering (its state is being left, or it already has one) is destroyed at once and goes with
// its scene.
class SceneState : public State, public virtual ISceneState {
public:
    SceneState();
    // Defined where the referenced types are complete (clones copy the references).
    SceneState(const SceneState& other);

    // The state's set-up (its object hidden), then the app data manager from the app controller
    // and the loader and curtain from the machine (given beforehand by SetSceneStateController).
    void Setup() override;
    void Cleanup() override;

    std::optional<AppConstants::SceneData> SceneData() const override { return std::nullopt; }
    void EnteredScene(ISceneController* sceneController) override;
    void SetSceneStateController(ISceneStatesController* sceneStateController) override;
    ISceneStatesController* GetSceneStateController() const override;

    // The adopted controller of the loaded scene, or null.
    ISceneController* GetSceneController() const;
    // From the start of the enter chain until the state has entered or is left.
    bool IsEnteringScene() const { return _phase == Phase::Entering; }
    // From the start of the exit chain until the unload has ended.
    bool IsExitingScene() const { return _phase == Phase::Exiting || _phase == Phase::Unloading; }
    // A load of the state's scene was asked for and has not ended yet.
    bool IsLoadingScene() const { return _isLoadingScene; }

protected:
    void StartState() override;
    void SetExitImmediately(bool flag) override;
    void StopState() override;
    void StopStateDone() override;

    virtual void CleanupScene();
    virtual void SetupScene();
    virtual void DoExitImmediately();
    virtual void DoSetupSceneDone();
    virtual void UnloadScene();
    virtual void DoUnloadSceneDone();
    virtual void CleanupDependencies();
    virtual void SetupDependencies();
    virtual void LoadScene();
    virtual void DoLoadSceneDone();
    // A load from asset bundles failed: the state stays entering, without a controller.
    virtual void DoLoadSceneError();
    virtual void EnterScene();
    virtual void DoEnterSceneDone();
    virtual void EnterSceneTransition();
    virtual void EnterSceneTransitionDone();
    virtual void CloseSceneTransition();
    virtual void CloseSceneTransitionDone();
    virtual void ExitScene();
    virtual void DoExitSceneDone();
    virtual void ExitSceneTransition();
    virtual void ExitSceneTransitionDone();
    virtual void OpenSceneTransition();
    virtual void OpenSceneTransitionDone();

    void RegisterOnLoadSceneDone();
    void UnregisterOnLoadSceneDone();

    engine::Ref<IAppDataManager> _appDataManager;
    engine::Ref<ISceneStatesController> _sceneStateController;
    engine::Ref<ITransitionController> _transitionController;
    engine::Ref<ISceneLoader> _sceneLoader;
    engine::Ref<ISceneController> _sceneController;
    bool _isRegisterOnLoadSceneDone = false;

private:
    enum class Phase { Idle, Entering, Entered, Exiting, Unloading };

    void UnbindSceneController(ISceneController* controller);
    void RemoveUnloadHandler();

    Phase _phase = Phase::Idle;
    bool _isLoadingScene = false;
    // The exit reached the unload while the scene was still loading.
    bool _isUnloadPending = false;
    bool _isRegisterOnUnloadSceneDone = false;
};

}  // namespace core
