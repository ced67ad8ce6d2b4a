#pragma once
#include "core/ui/scenes/LoadingGame.h"

namespace selector {

// The loading game that the scene-state machine drives while a content scene loads. It shows
// 0.5 × scene load + 0.25 × game load + 0.25 × game readiness.
class LoadingSceneGame : public LoadingGame {
public:
    float progressSceneLoad = 0;
    float progressGameLoad = 0;
    float progressGameReady = 0;
    bool isErrorLoading = false;

    // Scene-load and game-load progress back to 0, the error look on, progress 0 shown.
    virtual void ErrorLoading();
    // The three progress values back to 0; the loading phase starts.
    virtual void StartedLoading();
    // Game readiness 1, the total shown; the loading phase ends.
    virtual void FinishedLoading();
    // Keeps the scene-load progress and shows the total.
    virtual void UpdateSceneLoadProgress(float progress);

    float TotalProgress() const {
        return 0.5f * progressSceneLoad + 0.25f * progressGameLoad + 0.25f * progressGameReady;
    }
};

}  // namespace selector
