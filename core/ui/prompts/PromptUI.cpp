/*
 * Runs a prompt's show and hide cycle: each fade is given the next step as its completion handler,
 * and the last step hands control back through the callback stored in `OnPrompt`. Derived prompts
 * hook in by overriding a step or by calling `HidePrompt` from a button.
 */
#include "core/ui/prompts/PromptUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace core {

void PromptUI::Setup() {
    TweenFadeUI::Setup();
    Hide();
}

void PromptUI::Cleanup() {
    TweenFadeUI::Cleanup();
    OnPrompt = nullptr;
}

// A second call before the cycle ends replaces the first callback, which is then never run.
void PromptUI::Prompt(Callback callback) {
    OnPrompt = std::move(callback);
    ShowPrompt();
}

void PromptUI::ShowPrompt() {
    ShowTween(engine::Bind(this, &PromptUI::ShowPromptDone));
}

void PromptUI::ShowPromptDone() {
    ShowEventPrompt();
}

void PromptUI::HidePrompt() {
    HideTween(engine::Bind(this, &PromptUI::HidePromptDone));
}

void PromptUI::HidePromptDone() {
    HideEventPrompt();
    PromptDone();
}

void PromptUI::PromptDone() {
    // Taken out first because `ClearPrompt` empties `OnPrompt`. It is called last so that it may
    // start a new cycle with `Prompt`, whose fresh callback would be wiped if the clearing came
    // afterwards.
    Callback taken = std::move(OnPrompt);
    OnPrompt = nullptr;
    ClearPrompt();
    if (taken) taken();
}

// Ends the cycle silently: neither `OnHidePrompt` nor the stored callback is run.
void PromptUI::ClearPrompt() {
    Hide();
    OnPrompt = nullptr;
}

void PromptUI::ShowEventPrompt() {
    if (OnShowPrompt) OnShowPrompt();
}

void PromptUI::HideEventPrompt() {
    if (OnHidePrompt) OnHidePrompt();
}

void PromptUI::SubscribeButton(engine::Button* button, const char* what, engine::Handler<void()> handler) {
    if (!button) {
        engine::Debug::LogError(std::string(Key()) + " prompt: no " + what +
                                " button in its layout; skipped");
        return;
    }
    button->onClick += std::move(handler);
}

void PromptUI::ClearButton(engine::Button* button) {
    if (button) button->onClick.Clear();
}

}  // namespace core
