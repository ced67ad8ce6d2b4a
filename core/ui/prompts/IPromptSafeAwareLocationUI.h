#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "SafeAwareLocation" prompt (callback properties: assign to replace, += to add).
class IPromptSafeAwareLocationUI : public virtual IPromptUI {
public:
    IPromptSafeAwareLocationUI() = default;
    IPromptSafeAwareLocationUI(const IPromptSafeAwareLocationUI&) = default;
    IPromptSafeAwareLocationUI& operator=(const IPromptSafeAwareLocationUI&) = delete;

    engine::Delegate<void()> onOk;
};

}  // namespace core
