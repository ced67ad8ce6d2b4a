#pragma once
#include "core/ui/scenes/LoadingGame.h"

namespace selector {

// The loading screen of a content scene: it shows one total made of three stages,
// 0.5 × scene load + 0.25 × game content load + 0.25 × game readiness (single precision, added in
// that order). Every part that drives the app's loading screen expects this kind.
class LoadingSceneGame : public LoadingGame {
public:
    // The three stages, each 0 to 1.
    float progressSceneLoad = 0;
    float progressGameLoad = 0;
    float progressGameReady = 0;

    // The stages back to 0, then the run starts.
    void StartedLoading() override;
    // Readiness 1 and the total shown, then the run finishes.
    void FinishedLoading() override;
    // Scene and content back to 0 (readiness stays), the error flag, progress 0, the error look.
    void ErrorLoading() override;

    // Store one stage and show the total.
    virtual void UpdateSceneLoadProgress(float progress);
    void UpdateGameLoadProgress(float progress);
    void UpdateGameReadyProgress(float progress);
    // Store one stage; show the total only when `isProgressUpdate` is set.
    void UpdateSceneLoadProgress(float progress, bool isProgressUpdate);
    void UpdateGameLoadProgress(float progress, bool isProgressUpdate);
    void UpdateGameReadyProgress(float progress, bool isProgressUpdate);

    void UpdateTotalProgress();
    float CalculateTotalProgress() const;
};

}  // namespace selector
