#pragma once
#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

// The rotating safety prompts: each `Warning` shows the next of the safe-location, dangerous-areas
// and private-property prompts for one cycle and calls `callback` once it has faded out.
class IWarningPromptsUI : public virtual IComponentSetup {
public:
    IWarningPromptsUI() = default;
    IWarningPromptsUI(const IWarningPromptsUI&) = default;
    IWarningPromptsUI& operator=(const IWarningPromptsUI&) = delete;

    virtual void Warning(engine::Delegate<void()> callback = {}) = 0;
};

}  // namespace core
