#include "core/ui/scenes/LoadingSceneState.h"

#include <optional>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/scenes/ITransitionController.h"
#include "core/ui/scenes/LoadingSceneGame.h"

namespace core {

LoadingSceneState::LoadingSceneState() = default;
LoadingSceneState::LoadingSceneState(const LoadingSceneState& other) = default;

void LoadingSceneState::Setup() {
    SceneState::Setup();
}

void LoadingSceneState::Cleanup() {
    SceneState::Cleanup();
}

void LoadingSceneState::SetupDependencies() {
    SceneState::SetupDependencies();
    _appController = backend::BackendServices::GetAppController();
    _loadingGame =
        _appController ? dynamic_cast<selector::LoadingSceneGame*>(_appController->GetLoadingGame()) : nullptr;
}

void LoadingSceneState::CleanupDependencies() {
    SceneState::CleanupDependencies();
    _appController = nullptr;
    _loadingGame = nullptr;
}

void LoadingSceneState::LoadScene() {
    PresentLoadingGame();
}

// The loading phase starts before the load: a load from asset bundles can fail within the call,
// and its error look must not be reset by a start that comes after it.
void LoadingSceneState::PresentLoadingGame() {
    UpdateLoadingGameText();
    if (selector::LoadingSceneGame* game = _loadingGame.Get()) game->StartedLoading();
    SceneState::LoadScene();
}

void LoadingSceneState::UpdateLoadingGameText() {
    selector::LoadingSceneGame* game = _loadingGame.Get();
    IAppDataManager* data = _appDataManager.Get();
    if (!game || !data) return;
    // Without a selected game the texts stay the generic ones.
    if (std::optional<std::string> name = data->GetGameSelectedDisplayName())
        game->UpdateDisplayNameText(*name);
    else
        game->UseDefaultText();
}

// The curtain goes first: entering may run the whole enter chain, and a state left from its end
// shows the curtain again, which must stay.
void LoadingSceneState::EnterSceneTransition() {
    if (ITransitionController* curtain = _transitionController.Get()) curtain->Hide();
    EnterSceneTransitionDone();
}

}  // namespace core
