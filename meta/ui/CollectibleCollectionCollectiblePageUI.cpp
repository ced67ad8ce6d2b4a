/*
 * Builds the page that presents a collected item, with a picture, a title above it and a next
 * button; Create leaves both empty and Init fills them for each flow.
 */
#include "meta/ui/CollectibleCollectionCollectiblePageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meta {

CollectibleCollectionCollectiblePageUI* CollectibleCollectionCollectiblePageUI::Create(engine::Transform* parent) {
    auto* page = CreatePage<CollectibleCollectionCollectiblePageUI>(parent, "CollectiblePage", "BUTTON_NEXT", "next");
    engine::Transform* t = page->GetTransform();
    page->_collectibleImage = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "CollectibleImage", {0, 100}, {600, 600}),
                                                          engine::Color::White(), false);
    page->_collectibleTitle = core::PanelLayout::Label(t, "Title", "", "", 56, {0, 500}, {700, 120});
    return page;
}

void CollectibleCollectionCollectiblePageUI::Init(std::shared_ptr<engine::Sprite> sprite, const std::string& title) {
    // Image and title are checked separately, so one still updates when the other is gone. A null
    // sprite replaces the previous item's picture.
    if (engine::Image* image = _collectibleImage.Get()) image->SetSprite(std::move(sprite));
    if (engine::Text* text = _collectibleTitle.Get()) text->SetText(title);
}

}  // namespace meta
