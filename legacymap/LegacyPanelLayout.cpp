/*
 * Builds the objects that faded panels sit on and writes their labels. The full-screen form makes
 * an ordinary box of zero size and then re-anchors it, so both forms carry the same components.
 */
#include "legacymap/LegacyPanelLayout.h"

#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace legacymap {

engine::SceneObject* FadedPanelObject(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, bool withSound) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, name, position, size);
    root->AddComponent<engine::CanvasGroup>();
    // Has to be on the object before the panel's own component, since LegacyFadePanel::WhenCreated
    // looks for it there.
    root->AddComponent<core::CanvasFader>();
    if (withSound) root->AddComponent<engine::AudioSource>();
    return root;
}

engine::SceneObject* FadedFullScreenObject(engine::Transform* parent, const std::string& name, bool withSound) {
    engine::SceneObject* root = FadedPanelObject(parent, name, {0, 0}, {0, 0}, withSound);
    if (engine::RectTransform* rect = core::PanelLayout::RectOf(root)) {
        // Anchors in opposite corners with a zero size delta make the rect as large as its parent,
        // also after the parent is resized.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }
    return root;
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace legacymap
