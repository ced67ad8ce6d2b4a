#pragma once
#include <string>

#include "core/ui/panels/ITweenUI.h"
#include "engine/core/Delegate.h"

namespace core {

// A full-screen prompt of the prompt manager, registered under its key. It runs one cycle at a
// time: `Prompt` fades it in, a button or a timer fades it out, then the cycle's callback runs.
// `OnShowPrompt` / `OnHidePrompt` are callback properties raised when it has faded in / out.
class IPromptUI : public virtual ITweenUI {
public:
    IPromptUI() = default;
    IPromptUI(const IPromptUI&) = default;
    IPromptUI& operator=(const IPromptUI&) = delete;

    engine::Delegate<void()> OnShowPrompt;
    engine::Delegate<void()> OnHidePrompt;

    virtual std::string Key() const = 0;
    // Starts a cycle; a stored callback of a running cycle is replaced without being called.
    virtual void Prompt(Callback callback = {}) = 0;
    // Hidden at once and the cycle ended without calling its callback.
    virtual void ClearPrompt() = 0;
};

}  // namespace core
