/*
 * Lays out a prompt with two choices and passes each press on to the owner's callback. `Create`
 * stores both buttons, `Setup` subscribes them and `Cleanup` clears them, so the layout has to be
 * built before set-up.
 */
#include "core/ui/prompts/PromptLocationPermissionDeniedUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptLocationPermissionDeniedUI* PromptLocationPermissionDeniedUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptLocationPermissionDeniedUI", "CORE_LOCATION_PERMISSIONS_APP",
                                 "this game needs your location. please allow location access for the app.");
    engine::Transform* t = panel->GetTransform();
    auto* prompt = panel->AddComponent<PromptLocationPermissionDeniedUI>();
    prompt->buttonRetry = PanelLayout::AddButton(t, "ButtonRetry", "CORE_RETRY", "retry", {0, -250});
    prompt->buttonExit = PanelLayout::AddButton(t, "ButtonExit", "CORE_EXIT", "exit", {0, -400});
    return prompt;
}

PromptLocationPermissionDeniedUI::PromptLocationPermissionDeniedUI(
    const PromptLocationPermissionDeniedUI& other) = default;

void PromptLocationPermissionDeniedUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonRetry.Get(), "ButtonRetry",
                    engine::Bind(this, &PromptLocationPermissionDeniedUI::DoClickRetry));
    SubscribeButton(buttonExit.Get(), "ButtonExit",
                    engine::Bind(this, &PromptLocationPermissionDeniedUI::DoClickExit));
}

void PromptLocationPermissionDeniedUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonRetry.Get());
    ClearButton(buttonExit.Get());
}

// Unlike an OK button that calls `HidePrompt`, neither click handler here touches the prompt's
// cycle. The owner has to end it with `HidePrompt`, which fades out and runs the callback given to
// `Prompt`, or with `ClearPrompt`, which hides at once and drops that callback. With no `OnRetry`
// set, the press does nothing.
void PromptLocationPermissionDeniedUI::DoClickRetry() {
    if (OnRetry) OnRetry();
}

void PromptLocationPermissionDeniedUI::DoClickExit() {
    if (OnExit) OnExit();
}

}  // namespace core
