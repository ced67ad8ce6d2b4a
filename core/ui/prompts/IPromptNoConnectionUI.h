#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The "NoConnection" prompt: `InternetConnectionVerify` raises `onInternetConnectionVerified` once
// the device is online, and until then shows the prompt again after every OK (`onOk` runs at the
// press). Both are callback properties (assign to replace, += to add).
class IPromptNoConnectionUI : public virtual IPromptUI {
public:
    IPromptNoConnectionUI() = default;
    IPromptNoConnectionUI(const IPromptNoConnectionUI&) = default;
    IPromptNoConnectionUI& operator=(const IPromptNoConnectionUI&) = delete;

    engine::Delegate<void()> onOk;
    engine::Delegate<void()> onInternetConnectionVerified;

    virtual void InternetConnectionVerify() = 0;
};

}  // namespace core
