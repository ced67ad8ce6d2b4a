#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "CameraPermissionDenied" prompt (callback properties: assign to replace, += to add).
class IPromptCameraPermissionDeniedUI : public virtual IPromptUI {
public:
    IPromptCameraPermissionDeniedUI() = default;
    IPromptCameraPermissionDeniedUI(const IPromptCameraPermissionDeniedUI&) = default;
    IPromptCameraPermissionDeniedUI& operator=(const IPromptCameraPermissionDeniedUI&) = delete;

    engine::Delegate<void()> OnRetry;
    engine::Delegate<void()> OnExit;
};

}  // namespace core
