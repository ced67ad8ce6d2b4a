#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptCameraPermissionDontAskUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Tells the player that the camera was refused for good; app settings and exit only run their
// callback (the prompt stays).
class PromptCameraPermissionDontAskUI : public PromptUI, public virtual IPromptCameraPermissionDontAskUI {
public:
    PromptCameraPermissionDontAskUI() = default;
    PromptCameraPermissionDontAskUI(const PromptCameraPermissionDontAskUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptCameraPermissionDontAskUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::CameraPermissionDontAsk; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

private:
    void DoClickAppSettingsButton();
    void DoClickExit();

    engine::Ref<engine::Button> buttonAppSettings;
    engine::Ref<engine::Button> _buttonExit;
};

}  // namespace core
