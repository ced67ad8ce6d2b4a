#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Tells the player that the camera permission was refused (registered under "CameraPermissionDenied");
// retry and exit only run their callback (the prompt stays).
class PromptCameraPermissionDeniedUI : public PromptUI, public virtual IPromptCameraPermissionDeniedUI {
public:
    PromptCameraPermissionDeniedUI() = default;
    PromptCameraPermissionDeniedUI(const PromptCameraPermissionDeniedUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptCameraPermissionDeniedUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::CameraPermissionAsk; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

private:
    void DoButtonRetryClick();
    void DoButtonExitClick();

    engine::Ref<engine::Button> buttonRetry;
    engine::Ref<engine::Button> buttonExit;
};

}  // namespace core
