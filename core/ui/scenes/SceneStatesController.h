#pragma once
#include <string>

#include "core/ISceneStatesController.h"
#include "core/StatesController.h"
#include "core/ui/scenes/ISceneState.h"
#include "engine/core/Ref.h"

namespace selector {
class LoadingSceneGame;
}

namespace core {

class IAppController;
class IAppDataManager;
class MessageBoxUI;
class SceneLoaderAdditiveBundle;
class TransitionController;

// The app's scene-state machine: a keyed state machine of scene states that share its one
// additive scene loader (added to the machine's object at set-up), its transition curtain (set by
// the build scene) and the loading game. It follows the loads (progress to the loading game, the
// error message of a failed load from asset bundles), hands each reporting scene controller to
// the state that owns the scene, and reclaims memory after every exit.
//
// Set-up order: app controller and app data manager, scene loader, curtain, loading game, message
// box, then the states (SetupStates), which take the loader and the curtain from the machine.
class SceneStatesController : public StatesController<ISceneState>, public virtual ISceneStatesController {
public:
    SceneStatesController();
    // Defined where the referenced types are complete (clones copy the references).
    SceneStatesController(const SceneStatesController& other);

    void Setup() override;
    void Cleanup() override;
    // Drops the last reporter and reclaims memory, then the next state.
    void DoExitStateDone() override;

    void EnteredScene(ISceneController* sceneController) override;
    ISceneLoader* GetSceneLoader() const override;
    ITransitionController* GetTransitionController() const override;
    ISceneController* GetSceneController() const override;
    bool HasState(const std::string& stateKey) const override;
    // The last reporter's scene is loaded from asset bundles.
    virtual bool IsAssetBundleScene() const;

    // The curtain of the build scene; set before Setup.
    void SetTransitionController(TransitionController* transitionController);
    selector::LoadingSceneGame* GetLoadingGame() const;

protected:
    virtual void CleanupAppDataManager();
    virtual void SetupAppDataManager();
    virtual void CleanupSceneLoader();
    virtual void SetupSceneLoader();
    // Nothing in the base: the curtain is the build scene's, kept across clean-ups.
    virtual void CleanupTransitionController() {}
    virtual void SetupTransitionController() {}
    virtual void CleanupLoadingGame();
    virtual void SetupLoadingGame();
    virtual void CleanupMessageUI();
    virtual void SetupMessageUI();
    virtual void EnteredAssetBundleScene();
    virtual void EnteredAssetBundleSceneDone();
    virtual void EnteredBuildScene();
    // Offers the last reporter to every state, in the order they were added.
    virtual void ProcessEnteredScene();
    virtual void FreeUpMemory();
    // Gives the state this machine, sets it up and adds it.
    virtual void AddSceneStates(ISceneState* state);
    virtual void DoSceneLoadProgress(float progress);
    virtual void DoLoadScene() {}
    virtual void DoLoadSceneDone();
    virtual void DoUnloadScene() {}
    virtual void DoUnloadSceneDone() {}
    virtual void DoPreloadLoadAssetBundleScene();
    virtual void DoLoadAssetBundleScene();
    virtual void DoLoadAssetBundleSceneSuccess();
    virtual void DoLoadAssetBundleSceneError();
    // The one-button message box: no continue button, the translated loading error.
    virtual void PresentLoadingErrorMessage();

    void RegisterOnLoadProgress();
    void UnregisterOnLoadProgress();

    engine::Ref<TransitionController> _transitionController;
    engine::Ref<SceneLoaderAdditiveBundle> _sceneLoader;
    IAppController* _appController = nullptr;
    engine::Ref<IAppDataManager> _appDataManager;
    engine::Ref<selector::LoadingSceneGame> _loadingGame;
    engine::Ref<ISceneController> _sceneController;
    engine::Ref<MessageBoxUI> _messageBoxUI;
    bool _isRegisterOnLoadProgress = false;
};

}  // namespace core
