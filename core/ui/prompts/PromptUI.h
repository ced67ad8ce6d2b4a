#pragma once
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/prompts/IPromptUI.h"

namespace engine {
class Button;
}

namespace core {

// Base of the prompts: a fading panel (0.3 s each way, linear) that starts hidden at set-up and
// runs its cycle through the virtual steps below:
//   Prompt -> ShowPrompt (fade in) -> ShowPromptDone (OnShowPrompt)
//   HidePrompt (fade out) -> HidePromptDone (OnHidePrompt) -> PromptDone (the cycle's callback).
// `HideAll` of the manager hides a prompt at once but leaves its cycle open: a later `HidePrompt`
// still ends it.
class PromptUI : public TweenFadeUI, public virtual IPromptUI {
public:
    std::string Key() const override { return ""; }

    // Fade set-up, then hidden at alpha 0.
    void Setup() override;
    // Fade clean-up; the cycle's callback is dropped.
    void Cleanup() override;

    void Prompt(Callback callback = {}) override;
    void ClearPrompt() override;

    virtual void ShowPrompt();
    virtual void HidePrompt();

protected:
    virtual void PromptDone();
    virtual void ShowPromptDone();
    virtual void HidePromptDone();
    virtual void ShowEventPrompt();
    virtual void HideEventPrompt();

    // Subscribes `handler` to a laid-out button; a missing one is logged and skipped.
    void SubscribeButton(engine::Button* button, const char* what, engine::Handler<void()> handler);
    // Removes every click listener of the button, when it still exists.
    static void ClearButton(engine::Button* button);

    Callback OnPrompt;
};

}  // namespace core
