#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "DeviceLocationPermission" prompt (callback properties: assign to replace, += to add).
class IPromptDeviceLocationPermissionUI : public virtual IPromptUI {
public:
    IPromptDeviceLocationPermissionUI() = default;
    IPromptDeviceLocationPermissionUI(const IPromptDeviceLocationPermissionUI&) = default;
    IPromptDeviceLocationPermissionUI& operator=(const IPromptDeviceLocationPermissionUI&) = delete;

    engine::Delegate<void()> onDeviceSettings;
};

}  // namespace core
