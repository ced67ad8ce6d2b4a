/*
 * Lays out a text panel to which it adds no button: showing, the timed hold and the fade out all
 * come from `PromptHoldUI`.
 */
#include "core/ui/prompts/PromptPrivatePropertyUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace core {

PromptPrivatePropertyUI* PromptPrivatePropertyUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptPrivatePropertyUI", "PLUMORA_WARNING_PRIVATE_PROPERTY",
                                 "do not enter private property.");
    return panel->AddComponent<PromptPrivatePropertyUI>();
}

}  // namespace core
