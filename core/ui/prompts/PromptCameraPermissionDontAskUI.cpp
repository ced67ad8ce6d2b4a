/*
 * Builds a prompt with an app settings and an exit button and turns their clicks into
 * OnAppSettings and OnExit. The buttons stored by Create are subscribed in Setup and released in
 * Cleanup, so clicks reach the callbacks only between those two calls.
 */
#include "core/ui/prompts/PromptCameraPermissionDontAskUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptCameraPermissionDontAskUI* PromptCameraPermissionDontAskUI::Create(engine::Transform* parent) {
    // The text key is the one PromptCameraPermissionDeniedUI uses, so a change to that text shows
    // in both prompts.
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptCameraPermissionDontAskUI", "CORE_CAMERA_PERMISSIONS",
                                 "this game needs your camera. please allow camera access for the app.");
    engine::Transform* t = panel->GetTransform();
    auto* prompt = panel->AddComponent<PromptCameraPermissionDontAskUI>();
    // This label shares its key with the button of PromptAppLocationPermissionUI, so its wording
    // has to suit both prompts.
    prompt->buttonAppSettings = PanelLayout::AddButton(
        t, "ButtonAppSettings", "CORE_LOCATION_PERMISSIONS_BUTTON_APP", "app settings", {0, -250});
    prompt->_buttonExit = PanelLayout::AddButton(t, "ButtonExit", "CORE_EXIT", "exit", {0, -400});
    return prompt;
}

// Defaulted here because the header only holds references to Button and does not include its
// definition itself.
PromptCameraPermissionDontAskUI::PromptCameraPermissionDontAskUI(
    const PromptCameraPermissionDontAskUI& other) = default;

void PromptCameraPermissionDontAskUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonAppSettings.Get(), "ButtonAppSettings",
                    engine::Bind(this, &PromptCameraPermissionDontAskUI::DoClickAppSettingsButton));
    SubscribeButton(_buttonExit.Get(), "ButtonExit",
                    engine::Bind(this, &PromptCameraPermissionDontAskUI::DoClickExit));
}

void PromptCameraPermissionDontAskUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonAppSettings.Get());
    ClearButton(_buttonExit.Get());
}

// The callback is looked up at the press, so one assigned after Setup still takes effect.
void PromptCameraPermissionDontAskUI::DoClickAppSettingsButton() {
    if (OnAppSettings) OnAppSettings();
}

void PromptCameraPermissionDontAskUI::DoClickExit() {
    if (OnExit) OnExit();
}

}  // namespace core
