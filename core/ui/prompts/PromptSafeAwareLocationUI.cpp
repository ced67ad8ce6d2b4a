/*
 * Lays out a one-button prompt and turns the OK press into the end of its cycle. `Create` stores
 * the button, `Setup` subscribes it and `Cleanup` clears it, so the layout has to exist before
 * set-up.
 */
#include "core/ui/prompts/PromptSafeAwareLocationUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptSafeAwareLocationUI* PromptSafeAwareLocationUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptSafeAwareLocationUI", "PLUMORA_WARNING_SAFE_AWARE_LOCATION",
                                 "be safe and stay aware of your surroundings while you play.");
    engine::Transform* t = panel->GetTransform();
    auto* prompt = panel->AddComponent<PromptSafeAwareLocationUI>();
    prompt->buttonOk = PanelLayout::AddButton(t, "ButtonOk", "BUTTON_GOTIT", "got it!", {0, -300});
    return prompt;
}

PromptSafeAwareLocationUI::PromptSafeAwareLocationUI(const PromptSafeAwareLocationUI& other) = default;

void PromptSafeAwareLocationUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonOk.Get(), "ButtonOk",
                    engine::Bind(this, &PromptSafeAwareLocationUI::DoButtonOkClick));
}

void PromptSafeAwareLocationUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonOk.Get());
}

// `HidePrompt` leads to `OnHidePrompt` and the callback given to `Prompt` when the fade out ends;
// `onOk` is called from here, straight after `HidePrompt` returns, and may be left unset.
void PromptSafeAwareLocationUI::DoButtonOkClick() {
    HidePrompt();
    if (onOk) onOk();
}

}  // namespace core
