/*
 * Decides which session state runs and when a requested change takes effect. Registered states
 * report back through DoEnterStateDone and DoExitStateDone, and a state's game is started only
 * after its entry has been accepted. A request made while a state is entering is parked in a
 * single slot, unless that state is waiting on the player and can be left at once. EndSession
 * closes the controller to further requests until Setup opens it again.
 */
#include "session/states/GameStatesController.h"

#include <vector>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "host/log/DeveloperLog.h"
#include "session/states/GameState.h"
#include "session/states/play/GameCollectibleLocationState.h"
#include "session/states/play/GameCollectibleSavedState.h"
#include "session/states/play/GameReactionState.h"

namespace session {

GameStatesController::GameStatesController() = default;
GameStatesController::GameStatesController(const GameStatesController& other) = default;

// The states have to be set before SetupStates runs, because registration reads these references
// at that moment.
void GameStatesController::SetPreviewState(session::GameState* state) { _previewState = state; }
void GameStatesController::SetFirstTimeState(session::GameState* state) { _firstTimeState = state; }
void GameStatesController::SetHomepageState(session::GameState* state) { _homepageState = state; }
void GameStatesController::SetSpendableLocationState(session::GameState* state) { _spendableLocationState = state; }

void GameStatesController::SetReactionState(GameReactionState* state) { _reactionState = state; }
void GameStatesController::SetCollectibleLocationState(GameCollectibleLocationState* state) {
    _collectibleLocationState = state;
}
void GameStatesController::SetCollectibleSavedState(GameCollectibleSavedState* state) {
    _collectibleSavedState = state;
}

void GameStatesController::Setup() {
    // Dependencies come before the base setup, so they are in place for whatever it calls. The two
    // resets let a controller whose session has ended be used again.
    DependenciesSetup();
    _isEndingSession = false;
    _pending.reset();
    StatesController::Setup();
}

void GameStatesController::Cleanup() {
    // The reverse of Setup: the base cleans up while the app controller and data manager can still
    // be reached.
    StatesController::Cleanup();
    DependenciesCleanup();
}

void GameStatesController::DependenciesSetup() {
    _appController = backend::BackendServices::GetAppController();
    // Without an app controller the data manager is not set; GoToDefault treats a null one like a
    // user who is not authenticated.
    if (_appController) _appDataManager = _appController->GetAppDataManager();
}

void GameStatesController::DependenciesCleanup() {
    _appController = nullptr;
    _appDataManager = nullptr;
}

// The order matters if two states share a key: the one registered first keeps it and the later one
// is turned down in RegisterState.
void GameStatesController::SetupStates() {
    StatesController::SetupStates();
    AppGameStateSetup();
    ReactionStateSetup();
    FirstTimeStateSetup();
    PreviewStateSetup();
    HomepageStateSetup();
    SpendableLocationStateSetup();
    CollectibleLocationStateSetup();
    CollectibleSavedStateSetup();
}

void GameStatesController::CleanupStates() {
    StatesController::CleanupStates();
    AppGameStateCleanup();
    ReactionStateCleanup();
    FirstTimeStateCleanup();
    PreviewStateCleanup();
    HomepageStateCleanup();
    SpendableLocationStateCleanup();
    CollectibleLocationStateCleanup();
    CollectibleSavedStateCleanup();
}

void GameStatesController::AppGameStateCleanup() { _gameSceneController = nullptr; }

// The key argument only names the missing state in the log; registration goes by the state's own
// StateKey. A missing required state is reported, but the remaining ones are still registered.
void GameStatesController::RegisterState(session::GameState* state, const char* key, bool required) {
    if (!state) {
        // A scene without one of its required states cannot run a session; say which one.
        if (required) host::DeveloperLog::LogError(std::string("GameStatesController - the scene has no \"") + key + "\" state");
        return;
    }
    AddStates(state);
    // A state that was turned down is not set up either, since EndSession cleans up only what is
    // in _states.
    if (FindState(state->StateKey()) != state) return;  // the key was taken: not registered
    state->Setup();
}

void GameStatesController::ReactionStateSetup() { RegisterState(_reactionState.Get(), "REACTION", false); }
void GameStatesController::FirstTimeStateSetup() { RegisterState(_firstTimeState.Get(), "FIRST_TIME", true); }
void GameStatesController::PreviewStateSetup() { RegisterState(_previewState.Get(), "PREVIEW", true); }
void GameStatesController::HomepageStateSetup() { RegisterState(_homepageState.Get(), "HOMEPAGE", false); }
void GameStatesController::SpendableLocationStateSetup() {
    RegisterState(_spendableLocationState.Get(), "SPENDABLE_LOCATION", false);
}
void GameStatesController::CollectibleLocationStateSetup() {
    RegisterState(_collectibleLocationState.Get(), "COLLECTIBLE_LOCATION", true);
}
void GameStatesController::CollectibleSavedStateSetup() {
    RegisterState(_collectibleSavedState.Get(), "COLLECTIBLE_SAVED", false);
}

void GameStatesController::GoToDefault() {
    core::IAppDataManager* data = _appDataManager.Get();
    if (!data || !data->IsUserAuthenticated()) {
        GoTo("PREVIEW", false, false);
    } else if (IsFirstTime()) {
        GoTo("FIRST_TIME", false, false);
    } else {
        GoTo("HOMEPAGE", false, false);
    }
}

// A first-time user is one without user data, or one who is not marked as returning and whose
// counts are all zero. Counts of 0 and 0 give true, while 0 and 2 give false.
bool GameStatesController::IsFirstTime() {
    core::IAppDataManager* data = _appDataManager.Get();
    IUserGameDataManager* user = data ? data->GetUserGameDataManager() : nullptr;
    if (!user) return true;  // no data: nothing was collected
    if (user->IsReturningUser()) return false;
    for (const auto& [id, count] : user->Collectibles())
        if (count != 0) return false;
    return true;
}

// Null before the first state and after the session has ended, and also when the registered state
// is not a BaseState.
BaseState* GameStatesController::CurrentState() const {
    if (!_currentKey) return nullptr;
    return dynamic_cast<BaseState*>(FindState(*_currentKey));
}

void GameStatesController::GoTo(const std::string& stateKey, bool isExitImmediately, bool allowReloadState) {
    if (_isEndingSession) {
        host::DeveloperLog::LogWarning("GoTo - " + stateKey + " ignored: the session has ended");
        return;
    }
    if (_isEnteringState && _currentKey) {
        BaseState* entering = CurrentState();
        if (entering && entering->IsWaitingOnPlayer()) {
            // The player is being asked for something: leave now, the abandoned chain is dropped
            // by the state's visit token.
            _pending.reset();
            // Raised only around this call, so that ExitState, when reached from it, ends the
            // entering phase first. Left raised, it would do the same to later ordinary exits.
            _forceFullExit = true;
            StatesController::GoTo(stateKey, isExitImmediately, allowReloadState);
            _forceFullExit = false;
            return;
        }
        host::DeveloperLog::Log("GoTo - " + stateKey + " waits until \"" + *_currentKey + "\" has entered");
        // There is one slot and the newest request wins: if B and then C are asked for while A is
        // entering, only C is followed.
        _pending = PendingRequest{stateKey, isExitImmediately, allowReloadState};
        return;
    }
    StatesController::GoTo(stateKey, isExitImmediately, allowReloadState);
}

void GameStatesController::ExitState(bool isExitImmediately) {
    if (_forceFullExit) _isEnteringState = false;
    StatesController::ExitState(isExitImmediately);
}

void GameStatesController::DoEnterStateDone(const std::string& stateKey) {
    // Taken before the base call, which may itself change the entering flag or the current key.
    const bool accepted = _isEnteringState && _currentKey == stateKey;
    StatesController::DoEnterStateDone(stateKey);
    if (!accepted) return;  // a stale report: its state's game is not started either
    if (_pending) {
        // Copied and cleared before GoTo, which may park a new request in the same slot.
        PendingRequest request = *_pending;
        _pending.reset();
        // A parked request for the state that has just entered, without reload, leads nowhere;
        // control falls through and that state's game starts as usual.
        if (request.allowReloadState || _currentKey != request.key) {
            // The player asked to move on: the entered state's game is not started.
            GoTo(request.key, request.isExitImmediately, request.allowReloadState);
            return;
        }
        host::DeveloperLog::LogWarning("The state \"" + request.key + "\" is already active.");
    }
    // Calls the method below, not the constructor of the class with the same name; the setters
    // above write session::GameState for the same reason.
    GameState();
}

void GameStatesController::DoExitStateDone() {
    // When the session is ending, the exit is reported and the key cleared without calling the
    // base, so no further state is entered from here.
    if (_isEndingSession) {
        if (OnExitStateDone) OnExitStateDone(_currentKey);
        _currentKey.reset();
        _isEnteringState = false;
        return;
    }
    // Unused assets are unloaded after the old state has left and before the base carries on with
    // the change.
    FreeUpMemory();
    StatesController::DoExitStateDone();
}

void GameStatesController::GameState() {
    if (!_currentKey) return;
    if (auto* state = dynamic_cast<IBaseState*>(FindState(*_currentKey))) state->StartGame();
}

void GameStatesController::FreeUpMemory() {
    // No collector to run headless: what is left is the engine's unload of unused assets.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Scenes().UnloadUnusedAssets();
}

void GameStatesController::EndSession() {
    if (_isEndingSession) return;
    // Set before anything is stopped: a GoTo made by a state on its way out is then refused, and
    // DoExitStateDone takes its ending branch.
    _isEndingSession = true;
    _pending.reset();
    if (BaseState* current = CurrentState()) {
        // Must precede the exit, because the stop transition reads it to skip the loading
        // animation.
        current->SetSceneEnding(true);
        _isEnteringState = false;
        if (OnExitState) OnExitState(_currentKey);
        current->ExitState(true);
    }
    // Collected first, so the loop that cleans up does not walk _states while a Cleanup might
    // change it.
    std::vector<core::IState*> states;
    for (auto& [key, state] : _states)
        if (core::IState* s = state.Get()) states.push_back(s);
    for (core::IState* s : states) {
        s->Cleanup();
        // Taken off so that a late report from a state no longer reaches this controller.
        s->OnEnter = nullptr;
        s->OnExit = nullptr;
        s->OnExitImmediately = nullptr;
    }
    CleanupStates();
    // DoExitStateDone has already cleared the key if the exit finished during the call; this
    // covers an exit that is still under way.
    _currentKey.reset();
}

void GameStatesController::WhenApplicationPaused(bool paused) {
    // Only the pause is passed on; states are not told of a resume here.
    if (!paused) return;
    if (BaseState* current = CurrentState()) current->DoApplicationPause();
}

}  // namespace session
