/*
 * Connects the scene states to the one loader and to the screens that show its progress and
 * failures. Set-up fetches the app's services, wires the loader's events to this object and then
 * sets up the state machine. A scene's controller reports through EnteredScene, is remembered in
 * _sceneController and is offered to the states until one refuses and destroys it. Loads from
 * asset bundles pass their progress to the loading game, and a failed one brings up a message box.
 * Each exit forgets the controller before the machine goes on.
 */
#include "core/ui/scenes/SceneStatesController.h"

#include <vector>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/scenes/SceneLoaderAdditiveBundle.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ISceneController.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/scenes/TransitionController.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"

namespace core {

SceneStatesController::SceneStatesController() = default;
SceneStatesController::SceneStatesController(const SceneStatesController& other) = default;

void SceneStatesController::Setup() {
    // Comes first because the loader, loading game and message box steps read _appController or
    // _appDataManager. The base set-up is last: a SceneState copies the loader and curtain when it
    // is set up and would not notice later ones.
    SetupAppDataManager();
    SetupSceneLoader();
    SetupTransitionController();
    SetupLoadingGame();
    SetupMessageUI();
    StatesController<ISceneState>::Setup();
}

void SceneStatesController::Cleanup() {
    // The base goes first, while the loader is still set, since a SceneState needs it to take its
    // own handlers off.
    StatesController<ISceneState>::Cleanup();
    CleanupAppDataManager();
    CleanupSceneLoader();
    CleanupTransitionController();
    CleanupMessageUI();
    CleanupLoadingGame();
}

void SceneStatesController::SetTransitionController(TransitionController* transitionController) {
    _transitionController = transitionController;
}

selector::LoadingSceneGame* SceneStatesController::GetLoadingGame() const {
    return _loadingGame.Get();
}

ISceneLoader* SceneStatesController::GetSceneLoader() const {
    return _sceneLoader.Get();
}

ITransitionController* SceneStatesController::GetTransitionController() const {
    return _transitionController.Get();
}

ISceneController* SceneStatesController::GetSceneController() const {
    return _sceneController.Get();
}

bool SceneStatesController::HasState(const std::string& stateKey) const {
    return FindState(stateKey) != nullptr;
}

// --- set-up --------------------------------------------------------------------------------------

void SceneStatesController::SetupAppDataManager() {
    _appController = backend::BackendServices::GetAppController();
    _appDataManager = _appController ? _appController->GetAppDataManager() : nullptr;
}

// _appController is a plain pointer, not a Ref, so it stays set until it is cleared here.
void SceneStatesController::CleanupAppDataManager() {
    _appController = nullptr;
    _appDataManager = nullptr;
}

void SceneStatesController::SetupSceneLoader() {
    engine::SceneObject* o = GetSceneObject();
    // Without a scene object there is no loader; GetSceneLoader gives null and a SceneState logs
    // an error when it tries to load.
    if (!o) return;
    // A set-up after a clean-up finds the loader of the first one.
    auto* loader = o->GetComponent<SceneLoaderAdditiveBundle>();
    if (!loader) loader = o->AddComponent<SceneLoaderAdditiveBundle>();
    IAppDataManager* data = _appDataManager.Get();
    // Without a data manager, scenes from asset bundles are switched off.
    loader->SetIsUseAssetBundleScenes(data && data->IsEnableSceneAssetBundles());
    // Plain assignment replaces the handlers an event held, so a repeated set-up does not double
    // them. It also means this must run before a state adds its own, as SceneState does to
    // OnUnloadSceneDone and OnLoadAssetBundleSceneError; those would be lost. OnLoadSceneDone is
    // joined through AddOnce instead.
    loader->OnLoadScene = engine::Bind(this, &SceneStatesController::DoLoadScene);
    engine::AddOnce(loader->OnLoadSceneDone, engine::Bind(this, &SceneStatesController::DoLoadSceneDone));
    loader->OnUnloadScene = engine::Bind(this, &SceneStatesController::DoUnloadScene);
    loader->OnUnloadSceneDone = engine::Bind(this, &SceneStatesController::DoUnloadSceneDone);
    loader->OnPreloadLoadAssetBundleScene = engine::Bind(this, &SceneStatesController::DoPreloadLoadAssetBundleScene);
    loader->OnLoadAssetBundleScene = engine::Bind(this, &SceneStatesController::DoLoadAssetBundleScene);
    loader->OnLoadAssetBundleSceneSuccess = engine::Bind(this, &SceneStatesController::DoLoadAssetBundleSceneSuccess);
    loader->OnLoadAssetBundleSceneError = engine::Bind(this, &SceneStatesController::DoLoadAssetBundleSceneError);
    _sceneLoader = loader;
    // The loader is given the app controller before its own Setup runs.
    loader->SetAppController(_appController);
    loader->Setup();
}

// Takes off only this object's handlers. The component itself stays on the scene object, where the
// next set-up finds it again.
void SceneStatesController::CleanupSceneLoader() {
    if (SceneLoaderAdditiveBundle* loader = _sceneLoader.Get()) {
        loader->OnLoadScene -= engine::Bind(this, &SceneStatesController::DoLoadScene);
        loader->OnLoadSceneDone -= engine::Bind(this, &SceneStatesController::DoLoadSceneDone);
        loader->OnUnloadScene -= engine::Bind(this, &SceneStatesController::DoUnloadScene);
        loader->OnUnloadSceneDone -= engine::Bind(this, &SceneStatesController::DoUnloadSceneDone);
        loader->OnPreloadLoadAssetBundleScene -=
            engine::Bind(this, &SceneStatesController::DoPreloadLoadAssetBundleScene);
        loader->OnLoadAssetBundleScene -= engine::Bind(this, &SceneStatesController::DoLoadAssetBundleScene);
        loader->OnLoadAssetBundleSceneSuccess -=
            engine::Bind(this, &SceneStatesController::DoLoadAssetBundleSceneSuccess);
        loader->OnLoadAssetBundleSceneError -=
            engine::Bind(this, &SceneStatesController::DoLoadAssetBundleSceneError);
    }
    // Reads _sceneLoader to remove the progress handler, so it has to come before the reference is
    // cleared.
    UnregisterOnLoadProgress();
    _sceneLoader = nullptr;
}

// Null when there is no app controller or its loading game is of another type; the progress and
// error calls to it are then skipped.
void SceneStatesController::SetupLoadingGame() {
    _loadingGame = _appController ? dynamic_cast<selector::LoadingSceneGame*>(_appController->GetLoadingGame())
                                  : nullptr;
}

void SceneStatesController::CleanupLoadingGame() {
    _loadingGame = nullptr;
}

void SceneStatesController::SetupMessageUI() {
    IPromptManagerUI* prompts = _appController ? _appController->GetUIPromptManager() : nullptr;
    _messageBoxUI = prompts ? prompts->GetMessageBoxUI() : nullptr;
}

void SceneStatesController::CleanupMessageUI() {
    _messageBoxUI = nullptr;
}

void SceneStatesController::AddSceneStates(ISceneState* state) {
    if (!state) {
        host::DeveloperLog::LogError("AddSceneStates - no state given");
        return;
    }
    // The machine must be given before Setup, because SceneState::Setup asks it for the loader and
    // curtain; in the other order both would be null.
    state->SetSceneStateController(this);
    state->Setup();
    AddStates(state);
}

// --- scenes --------------------------------------------------------------------------------------

void SceneStatesController::EnteredScene(ISceneController* sceneController) {
    if (!sceneController) return;
    // Example: the scene of controller A is current and B reports, but its state is not entering
    // and destroys B. The reference to B is then empty and A is put back. If no state owns B's
    // scene, B stays as the last reporter.
    engine::Ref<ISceneController> previous = _sceneController;
    // Set before the branch, since IsAssetBundleScene and ProcessEnteredScene both read the
    // reporter from this member.
    _sceneController = sceneController;
    if (IsAssetBundleScene())
        EnteredAssetBundleScene();
    else
        EnteredBuildScene();
    // A reporter that its state refused is gone; the controller of the current scene stays the
    // one the machine knows.
    if (!_sceneController) _sceneController = previous;
}

bool SceneStatesController::IsAssetBundleScene() const {
    SceneLoaderAdditiveBundle* loader = _sceneLoader.Get();
    ISceneController* controller = _sceneController.Get();
    // Answers false when the loader, the reporter or the reporter's scene data is missing, so such
    // a reporter takes the build scene path.
    if (!loader || !controller) return false;
    std::optional<AppConstants::SceneData> data = controller->GetCurrentSceneData();
    return data && loader->IsUseAssetBundleScene(data->BuildScene);
}

// Both paths end in ProcessEnteredScene. In this class the split changes nothing; it gives derived
// classes a separate step for scenes from asset bundles.
void SceneStatesController::EnteredAssetBundleScene() {
    EnteredAssetBundleSceneDone();
}

void SceneStatesController::EnteredAssetBundleSceneDone() {
    ProcessEnteredScene();
}

void SceneStatesController::EnteredBuildScene() {
    ProcessEnteredScene();
}

void SceneStatesController::ProcessEnteredScene() {
    ISceneController* controller = _sceneController.Get();
    if (!controller) return;
    // Handing over a controller can run its set-up and even its entry within the call. The loop
    // walks a copy, so it stays valid if _states changes meanwhile, and each Ref is tested again
    // before use.
    std::vector<engine::Ref<ISceneState>> states;
    states.reserve(_states.size());
    for (auto& entry : _states) states.push_back(entry.second);
    for (const engine::Ref<ISceneState>& state : states) {
        // A state may refuse (and destroy) the controller; then nobody else gets it.
        if (_sceneController.Get() != controller) return;
        if (ISceneState* s = state.Get()) s->EnteredScene(controller);
    }
}

void SceneStatesController::DoExitStateDone() {
    // The order matters: the old controller is forgotten and unused assets are unloaded before the
    // base step moves on to the next state.
    _sceneController = nullptr;
    FreeUpMemory();
    StatesController<ISceneState>::DoExitStateDone();
}

void SceneStatesController::FreeUpMemory() {
    // No collector to run: what is left is the engine's unloading of assets nothing uses.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Scenes().UnloadUnusedAssets();
}

// --- loads ---------------------------------------------------------------------------------------

void SceneStatesController::RegisterOnLoadProgress() {
    SceneLoaderAdditiveBundle* loader = _sceneLoader.Get();
    // Both the preload and the load of a bundle scene call this. The flag leaves one handler in
    // place; otherwise each progress value would reach the loading game twice.
    if (_isRegisterOnLoadProgress || !loader) return;
    loader->OnLoadProgress += engine::Bind(this, &SceneStatesController::DoSceneLoadProgress);
    _isRegisterOnLoadProgress = true;
}

void SceneStatesController::UnregisterOnLoadProgress() {
    if (!_isRegisterOnLoadProgress) return;
    _isRegisterOnLoadProgress = false;
    if (SceneLoaderAdditiveBundle* loader = _sceneLoader.Get())
        loader->OnLoadProgress -= engine::Bind(this, &SceneStatesController::DoSceneLoadProgress);
}

void SceneStatesController::DoSceneLoadProgress(float progress) {
    if (selector::LoadingSceneGame* game = _loadingGame.Get()) game->UpdateSceneLoadProgress(progress);
}

void SceneStatesController::DoLoadSceneDone() {
    // Reports full progress. A build scene registers no progress handler here, so for it this 1 is
    // the only value the loading game gets from this class.
    if (selector::LoadingSceneGame* game = _loadingGame.Get()) game->UpdateSceneLoadProgress(1);
}

// Progress is followed from the preload on, so the time before the load itself is shown too.
void SceneStatesController::DoPreloadLoadAssetBundleScene() {
    RegisterOnLoadProgress();
}

void SceneStatesController::DoLoadAssetBundleScene() {
    RegisterOnLoadProgress();
}

void SceneStatesController::DoLoadAssetBundleSceneSuccess() {
    UnregisterOnLoadProgress();
}

void SceneStatesController::DoLoadAssetBundleSceneError() {
    // Stops progress first, so no further value reaches the loading game after ErrorLoading. A
    // SceneState that is loading hears the same event through its own handler and clears its
    // loading flag there.
    UnregisterOnLoadProgress();
    if (selector::LoadingSceneGame* game = _loadingGame.Get()) game->ErrorLoading();
    PresentLoadingErrorMessage();
}

void SceneStatesController::PresentLoadingErrorMessage() {
    MessageBoxUI* box = _messageBoxUI.Get();
    // Without a message box the failure is shown only through the loading game.
    if (!box) return;
    MessageBoxUI::Parameters parameters;
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    parameters.message = host::LocTranslations::GetTranslation(
        "LOADINGADDRESSABLESCENE_ERROR_MESSAGE",
        "oops! we can't complete this right now. please connect to wifi and try again!");
    // Parameters go in before the box is shown, so it appears with this message and without a
    // continue button.
    box->SetParameters(parameters);
    box->ShowTween();
}

}  // namespace core
