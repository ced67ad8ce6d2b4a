#include "core/ui/scenes/LoadingSceneGame.h"

namespace selector {

void LoadingSceneGame::ErrorLoading() {
    progressSceneLoad = 0;
    progressGameLoad = 0;
    isErrorLoading = true;
    ShowProgress(0);
}

void LoadingSceneGame::StartedLoading() {
    progressSceneLoad = 0;
    progressGameLoad = 0;
    progressGameReady = 0;
    _isLoading = true;
}

void LoadingSceneGame::FinishedLoading() {
    progressGameReady = 1;
    ShowProgress(TotalProgress());
    _isLoading = false;
}

void LoadingSceneGame::UpdateSceneLoadProgress(float progress) {
    progressSceneLoad = progress;
    ShowProgress(TotalProgress());
}

}  // namespace selector
