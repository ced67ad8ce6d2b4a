#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptDeviceLocationPermissionUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Tells the player to switch the device's location on; the settings button only runs `onDeviceSettings`
// (the prompt stays).
class PromptDeviceLocationPermissionUI : public PromptUI, public virtual IPromptDeviceLocationPermissionUI {
public:
    PromptDeviceLocationPermissionUI() = default;
    PromptDeviceLocationPermissionUI(const PromptDeviceLocationPermissionUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptDeviceLocationPermissionUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::DeviceLocationPermission; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

    // The same as pressing the matching button, for callers in code.
    void EventDeviceSettings() { DoButtonDeviceSettingsClick(); }

private:
    void DoButtonDeviceSettingsClick();

    engine::Ref<engine::Button> buttonDeviceSettings;
};

}  // namespace core
