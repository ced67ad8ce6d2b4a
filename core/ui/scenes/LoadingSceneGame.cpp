/*
 * Turns three loading stages into the one progress value that the loading screen shows. Each stage
 * setter stores its part and normally passes the new weighted total to UpdateProgress, while the
 * start, finish and error steps adjust the stages before handing over to the LoadingGame base.
 */
#include "core/ui/scenes/LoadingSceneGame.h"

namespace selector {

void LoadingSceneGame::StartedLoading() {
    progressSceneLoad = 0;
    progressGameLoad = 0;
    progressGameReady = 0;
    LoadingGame::StartedLoading();
}

void LoadingSceneGame::FinishedLoading() {
    // Only readiness is forced to 1, so the bar ends full only if the other two stages are already
    // at 1.
    progressGameReady = 1;
    UpdateProgress(CalculateTotalProgress());
    LoadingGame::FinishedLoading();
}

void LoadingSceneGame::ErrorLoading() {
    progressSceneLoad = 0;
    progressGameLoad = 0;
    LoadingGame::ErrorLoading();
}

void LoadingSceneGame::UpdateSceneLoadProgress(float progress) { UpdateSceneLoadProgress(progress, true); }
void LoadingSceneGame::UpdateGameLoadProgress(float progress) { UpdateGameLoadProgress(progress, true); }
void LoadingSceneGame::UpdateGameReadyProgress(float progress) { UpdateGameReadyProgress(progress, true); }

void LoadingSceneGame::UpdateSceneLoadProgress(float progress, bool isProgressUpdate) {
    progressSceneLoad = progress;
    // With false the stage is stored silently and counts the next time the total is shown.
    if (isProgressUpdate) UpdateTotalProgress();
}

void LoadingSceneGame::UpdateGameLoadProgress(float progress, bool isProgressUpdate) {
    progressGameLoad = progress;
    if (isProgressUpdate) UpdateTotalProgress();
}

void LoadingSceneGame::UpdateGameReadyProgress(float progress, bool isProgressUpdate) {
    progressGameReady = progress;
    if (isProgressUpdate) UpdateTotalProgress();
}

void LoadingSceneGame::UpdateTotalProgress() { UpdateProgress(CalculateTotalProgress()); }

// For example, a loaded scene (1), half the content (0.5) and no readiness (0) give 0.5 + 0.125 +
// 0 = 0.625.
float LoadingSceneGame::CalculateTotalProgress() const {
    float total = 0;
    total += 0.5f * progressSceneLoad;
    total += 0.25f * progressGameLoad;
    total += 0.25f * progressGameReady;
    return total;
}

}  // namespace selector
