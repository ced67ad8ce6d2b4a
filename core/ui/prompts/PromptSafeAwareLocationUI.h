#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/IPromptSafeAwareLocationUI.h"
#include "core/ui/prompts/PromptUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace core {

// Asks the player to stay safe and aware of their surroundings; OK fades it out, then `onOk` runs.
class PromptSafeAwareLocationUI : public PromptUI, public virtual IPromptSafeAwareLocationUI {
public:
    PromptSafeAwareLocationUI() = default;
    PromptSafeAwareLocationUI(const PromptSafeAwareLocationUI& other);
    // Builds the prompt's layout under `parent`.
    static PromptSafeAwareLocationUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::SafeAwareLocation; }
    // Fade set-up and hidden, then the buttons subscribed (a missing one is logged and skipped).
    void Setup() override;
    // Fade clean-up, then every click listener of each button that still exists is removed.
    void Cleanup() override;

    // The same as pressing the matching button, for callers in code.
    void EventOk() { DoButtonOkClick(); }

private:
    void DoButtonOkClick();

    engine::Ref<engine::Button> buttonOk;
};

}  // namespace core
