#include "core/ui/scenes/LoadingGame.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"

namespace selector {

void LoadingGame::Setup() {
    core::ComponentSetup::Setup();
    core::IAppController* app = backend::BackendServices::GetAppController();
    _uiLoading = app ? app->GetUILoading() : nullptr;
}

void LoadingGame::Cleanup() {
    core::ComponentSetup::Cleanup();
    _uiLoading = nullptr;
}

void LoadingGame::ShowProgress(float progress) {
    _displayedProgress = progress;
    if (core::ILoadingUI* ui = _uiLoading.Get()) ui->SetProgressBar(progress);
}

}  // namespace selector
