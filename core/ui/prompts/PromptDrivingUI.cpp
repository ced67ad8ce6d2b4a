/*
 * Lays out a one-button prompt and reports its OK press. `Create` builds the panel and stores the
 * button that `Setup` later subscribes, so it has to run first; `Cleanup` removes the listener
 * again.
 */
#include "core/ui/prompts/PromptDrivingUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptDrivingUI* PromptDrivingUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel = PanelLayout::PromptPanel(
        parent, "PromptDrivingUI", "PLUMORA_WARNING_DRIVING", "never play while driving.");
    engine::Transform* t = panel->GetTransform();
    auto* prompt = panel->AddComponent<PromptDrivingUI>();
    prompt->buttonOk =
        PanelLayout::AddButton(t, "ButtonOk", "PLUMORA_WARNING_DRIVING_OK", "i'm not driving", {0, -300});
    return prompt;
}

PromptDrivingUI::PromptDrivingUI(const PromptDrivingUI& other) = default;

void PromptDrivingUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonOk.Get(), "ButtonOk", engine::Bind(this, &PromptDrivingUI::DoClickOk));
}

void PromptDrivingUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonOk.Get());
}

// `OnOk` is called as soon as `HidePrompt` returns. The callback given to `Prompt` is separate: it
// runs from `PromptDone`, once the fade out has ended.
void PromptDrivingUI::DoClickOk() {
    HidePrompt();
    if (OnOk) OnOk();
}

}  // namespace core
