#pragma once
#include "core/ui/prompts/IPromptUI.h"
#include "engine/core/Delegate.h"

namespace core {

// The callbacks of the "CameraPermissionDontAsk" prompt (callback properties: assign to replace, += to add).
class IPromptCameraPermissionDontAskUI : public virtual IPromptUI {
public:
    IPromptCameraPermissionDontAskUI() = default;
    IPromptCameraPermissionDontAskUI(const IPromptCameraPermissionDontAskUI&) = default;
    IPromptCameraPermissionDontAskUI& operator=(const IPromptCameraPermissionDontAskUI&) = delete;

    engine::Delegate<void()> OnAppSettings;
    engine::Delegate<void()> OnExit;
};

}  // namespace core
