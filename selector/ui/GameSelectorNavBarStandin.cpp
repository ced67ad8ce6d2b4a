/*
 * Registers a full-width strip, 160 units high, at the bottom edge of the screen, and keeps its
 * picture from being drawn. The object stays in place and can still be moved by the tween base
 * class.
 */
#include "selector/ui/GameSelectorNavBarStandin.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace selector {

void GameSelectorNavBarStandin::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, [](engine::SceneObject& root) {
        using core::PanelLayout;
        if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
        // The host's bar along the bottom of the screen.
        PanelLayout::RectOf(&root)->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 160});
        root.AddComponent<engine::CanvasGroup>();
        PanelLayout::AddImage(&root, {0.2f, 0.2f, 0.25f, 1}, false);
        root.AddComponent<GameSelectorNavBarStandin>();
    });
}

void GameSelectorNavBarStandin::WhenCreated() {
    core::TweenMoveUI::WhenCreated();
    // Only the image component is switched off, not the object, so its rect and the movement stay
    // usable. A strip without an image is left as it is.
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace selector
