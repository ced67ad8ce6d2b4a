/*
 * Builds an icon with a dimming overlay and a count label, then fills it from a sprite, a state
 * and a number. `Create` makes the parts and stores references to them; `Init` sets the sprite,
 * goes through `SetIsActive` for the overlay and handles the label last.
 */
#include "meta/ui/SpendableIconUI.h"

#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace meta {

SpendableIconUI* SpendableIconUI::Create(engine::Transform* parent, float size) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "SpendableIcon", {0, 0}, {size, size});
    auto* icon = root->AddComponent<SpendableIconUI>();
    icon->spendableIcon = core::PanelLayout::AddImage(root, engine::Color::White(), false);
    engine::SceneObject* overlay = core::PanelLayout::FullScreen(root->GetTransform(), "Disabled");
    core::PanelLayout::AddImage(overlay, {0, 0, 0, 0.6f}, false);
    // Off at first, to agree with `isActive`, which starts as true.
    overlay->SetActive(false);
    icon->disabledIcon = overlay;
    // Position and box scale with `size`: at 120 the label sits at (36, -42) in a 72 by 36 box, at
    // 60 the box is only 18 high.
    icon->_textCount = core::PanelLayout::Label(root->GetTransform(), "TextCount", "", "", 28,
                                                {size * 0.3f, -size * 0.35f}, {size * 0.6f, size * 0.3f});
    // On a small icon the count's corner is lower than a 28 line: the count shrinks to fit it.
    if (engine::Text* count = icon->_textCount.Get()) {
        count->SetResizeTextForBestFit(true);
        count->SetResizeTextMinSize(12);
    }
    return icon;
}

void SpendableIconUI::SetIsActive(bool value) {
    isActive = value;
    if (engine::SceneObject* overlay = disabledIcon.Get()) overlay->SetActive(!isActive);
}

void SpendableIconUI::Init(std::shared_ptr<engine::Sprite> icon, bool active, int count) {
    if (engine::Image* image = spendableIcon.Get()) image->SetSprite(std::move(icon));
    SetIsActive(active);
    engine::Text* label = _textCount.Get();
    // Without a label the sprite and the state are already applied; only the count is dropped.
    if (!label) return;
    if (count < 0) {
        label->GetSceneObject()->SetActive(false);
        return;
    }
    // An earlier negative count may have switched the label off.
    label->GetSceneObject()->SetActive(true);
    label->SetText(std::to_string(count));
}

void SpendableIconUI::Destroy() { engine::Destroy(this); }

}  // namespace meta
