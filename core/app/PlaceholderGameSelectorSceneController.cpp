/*
 * Ties the app's loading screen to the entering of the placeholder scene.
 */
#include "core/app/PlaceholderGameSelectorSceneController.h"

#include "core/IAppController.h"
#include "core/ui/loading/ILoadingUI.h"

namespace core {

void PlaceholderGameSelectorSceneController::EnterData() {
    if (ILoadingUI* loading = _appController ? _appController->GetUILoading() : nullptr) loading->Show();
    PlaceholderSceneController::EnterData();
}

void PlaceholderGameSelectorSceneController::EnterProcess() {
    // A missing controller or loading screen skips only the hiding; the enter step is still
    // reported as done.
    if (ILoadingUI* loading = _appController ? _appController->GetUILoading() : nullptr) loading->Hide();
    EnterProcessDone();
}

}  // namespace core
