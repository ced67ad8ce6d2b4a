/*
 * Lays out a text panel to which it adds no button; `PromptHoldUI` times how long it stays and
 * closes it.
 */
#include "core/ui/prompts/PromptSafeLocationUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace core {

PromptSafeLocationUI* PromptSafeLocationUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel = PanelLayout::PromptPanel(
        parent, "PromptSafeLocationUI", "PLUMORA_WARNING_SAFE_LOCATION", "play in a safe location.");
    return panel->AddComponent<PromptSafeLocationUI>();
}

}  // namespace core
