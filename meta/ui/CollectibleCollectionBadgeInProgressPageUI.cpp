/*
 * Builds a page with one large picture and a continue button; Create makes the empty image and
 * Init fills it for each flow.
 */
#include "meta/ui/CollectibleCollectionBadgeInProgressPageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace meta {

CollectibleCollectionBadgeInProgressPageUI* CollectibleCollectionBadgeInProgressPageUI::Create(engine::Transform* parent) {
    auto* page =
        CreatePage<CollectibleCollectionBadgeInProgressPageUI>(parent, "BadgeInProgressPage", "BUTTON_CONTINUE", "continue");
    page->_collectibleImage = core::PanelLayout::AddImage(
        core::PanelLayout::Box(page->GetTransform(), "CollectibleImage", {0, 100}, {600, 600}), engine::Color::White(), false);
    return page;
}

void CollectibleCollectionBadgeInProgressPageUI::Init(std::shared_ptr<engine::Sprite> sprite) {
    // A null sprite is passed on too, so the previous item's picture does not stay on a reused
    // page.
    if (engine::Image* image = _collectibleImage.Get()) image->SetSprite(std::move(sprite));
}

}  // namespace meta
