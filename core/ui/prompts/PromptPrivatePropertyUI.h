#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/PromptHoldUI.h"

namespace engine {
class Transform;
}

namespace core {

// Reminds the player not to enter private property; closes itself 3 s after its fade-in.
class PromptPrivatePropertyUI : public PromptHoldUI {
public:
    // Builds the prompt's layout under `parent`.
    static PromptPrivatePropertyUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::PrivateProperty; }
};

}  // namespace core
