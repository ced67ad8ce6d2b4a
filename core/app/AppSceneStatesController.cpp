/*
 * Builds the object tree of the app's scene-state machine, registers its states with the base
 * class and reports game loads and unloads to the host. Create only wires objects and references;
 * Setup must follow before a message can reach the platform service. On a state change the exit
 * hook runs the unloaded report and the entry hook the loaded one, each before the base class
 * handles the event. The two reports share _isReloadingSameGame, which the first sets and the
 * second clears.
 */
#include "core/app/AppSceneStatesController.h"

#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/app/AvatarCreatorSceneState.h"
#include "core/app/GameDashvaleSceneState.h"
#include "core/app/GameSelectorSceneState.h"
#include "core/app/GameTumbraSceneState.h"
#include "core/ui/scenes/LoadingTransitionController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "host/messages/PayloadMessageGameStatus.h"
#include "host/platform/IPlatformService.h"

namespace core {

AppSceneStatesController::AppSceneStatesController() = default;
AppSceneStatesController::AppSceneStatesController(const AppSceneStatesController& other) = default;

AppSceneStatesController* AppSceneStatesController::Create(engine::Transform* parent) {
    engine::SceneObject* root = engine::SceneObject::Create("SceneStatesController");
    if (parent) root->GetTransform()->SetParent(parent, false);
    auto* machine = root->AddComponent<AppSceneStatesController>();
    auto child = [root](const char* name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetParent(root->GetTransform(), false);
        return o;
    };
    // The State...Setup methods read these references, so they have to be filled before
    // SetupStates runs.
    machine->appStateGameSelector = child("GameSelectorSceneState")->AddComponent<GameSelectorSceneState>();
    machine->appStateAvatarCreator = child("AvatarCreatorSceneState")->AddComponent<AvatarCreatorSceneState>();
    machine->appStateGameTumbra = child("TumbraSceneState")->AddComponent<GameTumbraSceneState>();
    machine->appStateGameDashvale = child("DashvaleSceneState")->AddComponent<GameDashvaleSceneState>();

    engine::SceneObject* curtain = engine::SceneObject::CreateWith<engine::RectTransform>("TransitionController");
    curtain->GetTransform()->SetParent(root->GetTransform(), false);
    curtain->AddComponent<engine::CanvasGroup>();
    machine->SetTransitionController(curtain->AddComponent<LoadingTransitionController>());
    return machine;
}

// The platform service is fetched last, so a game report raised during the earlier steps finds
// none and is dropped silently.
void AppSceneStatesController::Setup() {
    SceneStatesController::Setup();
    SetupLoadingGame();
    SetupPlatformService();
}

// The service reference is released last: a report raised while the base class cleans up can still
// be sent.
void AppSceneStatesController::Cleanup() {
    SceneStatesController::Cleanup();
    CleanupLoadingGame();
    CleanupPlatformService();
}

void AppSceneStatesController::SetupPlatformService() {
    // Without an app controller the reference stays null; scene changes still work, but the host
    // gets no game messages.
    _platformService = _appController ? _appController->GetPlatformService() : nullptr;
}

void AppSceneStatesController::CleanupPlatformService() {
    _platformService = nullptr;
}

void AppSceneStatesController::SetupTransitionController() {
    TransitionController* curtain = _transitionController.Get();
    if (!curtain) return;
    curtain->Setup();
    curtain->Show();
}

void AppSceneStatesController::SetupStates() {
    SceneStatesController::SetupStates();
    StateGameSelectorSetup();
    StateAvatarCreatorSetup();
    StateGamesSetup();
}

void AppSceneStatesController::CleanupStates() {
    SceneStatesController::CleanupStates();
}

void AppSceneStatesController::StateGameSelectorSetup() {
    AddSceneStates(appStateGameSelector.Get());
}

void AppSceneStatesController::StateAvatarCreatorSetup() {
    AddSceneStates(appStateAvatarCreator.Get());
}

void AppSceneStatesController::StateGamesSetup() {
    StateGameTumbraSetup();
    StateGameDashvaleSetup();
}

void AppSceneStatesController::StateGameTumbraSetup() {
    AddSceneStates(appStateGameTumbra.Get());
}

void AppSceneStatesController::StateGameDashvaleSetup() {
    AddSceneStates(appStateGameDashvale.Get());
}

std::string AppSceneStatesController::GetDefaultStateKey() const {
    return AppConstants::SceneStates::GameSelector;
}

void AppSceneStatesController::GoToDefault() {
    GoTo(GetDefaultStateKey(), false, false);
}

void AppSceneStatesController::DoEnterStateDone(const std::string& stateKey) {
    // Only the report that ends the running entry counts; the machine ignores the others.
    if (_isEnteringState && _currentKey == stateKey) SendGameLoadedMessage(stateKey);
    SceneStatesController::DoEnterStateDone(stateKey);
}

// The report goes first because it reads _currentKey and _nextKey as they stand before the base
// class completes the exit.
void AppSceneStatesController::DoExitStateDone() {
    SendGameUnloadedMessage();
    SceneStatesController::DoExitStateDone();
}

void AppSceneStatesController::SendGameLoadedMessage(const std::string& stateKey) {
    IAppDataManager* data = _appDataManager.Get();
    // The state key doubles as the game's launch command in this look-up. A state that matches no
    // listed game gets an empty id and is not reported.
    const std::string gameId = data ? data->GetGameId(stateKey) : std::string();
    if (gameId.empty() || _isReloadingSameGame) {
        // Cleared on both ways into this branch, so a reload silences one loaded message at most
        // and the next game entered is reported again.
        _isReloadingSameGame = false;
        return;
    }
    host::PayloadMessageGameStatus message;
    message.Message = "0";
    message.Value = gameId;
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadMessage(message);
}

void AppSceneStatesController::SendGameUnloadedMessage() {
    IAppDataManager* data = _appDataManager.Get();
    if (!_currentKey || !data) return;
    const std::string gameId = data->GetGameId(*_currentKey);
    if (gameId.empty()) return;
    // With a listed game under "Tumbra", going from "Tumbra" to "Tumbra" sets the flag and sends
    // nothing; going from "Tumbra" to another state sends "1" with that game's id. The empty-id
    // check comes earlier, so reloading an unlisted state leaves the flag alone.
    if (_nextKey == *_currentKey) {
        // A reload: neither this nor the following loaded message goes out.
        _isReloadingSameGame = true;
        return;
    }
    host::PayloadMessageGameStatus message;
    message.Message = "1";
    message.Value = gameId;
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadMessage(message);
}

}  // namespace core
