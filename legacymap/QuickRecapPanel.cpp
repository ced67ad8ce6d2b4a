/*
 * Builds and fills a card that shows a collected item's picture, name and description under
 * localized captions. Create lays out the parts with empty texts and keeps references to them;
 * SetLocalizationText and Set fill them later, and the OK button hides the card through the base
 * panel.
 */
#include "legacymap/QuickRecapPanel.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "legacymap/LegacyPanelLayout.h"

namespace legacymap {



// Parts are stacked by y offset inside the 1000-high card: the heading reaches 430 + 30 = 460 and
// the button -410 - 50 = -460, both within the half height of 500.
QuickRecapPanel* QuickRecapPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = FadedPanelObject(parent, "QuickRecapPanel", {0, 0}, {700, 1000}, true);
    core::PanelLayout::AddImage(root, {0.1f, 0.1f, 0.15f, 0.95f});
    auto* card = root->AddComponent<QuickRecapPanel>();
    engine::Transform* t = root->GetTransform();
    card->text_quickRecap = core::PanelLayout::Label(t, "TextQuickRecap", "", "", 40, {0, 430}, {660, 60});
    card->image_item = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "ImageItem", {0, 180}, {400, 400}),
                                                   {1, 1, 1, 1}, false);
    card->text_youCollected = core::PanelLayout::Label(t, "TextYouCollected", "", "", 32, {0, -60}, {660, 50});
    card->text_itemName = core::PanelLayout::Label(t, "TextItemName", "", "", 48, {0, -130}, {660, 70});
    card->text_description = core::PanelLayout::Label(t, "TextDescription", "", "", 28, {0, -260}, {660, 160});
    engine::Button* ok = core::PanelLayout::AddButton(t, "ButtonOk", "", "", {0, -410}, {300, 100});
    ok->onClick += engine::Bind(card, &QuickRecapPanel::OnOkClicked);
    // AddButton returns the button, so its caption has to be looked up among the children.
    card->text_ok = ok->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    return card;
}

void QuickRecapPanel::SetLocalizationText(const std::string& quickRecap, const std::string& youCollected,
                                          const std::string& description, const std::string& ok) {
    SetLabel(text_quickRecap, quickRecap);
    SetLabel(text_youCollected, youCollected);
    SetLabel(text_description, description);
    SetLabel(text_ok, ok);
}

// Writes the same description label as SetLocalizationText, so whichever of the two runs last
// decides that text.
void QuickRecapPanel::Set(const std::string& itemName, const std::string& description,
                          std::shared_ptr<engine::Sprite> itemImage) {
    SetLabel(text_itemName, itemName);
    SetLabel(text_description, description);
    // The sprite is moved in, and a null one replaces the previous picture too.
    if (engine::Image* image = image_item.Get()) image->SetSprite(std::move(itemImage));
}

void QuickRecapPanel::OnOkClicked() { Hide(false); }

}  // namespace legacymap
