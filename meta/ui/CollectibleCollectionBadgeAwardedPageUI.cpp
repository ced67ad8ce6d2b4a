/*
 * Shows the awarded badges as overlapping images under the player's name, with their messages
 * joined into one caption. Create lays out two labels and an empty container, which Init clears
 * and refills on each call, so a page can be reused for another flow.
 */
#include "meta/ui/CollectibleCollectionBadgeAwardedPageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace meta {

CollectibleCollectionBadgeAwardedPageUI* CollectibleCollectionBadgeAwardedPageUI::Create(engine::Transform* parent) {
    auto* page =
        CreatePage<CollectibleCollectionBadgeAwardedPageUI>(parent, "BadgeAwardedPage", "BUTTON_CONTINUE", "continue");
    engine::Transform* t = page->GetTransform();
    page->_usernameText = core::PanelLayout::Label(t, "Username", "", "", 44, {0, 500}, {900, 80});
    page->_badgesContainer = core::PanelLayout::Box(t, "Badges", {0, 100}, {300, 300})->GetTransform();
    page->_badgeTitleText = core::PanelLayout::Label(t, "BadgeTitle", "", "", 40, {0, -250}, {900, 160});
    return page;
}

void CollectibleCollectionBadgeAwardedPageUI::Init(const std::string& username,
                                                   const std::vector<CollectibleCollectionBadgeData>& badges) {
    engine::Transform* container = _badgesContainer.Get();
    // Walks backwards so that the remaining indexes stay valid even if a child leaves the list at
    // once.
    if (container)
        for (int i = container->ChildCount() - 1; i >= 0; --i)
            if (engine::Transform* child = container->GetChild(i)) engine::Destroy(child->GetSceneObject());

    if (engine::Text* text = _usernameText.Get()) text->SetText(username.empty() ? "@guest" : "@" + username);

    std::string title;
    for (size_t i = 0; i < badges.size(); ++i) {
        const CollectibleCollectionBadgeData& badge = badges[i];
        title += badge.Message;
        // The separator goes between entries only: "A" and "B" give "A, B". This happens before
        // the container check, so the caption is complete even without a container.
        if (i + 1 < badges.size()) title += ", ";
        if (!container) continue;
        engine::SceneObject* object =
            engine::SceneObject::CreateWith<engine::RectTransform>("badge" + std::to_string(i));
        auto* image = object->AddComponent<engine::Image>();
        image->SetPreserveAspect(true);
        // A badge without a texture still gets its object, its offset and its place in the
        // caption. Otherwise the sprite spans the whole texture with a centred pivot.
        if (const std::shared_ptr<engine::Texture2D>& texture = badge.Texture)
            image->SetSprite(engine::Sprite::Create(
                texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
                engine::Vector2(0.5f, 0.5f)));
        object->GetTransform()->SetParent(container, false);
        object->GetTransform()->SetAsFirstSibling();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform())) {
            // Anchors on the container's corners tie the badge's size to the container; the offset
            // then shifts it, to x = 0, 60 and 120 for the first three.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetAnchoredPosition({60.0f * static_cast<float>(i), 0});
        }
    }
    if (engine::Text* text = _badgeTitleText.Get()) text->SetText(title);
}

}  // namespace meta
