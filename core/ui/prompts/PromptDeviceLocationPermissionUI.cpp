/*
 * Builds a prompt with one button and hands its press to onDeviceSettings. Create makes the panel
 * and the button, Setup connects the click, and Cleanup disconnects it after the base clean-up.
 */
#include "core/ui/prompts/PromptDeviceLocationPermissionUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptDeviceLocationPermissionUI* PromptDeviceLocationPermissionUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel = PanelLayout::PromptPanel(
        parent, "PromptDeviceLocationPermissionUI", "CORE_LOCATION_PERMISSIONS_DEVICE",
        "location services are off. please turn on location in your device settings.");
    engine::Transform* t = panel->GetTransform();
    // The component is added before the button because it holds the reference to it; the click
    // stays unconnected until Setup.
    auto* prompt = panel->AddComponent<PromptDeviceLocationPermissionUI>();
    prompt->buttonDeviceSettings = PanelLayout::AddButton(
        t, "ButtonDeviceSettings", "CORE_LOCATION_PERMISSIONS_BUTTON_DEVICE", "device settings", {0, -300});
    return prompt;
}

// Copies the button reference but makes no subscription, so the copy has to be set up itself.
PromptDeviceLocationPermissionUI::PromptDeviceLocationPermissionUI(
    const PromptDeviceLocationPermissionUI& other) = default;

void PromptDeviceLocationPermissionUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonDeviceSettings.Get(), "ButtonDeviceSettings",
                    engine::Bind(this, &PromptDeviceLocationPermissionUI::DoButtonDeviceSettingsClick));
}

void PromptDeviceLocationPermissionUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonDeviceSettings.Get());
}

// Opening the settings is up to the assigned callback; with none, the press is ignored.
void PromptDeviceLocationPermissionUI::DoButtonDeviceSettingsClick() {
    if (onDeviceSettings) onDeviceSettings();
}

}  // namespace core
