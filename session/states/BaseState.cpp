/*
 * Runs one state of the session machine as a start chain and a stop chain of small steps, each of
 * which calls the next at once as defined here. Services are looked up through the app controller
 * on each use and give null when a link is absent. The asset bundle service and the platform are
 * remembered once they hold handlers, so that removal reaches the same object. SetupState and
 * CleanupState both begin a new visit, which cancels the timed calls of the one before.
 */
#include "session/states/BaseState.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/IUserGameDataManager.h"
#include "core/UpdateManager.h"
#include "core/assets/IAssetBundleService.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/platform/IPlatformService.h"
#include "session/states/IGameStatesController.h"

namespace session {

BaseState::BaseState() = default;
BaseState::BaseState(const BaseState& other) = default;

// --- services ------------------------------------------------------------------------------------

core::IAppController* BaseState::_appController() const { return backend::BackendServices::GetAppController(); }

core::IAppDataManager* BaseState::_appDataManager() const {
    core::IAppController* app = _appController();
    return app ? app->GetAppDataManager() : nullptr;
}

IGameDataManager* BaseState::_gameDataManager() const {
    core::IAppDataManager* data = _appDataManager();
    return data ? data->GetGameDataManager() : nullptr;
}

IUserGameDataManager* BaseState::_userGameDataManager() const {
    core::IAppDataManager* data = _appDataManager();
    return data ? data->GetUserGameDataManager() : nullptr;
}

host::IPlatformService* BaseState::_platformService() const {
    core::IAppController* app = _appController();
    return app ? app->GetPlatformService() : nullptr;
}

core::ISceneStatesController* BaseState::_sceneStatesController() const {
    core::IAppController* app = _appController();
    return app ? app->GetSceneStateController() : nullptr;
}

IGameStatesController* BaseState::_gameStatesController() const {
    // A states controller of another type gives null, and the steps that talk to the game's
    // machine are then skipped.
    return dynamic_cast<IGameStatesController*>(_statesController.Get());
}

IGameSceneController* BaseState::_gameSceneController() const {
    IGameStatesController* machine = _gameStatesController();
    return machine ? machine->GetGameSceneController() : nullptr;
}

core::IAssetBundleService* BaseState::_assetBundleService() const {
    core::IAppController* app = _appController();
    return app ? app->GetAssetBundleService() : nullptr;
}

// --- life cycle ----------------------------------------------------------------------------------

void BaseState::Setup() {
    State::Setup();
    // The service's handlers belong to a visit and are added in SetupState, so a state starts out
    // with none attached.
    CleanupAssetBundleService();
}

void BaseState::Cleanup() {
    State::Cleanup();
    UnregisterBackButton();
}

void BaseState::NextVisit() {
    // Raised at both ends of a visit: if SetupState takes it from 4 to 5, CleanupState takes it to
    // 6, so a 5 noted during the visit matches neither the time after it nor the next visit.
    ++_visitToken;
    CancelScheduledCalls();
}

void BaseState::SetupState() {
    // Comes first, so that leftovers are cancelled before State::SetupState can schedule calls for
    // the new visit, which a later cancel would also remove.
    NextVisit();
    _isSceneEnding = false;
    _enterTime = host::AnalyticsContext::UtcNow();
    State::SetupState();
    SetupAssetBundleService();
}

void BaseState::CleanupState() {
    NextVisit();
    State::CleanupState();
    CleanupAssetBundleService();
}

void BaseState::SetupAssetBundleService() {
    // Keeps a repeated set-up from attaching the handlers twice, and detaches from the remembered
    // service before a possibly different one is looked up.
    CleanupAssetBundleService();
    core::IAssetBundleService* service = _assetBundleService();
    if (!service) return;
    service->OnInstantiateTemplateError += engine::Bind(this, &BaseState::DoInstantiateTemplateError);
    service->OnInstantiateTemplateSuccess += engine::Bind(this, &BaseState::DoInstantiateTemplateSuccess);
    _boundAssetBundleService = service;
}

void BaseState::CleanupAssetBundleService() {
    // The service the handlers were added to, even when the app controller has moved on.
    core::IAssetBundleService* service = _boundAssetBundleService.Get();
    if (!service) service = _assetBundleService();
    _boundAssetBundleService = nullptr;
    if (!service) return;
    service->OnInstantiateTemplateError -= engine::Bind(this, &BaseState::DoInstantiateTemplateError);
    service->OnInstantiateTemplateSuccess -= engine::Bind(this, &BaseState::DoInstantiateTemplateSuccess);
}

void BaseState::DoInstantiateTemplateError(const std::any&, std::exception_ptr) {}
void BaseState::DoInstantiateTemplateSuccess(engine::SceneObject*, const std::any&) {}

// --- start chain ---------------------------------------------------------------------------------

void BaseState::StartState() {
    // The back button works before the state is shown, so a press during the start steps already
    // leads to GoToBackState.
    RegisterBackButton();
    Show();
    StartPermission();
}

// With these definitions the whole run down to StartStateDone happens inside one StartState call.
// A step that needs time has to hold back its Done call until it has finished, and must make it,
// or the start never completes.
void BaseState::StartPermission() { StartPermissionDone(); }
void BaseState::StartPermissionDone() { InitState(); }
void BaseState::InitState() { InitStateDone(); }
void BaseState::InitStateDone() { StartTransition(); }
void BaseState::StartTransition() { StartTransitionDone(); }
void BaseState::StartTransitionDone() { StartProcess(); }
void BaseState::StartProcess() { StartProcessDone(); }
void BaseState::StartProcessDone() { StartStateDone(); }

// --- stop chain ----------------------------------------------------------------------------------

void BaseState::StopState() {
    // Removed first, so that a back press during the closing steps does not set off another
    // navigation.
    UnregisterBackButton();
    StopProcess();
}

void BaseState::StopProcess() { StopProcessDone(); }
void BaseState::StopProcessDone() { StopTransition(); }
void BaseState::StopTransition() { StopTransitionDone(); }
void BaseState::StopTransitionDone() { StopStateDone(); }

void BaseState::StopStateDone() {
    // Hidden only after the stop transition is done, so the state stays visible while it plays.
    Hide();
    State::StopStateDone();
}

// --- game and navigation -------------------------------------------------------------------------

void BaseState::StartGame() { StopGame(); }

// StartGame comes straight here, so a state without a game of its own finishes at once. The
// machine hears that the state is done before the move to the next one begins.
void BaseState::StopGame() {
    if (IGameStatesController* machine = _gameStatesController()) machine->GameStateDone();
    GotoNextState();
}

void BaseState::GoToHomepageState() {
    if (IGameStatesController* machine = _gameStatesController()) machine->GoTo("HOMEPAGE", true, false);
}

void BaseState::GoToGameSelectorScene() {
    if (core::ISceneStatesController* app = _sceneStatesController())
        app->GoTo(core::AppConstants::SceneStates::GameSelector, false, false);
}

void BaseState::DoClickPlatformBack() { GoToBackState(); }

void BaseState::RegisterBackButton() {
    // A repeated call leaves one handler attached, not two.
    UnregisterBackButton();
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    platform->OnClickBack += engine::Bind(this, &BaseState::DoClickPlatformBack);
    _backButtonPlatform = platform;
}

void BaseState::UnregisterBackButton() {
    host::IPlatformService* platform = _backButtonPlatform.Get();
    _backButtonPlatform = nullptr;
    if (platform) platform->OnClickBack -= engine::Bind(this, &BaseState::DoClickPlatformBack);
}

// --- visit-bound calls ---------------------------------------------------------------------------

void BaseState::ScheduleInVisit(float seconds, engine::Delegate<void()> action) {
    core::UpdateManager* updates = core::UpdateManager::InstanceLazy();
    if (!updates) return;
    // The call is tied to the current visit by ForVisit as well as by its handle, and an empty
    // action is accepted and does nothing.
    auto guarded = ForVisit([action = std::move(action)]() {
        if (action) action();
    });
    // Handles of calls that have already run stay in the list until the visit changes, so
    // cancelling also meets finished ones.
    _scheduled.handles.push_back(updates->RelativeTimeUpdate(seconds, std::move(guarded)));
}

void BaseState::CancelScheduledCalls() {
    std::vector<std::shared_ptr<core::TimedAction>> handles;
    // The list is emptied before the loop, so that a call scheduled during cancelling goes into a
    // fresh list and does not disturb the iteration.
    handles.swap(_scheduled.handles);
    if (handles.empty() || !core::UpdateManager::InstanceExists()) return;
    core::UpdateManager* updates = core::UpdateManager::Instance();
    for (auto& h : handles) updates->CancelTimedActionUpdate(h);
}

}  // namespace session
