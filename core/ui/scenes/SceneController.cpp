/*
 * Runs a content scene's life as chains of overridable steps for set-up, entering and leaving.
 * WhenCreated reports the controller to the scene-state machine, Setup collects the app's services
 * and subscribes to their events, and Cleanup undoes both. The base enter chain waits for a
 * subclass to carry it on, whereas the base exit chain runs through to ExitDone by itself. A
 * connection failure is shown in the message box and passed to the loading screen as well.
 */
#include "core/ui/scenes/SceneController.h"

#include <vector>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"

namespace core {

SceneController::SceneController() = default;
SceneController::SceneController(const SceneController& other) = default;

void SceneController::WhenCreated() {
    NotifyAppController();
}

void SceneController::NotifyAppController() {
    IAppController* app = backend::BackendServices::GetAppController();
    if (!app) {
        // The load is requested only when an engine is running. Either way nothing is reported,
        // because the machine is reached through the app controller.
        if (engine::Engine* e = engine::Engine::CurrentOrNull())
            e->Scenes().LoadSceneAsync(AppConstants::Scenes::Load().BuildScene, engine::LoadSceneMode::Single);
        return;
    }
    ISceneStatesController* machine = app->GetSceneStateController();
    if (!machine) {
        host::DeveloperLog::LogWarning("SceneController - the app has no scene-state machine to report to");
        return;
    }
    machine->EnteredScene(this);
}

// Dependencies come first so that UI and scene steps can use them. SetupScene comes last because
// it may raise OnSetupSceneDone within the call, when listeners expect the rest to be ready.
void SceneController::Setup() {
    ComponentSetup::Setup();
    SetupDependencies();
    SetupUI();
    SetupScene();
}

// CleanupDependencies empties the service references before CleanupUI runs, so an override of
// CleanupUI can't rely on them.
void SceneController::Cleanup() {
    ComponentSetup::Cleanup();
    CleanupDependencies();
    CleanupUI();
}

void SceneController::SetupDependencies() {
    _appController = backend::BackendServices::GetAppController();
    // Without an app controller the service references are left as they are and nothing is
    // subscribed.
    if (!_appController) return;
    _platformService = _appController->GetPlatformService();
    _appDataManager = _appController->GetAppDataManager();
    if (IAppDataManager* data = _appDataManager.Get()) {
        data->AddOnUpdateUserData(engine::Bind(this, &SceneController::DoUpdateUserData));
        data->AddOnUpdateAudioData(engine::Bind(this, &SceneController::DoUpdateAudioData));
    }
    _promptManagerUI = _appController->GetUIPromptManager();
    // The box may still be missing at this point; ShowInternetConnectionFailure asks for it again.
    _messageBoxUI = _promptManagerUI ? _promptManagerUI->GetMessageBoxUI() : nullptr;
    SetupPlatformListeners();
}

void SceneController::CleanupDependencies() {
    // Must run before `_platformService` is cleared below, since the listeners are removed through
    // that reference.
    CleanupPlatformListeners();
    _appController = nullptr;
    if (IAppDataManager* data = _appDataManager.Get()) {
        // Removal uses a newly built binding, so it has to name the same object and method as the
        // one added in SetupDependencies.
        data->RemoveOnUpdateUserData(engine::Bind(this, &SceneController::DoUpdateUserData));
        data->RemoveOnUpdateAudioData(engine::Bind(this, &SceneController::DoUpdateAudioData));
    }
    _appDataManager = nullptr;
    _promptManagerUI = nullptr;
    _platformService = nullptr;
    _messageBoxUI = nullptr;
}

void SceneController::SetupPlatformListeners() {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    engine::AddOnce(platform->OnReceiveCleanupScene, engine::Bind(this, &SceneController::DoQuitScene));
    engine::AddOnce(platform->OnReceivePlayerState,
                    engine::Bind(this, &SceneController::DoUpdateUserGameData));
    engine::AddOnce(platform->OnReceivePlayerCoins, engine::Bind(this, &SceneController::DoUpdateUserCoins));
}

void SceneController::CleanupPlatformListeners() {
    host::IPlatformService* platform = _platformService.Get();
    if (!platform) return;
    platform->OnReceiveCleanupScene -= engine::Bind(this, &SceneController::DoQuitScene);
    platform->OnReceivePlayerState -= engine::Bind(this, &SceneController::DoUpdateUserGameData);
    platform->OnReceivePlayerCoins -= engine::Bind(this, &SceneController::DoUpdateUserCoins);
}

// The flag drops first so that a subclass with a longer set-up reads as unfinished until it calls
// SetupSceneDone.
void SceneController::SetupScene() {
    _hasSetupFinished = false;
    SetupSceneDone();
}

void SceneController::SetupSceneDone() {
    // Set before the event, so a listener that asks HasSetupFinished already gets true.
    _hasSetupFinished = true;
    if (OnSetupSceneDone) OnSetupSceneDone();
}

void SceneController::SetStateController(ISceneStatesController* sceneStatesController) {
    _sceneStatesController = sceneStatesController;
}

void SceneController::Enter() {
    EnterData();
}

void SceneController::EnterData() {
    // Each entry starts with a normal exit planned, so a request for an immediate exit counts only
    // if made after this step.
    _isExitImmediately = false;
}

// The base EnterProcess is empty, so the chain pauses here a second time: a subclass must call
// EnterProcessDone to reach OnEnterDone.
void SceneController::EnterDataDone() {
    EnterProcess();
}

void SceneController::EnterProcessDone() {
    EnterDone();
}

void SceneController::EnterDone() {
    if (OnEnterDone) OnEnterDone();
}

void SceneController::Exit() {
    // Runs before the flag is tested, so an override of ExitData can still choose the immediate
    // exit.
    ExitData();
    if (_isExitImmediately) {
        ExitImmediately();
        return;
    }
    ExitProcess();
}

// Skips only ExitProcess. The rest of the chain still runs, so tweens are killed and OnExitDone is
// raised on this path too.
void SceneController::ExitImmediately() {
    if (OnExitImmediately) OnExitImmediately();
    ExitProcessDone();
}

void SceneController::ExitProcess() {
    ExitProcessDone();
}

void SceneController::ExitProcessDone() {
    ExitDone();
}

// Tweens die before the event because its listener may destroy the scene. Raising it is the last
// act here, so this step touches no member afterwards.
void SceneController::ExitDone() {
    KillSceneTweens();
    if (OnExitDone) OnExitDone();
}

void SceneController::KillSceneTweens() {
    engine::SceneObject* self = GetSceneObject();
    if (!self) return;
    engine::Scene scene = self->GetScene();
    if (!scene.IsValid()) return;
    // Panels hold their sequences without a target; those die with their panel's clean-up when
    // the scene's objects are destroyed. Here go the tweens made on the scene's objects.
    std::vector<engine::Ref<engine::Object>> targets;
    // Targets are gathered in full before any tween is killed, so handlers can't change the
    // hierarchy while it is being walked. Passing true includes inactive objects, whose tweens
    // must go as well.
    for (engine::SceneObject* root : scene.GetRootGameObjects()) {
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
            engine::SceneObject* o = t->GetSceneObject();
            if (!o) continue;
            targets.emplace_back(o);
            // A tween may target a component instead of its object, so both are collected.
            for (engine::Component* c : o->Components()) targets.emplace_back(c);
        }
    }
    // Killing may run handlers that destroy objects: only the ones still there are asked about.
    for (const engine::Ref<engine::Object>& target : targets)
        if (engine::Object* o = target.Get()) engine::TweenManager::Kill(o, false);
}

// Looks up the message box again if set-up found none. Even when there is still no box, the
// message goes on to the loading screen.
void SceneController::ShowInternetConnectionFailure() {
    if (!_messageBoxUI && _promptManagerUI) _messageBoxUI = _promptManagerUI->GetMessageBoxUI();
    const std::string message = host::LocTranslations::GetTranslation(
        "CORE_CONNECTION_FAIL_RESTART_APP", "Connection failure. Please check connection and restart the app.");
    if (MessageBoxUI* box = _messageBoxUI.Get()) box->ShowClosedByTapOutside(message);
    SendErrorMessage(message);
}

void SceneController::SendErrorMessage(const std::string& message) {
    // The member is null before set-up and after clean-up, so the global lookup lets an error be
    // reported then too.
    IAppController* app = _appController ? _appController : backend::BackendServices::GetAppController();
    // Another kind of loading game, or none, gives null here and the message is dropped.
    auto* loading = app ? dynamic_cast<selector::LoadingSceneGame*>(app->GetLoadingGame()) : nullptr;
    if (!loading) return;
    // The text is stored before ErrorLoading so that it is in place when the error state begins.
    loading->dialogMessageDownloadError = message;
    loading->ErrorLoading();
}

}  // namespace core
