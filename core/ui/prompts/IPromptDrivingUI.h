#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "Driving" prompt (callback properties: assign to replace, += to add).
class IPromptDrivingUI : public virtual IPromptUI {
public:
    IPromptDrivingUI() = default;
    IPromptDrivingUI(const IPromptDrivingUI&) = default;
    IPromptDrivingUI& operator=(const IPromptDrivingUI&) = delete;

    engine::Delegate<void()> OnOk;
};

}  // namespace core
