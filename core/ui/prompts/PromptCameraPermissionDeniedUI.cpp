/*
 * Builds a prompt with a retry and an exit button and passes each press on to its own callback.
 * Create stores both buttons in the component, and Setup needs them there to subscribe, so it has
 * to follow Create.
 */
#include "core/ui/prompts/PromptCameraPermissionDeniedUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptCameraPermissionDeniedUI* PromptCameraPermissionDeniedUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptCameraPermissionDeniedUI", "CORE_CAMERA_PERMISSIONS",
                                 "this game needs your camera. please allow camera access for the app.");
    engine::Transform* t = panel->GetTransform();
    auto* prompt = panel->AddComponent<PromptCameraPermissionDeniedUI>();
    prompt->buttonRetry = PanelLayout::AddButton(t, "ButtonRetry", "CORE_RETRY", "retry", {0, -250});
    // Placed 150 units below the retry button, from -250 to -400.
    prompt->buttonExit = PanelLayout::AddButton(t, "ButtonExit", "CORE_EXIT", "exit", {0, -400});
    return prompt;
}

// Defaulted where Button is a complete type, for copying the two references.
PromptCameraPermissionDeniedUI::PromptCameraPermissionDeniedUI(const PromptCameraPermissionDeniedUI& other) =
    default;

void PromptCameraPermissionDeniedUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonRetry.Get(), "ButtonRetry",
                    engine::Bind(this, &PromptCameraPermissionDeniedUI::DoButtonRetryClick));
    SubscribeButton(buttonExit.Get(), "ButtonExit",
                    engine::Bind(this, &PromptCameraPermissionDeniedUI::DoButtonExitClick));
}

// Listeners that other code added to these buttons go as well, and Setup brings back just the two
// bound here.
void PromptCameraPermissionDeniedUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonRetry.Get());
    ClearButton(buttonExit.Get());
}

void PromptCameraPermissionDeniedUI::DoButtonRetryClick() {
    if (OnRetry) OnRetry();
}

// Nothing is closed here; what exit means is left to the assigned callback, and without one the
// press has no effect.
void PromptCameraPermissionDeniedUI::DoButtonExitClick() {
    if (OnExit) OnExit();
}

}  // namespace core
