/*
 * Builds a prompt with one button and passes its press on to onAppSetting. Create lays out the
 * panel and stores the button, Setup subscribes to it, and Cleanup removes the listeners again.
 */
#include "core/ui/prompts/PromptAppLocationPermissionUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptAppLocationPermissionUI* PromptAppLocationPermissionUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptAppLocationPermissionUI", "CORE_LOCATION_PERMISSIONS_APP",
                                 "this game needs your location. please allow location access for the app.");
    engine::Transform* t = panel->GetTransform();
    auto* prompt = panel->AddComponent<PromptAppLocationPermissionUI>();
    prompt->buttonAppSetting = PanelLayout::AddButton(
        t, "ButtonAppSetting", "CORE_LOCATION_PERMISSIONS_BUTTON_APP", "app settings", {0, -300});
    return prompt;
}

// Defaulted here, after Button.h is included, so that copying the button reference is compiled
// with the full type.
PromptAppLocationPermissionUI::PromptAppLocationPermissionUI(const PromptAppLocationPermissionUI& other) =
    default;

void PromptAppLocationPermissionUI::Setup() {
    PromptUI::Setup();
    // The handler is bound to this object, so a copy needs its own Setup to receive clicks itself.
    SubscribeButton(buttonAppSetting.Get(), "ButtonAppSetting",
                    engine::Bind(this, &PromptAppLocationPermissionUI::DoButtonAppSettingClick));
}

void PromptAppLocationPermissionUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonAppSetting.Get());
}

void PromptAppLocationPermissionUI::DoButtonAppSettingClick() {
    // With no callback assigned the press does nothing.
    if (onAppSetting) onAppSetting();
}

}  // namespace core
