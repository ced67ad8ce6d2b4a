#include "core/ui/scenes/LoadingTransitionController.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"

namespace core {

void LoadingTransitionController::Setup() {
    TransitionController::Setup();
    SetupLoading();
}

void LoadingTransitionController::Cleanup() {
    TransitionController::Cleanup();
    CleanupLoading();
}

void LoadingTransitionController::SetupLoading() {
    IAppController* app = backend::BackendServices::GetAppController();
    _uiLoading = app ? app->GetUILoading() : nullptr;
}

void LoadingTransitionController::CleanupLoading() {
    _uiLoading = nullptr;
}

void LoadingTransitionController::Show() {
    TransitionController::Show();
    ShowLoadingAnimation();
}

void LoadingTransitionController::Hide() {
    TransitionController::Hide();
    HideLoadingAnimation();
}

// The animation is started or stopped before the curtain's tween: a curtain already in place calls
// back at once, and what runs from that callback (the next state's exit showing the curtain again)
// must not be undone afterwards.
void LoadingTransitionController::ShowTween(Callback callback) {
    ShowLoadingAnimation();
    TransitionController::ShowTween(std::move(callback));
}

void LoadingTransitionController::HideTween(Callback callback) {
    HideLoadingAnimation();
    TransitionController::HideTween(std::move(callback));
}

void LoadingTransitionController::ShowLoadingAnimation() {
    ILoadingUI* ui = _uiLoading.Get();
    if (ui && !ui->IsAnimating()) ui->StartAnimation(std::string());
}

void LoadingTransitionController::HideLoadingAnimation() {
    ILoadingUI* ui = _uiLoading.Get();
    if (ui && ui->IsAnimating()) ui->StopAnimation();
}

}  // namespace core
