#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "LocationPermissionDenied" prompt (callback properties: assign to replace, += to add).
class IPromptLocationPermissionDeniedUI : public virtual IPromptUI {
public:
    IPromptLocationPermissionDeniedUI() = default;
    IPromptLocationPermissionDeniedUI(const IPromptLocationPermissionDeniedUI&) = default;
    IPromptLocationPermissionDeniedUI& operator=(const IPromptLocationPermissionDeniedUI&) = delete;

    engine::Delegate<void()> OnRetry;
    engine::Delegate<void()> OnExit;
};

}  // namespace core
