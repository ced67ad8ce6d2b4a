#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/PromptHoldUI.h"

namespace engine {
class Transform;
}

namespace core {

// Reminds the player to play in a safe location; closes itself 3 s after its fade-in.
class PromptSafeLocationUI : public PromptHoldUI {
public:
    // Builds the prompt's layout under `parent`.
    static PromptSafeLocationUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::SafeLocation; }
};

}  // namespace core
