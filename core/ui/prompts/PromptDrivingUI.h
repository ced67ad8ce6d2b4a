#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptDrivingUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Asks the player not to play while driving; OK fades it out, then `OnOk` runs.
class PromptDrivingUI : public PromptUI, public virtual IPromptDrivingUI {
public:
    PromptDrivingUI() = default;
    PromptDrivingUI(const PromptDrivingUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptDrivingUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::Driving; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

private:
    void DoClickOk();

    engine::Ref<engine::Button> buttonOk;
};

}  // namespace core
