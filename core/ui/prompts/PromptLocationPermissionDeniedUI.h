#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptLocationPermissionDeniedUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Tells the player that the location permission was refused; retry and exit only run their callback
// (the prompt stays).
class PromptLocationPermissionDeniedUI : public PromptUI, public virtual IPromptLocationPermissionDeniedUI {
public:
    PromptLocationPermissionDeniedUI() = default;
    PromptLocationPermissionDeniedUI(const PromptLocationPermissionDeniedUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptLocationPermissionDeniedUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::LocationPermissionDenied; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

    // The same as pressing the matching button, for callers in code.
    void EventRetry() { DoClickRetry(); }
    void EventExit() { DoClickExit(); }

private:
    void DoClickRetry();
    void DoClickExit();

    engine::Ref<engine::Button> buttonRetry;
    engine::Ref<engine::Button> buttonExit;
};

}  // namespace core
