#pragma once
#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/scenes/TransitionController.h"
#include "engine/core/Ref.h"

namespace core {

// A curtain that also runs the app's loading screen animation while it is down; it fades in and
// out over 0.2 s, the fade-out after 0.2 s.
class LoadingTransitionController : public TransitionController {
public:
    // The curtain's set-up, then the app controller's loading screen.
    void Setup() override;
    void Cleanup() override;
    // The curtain's show or hide together with the loading animation's start or stop.
    void Show() override;
    void Hide() override;
    void ShowTween(Callback callback = {}) override;
    void HideTween(Callback callback = {}) override;

protected:
    float _showDuration() const override { return 0.2f; }
    float _hideDuration() const override { return 0.2f; }
    float _hideDelay() const override { return 0.2f; }

    virtual void SetupLoading();
    virtual void CleanupLoading();
    // Starts the loading screen's animation (no custom message) unless it already runs.
    virtual void ShowLoadingAnimation();
    // Stops it when it runs.
    virtual void HideLoadingAnimation();

    engine::Ref<ILoadingUI> _uiLoading;
};

}  // namespace core
