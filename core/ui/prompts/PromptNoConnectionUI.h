#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptNoConnectionUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Tells the player that the device is offline. The connectivity check reads the offline store's
// flag (the backend's connectivity provider when there is no store): online, it raises
// `onInternetConnectionVerified` at once; offline, it runs a cycle of the prompt and checks again
// when that cycle ends, after every OK, without a timer or a limit.
class PromptNoConnectionUI : public PromptUI, public virtual IPromptNoConnectionUI {
public:
    PromptNoConnectionUI() = default;
    PromptNoConnectionUI(const PromptNoConnectionUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptNoConnectionUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::NoConnection; }
    // Fade set-up and hidden, then the OK button subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of the OK button is removed.
    void Cleanup() override;

    void InternetConnectionVerify() override;
    // The same as pressing OK, for callers in code.
    void EventOk() { DoButtonOkClick(); }

protected:
    virtual void InternetConnectionVerifyDone();
    virtual void EventInternetConnectionVerified();
    virtual void InternetConnectionError();
    virtual void InternetConnectionVerifyRetry();
    virtual void InternetConnectionPrompt();
    virtual void InternetConnectionPromptDone();

    bool IsInternetConnection() const;

private:
    void DoButtonOkClick();

    engine::Ref<engine::Button> buttonOk;
};

}  // namespace core
