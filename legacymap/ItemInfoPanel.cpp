/*
 * Builds the info card's object tree, fills it with one collectible's texts and pictures, and
 * turns it once when it is shown. Create wires the labels and images into the card's fields; Set
 * can then be called again for another item, since it overwrites what the previous one left. The
 * three token pictures are optional, so they go through a helper that can hide them, while the
 * other two take whatever they are given.
 */
#include "legacymap/ItemInfoPanel.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "legacymap/LegacyPanelLayout.h"

namespace legacymap {

namespace {

// Assigns the sprite even when it is null, so a picture from the item shown before does not stay
// on the card.
void SetPicture(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(std::move(sprite));
}

void SetTokenPicture(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* i = image.Get();
    if (!i) return;
    // Tested before the move below, which leaves the pointer empty. Without a sprite the image
    // keeps its old one but its object is hidden; the next call with a sprite shows it again.
    const bool given = sprite != nullptr;
    if (given) i->SetSprite(std::move(sprite));
    i->GetSceneObject()->SetActive(given);
}

engine::Image* InfoPicture(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size) {
    return core::PanelLayout::AddImage(core::PanelLayout::Box(parent, name, position, size), {1, 1, 1, 1}, false);
}

}  // namespace

ItemInfoPanel* ItemInfoPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = FadedPanelObject(parent, "ItemInfoPanel", {0, 0}, {700, 1000}, true);
    core::PanelLayout::AddImage(root, {0.1f, 0.1f, 0.15f, 0.95f});
    auto* card = root->AddComponent<ItemInfoPanel>();
    engine::Transform* t = root->GetTransform();
    card->image_main = InfoPicture(t, "ImageMain", {0, 220}, {420, 420});
    card->image_itemType = InfoPicture(t, "ImageItemType", {270, 420}, {100, 100});
    card->text_itemName = core::PanelLayout::Label(t, "TextItemName", "", "", 48, {0, -40}, {660, 70});
    card->text_shortDescription = core::PanelLayout::Label(t, "TextShortDescription", "", "", 32, {0, -110}, {660, 60});
    card->text_description = core::PanelLayout::Label(t, "TextDescription", "", "", 28, {0, -250}, {660, 200});
    card->image_token1 = InfoPicture(t, "ImageToken1", {-150, -420}, {100, 100});
    card->image_token2 = InfoPicture(t, "ImageToken2", {0, -420}, {100, 100});
    card->image_token3 = InfoPicture(t, "ImageToken3", {150, -420}, {100, 100});
    return card;
}

void ItemInfoPanel::Set(const std::string& itemName, const std::string& shortDescription,
                        const std::string& description, std::shared_ptr<engine::Sprite> mainImage,
                        std::shared_ptr<engine::Sprite> itemType, std::shared_ptr<engine::Sprite> token1,
                        std::shared_ptr<engine::Sprite> token2, std::shared_ptr<engine::Sprite> token3) {
    SetLabel(text_itemName, itemName);
    SetLabel(text_shortDescription, shortDescription);
    SetLabel(text_description, description);
    SetPicture(image_main, std::move(mainImage));
    SetPicture(image_itemType, std::move(itemType));
    SetTokenPicture(image_token1, std::move(token1));
    SetTokenPicture(image_token2, std::move(token2));
    SetTokenPicture(image_token3, std::move(token3));
}

void ItemInfoPanel::WhenShown() {
    // The turn is added to the current rotation: 360 degrees about the y axis bring the card back
    // to where it started, in the time given by fadeTime.
    if (engine::Transform* t = GetTransform())
        engine::TweenShortcuts::LocalRotate(*t, {0, 360, 0}, fadeTime, engine::RotateMode::LocalAxisAdd);
}

}  // namespace legacymap
