#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "AppLocationPermission" prompt (callback properties: assign to replace, += to add).
class IPromptAppLocationPermissionUI : public virtual IPromptUI {
public:
    IPromptAppLocationPermissionUI() = default;
    IPromptAppLocationPermissionUI(const IPromptAppLocationPermissionUI&) = default;
    IPromptAppLocationPermissionUI& operator=(const IPromptAppLocationPermissionUI&) = delete;

    engine::Delegate<void()> onAppSetting;
};

}  // namespace core
