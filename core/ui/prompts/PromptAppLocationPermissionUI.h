#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptAppLocationPermissionUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Tells the player to allow the app's location access; the settings button only runs `onAppSetting`
// (the prompt stays).
class PromptAppLocationPermissionUI : public PromptUI, public virtual IPromptAppLocationPermissionUI {
public:
    PromptAppLocationPermissionUI() = default;
    PromptAppLocationPermissionUI(const PromptAppLocationPermissionUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptAppLocationPermissionUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::AppLocationPermission; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

    // The same as pressing the matching button, for callers in code.
    void EventAppSetting() { DoButtonAppSettingClick(); }

private:
    void DoButtonAppSettingClick();

    engine::Ref<engine::Button> buttonAppSetting;
};

}  // namespace core
