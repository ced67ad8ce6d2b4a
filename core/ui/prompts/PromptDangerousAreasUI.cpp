/*
 * Builds a prompt from a panel and one warning text, adding no button and keeping no reference to
 * the layout; PromptHoldUI supplies the timed closing.
 */
#include "core/ui/prompts/PromptDangerousAreasUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace core {

PromptDangerousAreasUI* PromptDangerousAreasUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptDangerousAreasUI", "PLUMORA_WARNING_DANGEROUS_AREAS",
                                 "stay away from dangerous areas.");
    return panel->AddComponent<PromptDangerousAreasUI>();
}

}  // namespace core
