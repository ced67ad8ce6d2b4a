#pragma once
#include <string>

#include "core/AppConstants.h"
#include "core/ui/prompts/PromptHoldUI.h"

namespace engine {
class Transform;
}

namespace core {

// Reminds the player to keep away from dangerous areas; closes itself 3 s after its fade-in.
class PromptDangerousAreasUI : public PromptHoldUI {
public:
    // Builds the prompt's layout under `parent`.
    static PromptDangerousAreasUI* Create(engine::Transform* parent);

    std::string Key() const override { return AppConstants::Prompts::DangerousAreas; }
};

}  // namespace core
