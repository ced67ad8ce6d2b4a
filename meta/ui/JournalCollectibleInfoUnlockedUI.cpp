/*
 * Lays out and fills the details panel for a collectible the player has. Create adds the labels,
 * the lock picture and an empty row to the shared panel. Init copies one collectible's parameters
 * into them and rebuilds the row with one icon for each needed spendable, so the same panel can be
 * filled again for another collectible.
 */
#include "meta/ui/JournalCollectibleInfoUnlockedUI.h"

#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace meta {

JournalCollectibleInfoUnlockedUI* JournalCollectibleInfoUnlockedUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    // NewPanel has already made the picture box and close controls when it returns, so the code
    // below adds just what is particular to this panel.
    auto* panel = NewPanel<JournalCollectibleInfoUnlockedUI>(parent, "JournalCollectibleInfoUnlockedUI", {0, 200});
    engine::Transform* t = panel->GetTransform();
    panel->_lockImage = PanelLayout::AddImage(PanelLayout::Box(t, "LockImage", {150, 350}, {60, 60}), {1, 1, 1, 1}, false);
    panel->_collectibleTitle = PanelLayout::Label(t, "Title", "", "", 40, {0, -20}, {600, 60});
    panel->_collectedCountText = PanelLayout::Label(t, "CollectedCount", "", "", 30, {0, -80}, {600, 50});
    panel->_descriptionText = PanelLayout::Label(t, "Description", "", "", 28, {0, -200}, {600, 180});
    engine::SceneObject* needed = PanelLayout::Box(t, "SpendablesNeeded", {0, -340}, {600, 80});
    // The layout group places the icons side by side, which is why Init gives them no positions of
    // its own.
    auto* row = needed->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    panel->_spendablesNeededContainer = needed->GetTransform();
    return panel;
}

void JournalCollectibleInfoUnlockedUI::Init(const JournalCollectibleUI::Parameters& parameters) {
    if (engine::Image* i = _collectibleImage.Get()) i->SetSprite(parameters.Image);
    if (engine::Text* t = _collectibleTitle.Get()) t->SetText(engine::compat::ToLowerInvariant(parameters.Title));
    if (engine::Image* i = _lockImage.Get()) i->SetSprite(parameters.ImageLock);
    if (engine::Text* t = _descriptionText.Get()) t->SetText(parameters.Description);
    // A count of 3 becomes "<b>3</b> collected", the number in bold through rich text tags. Unlike
    // on the card, a negative count is not hidden.
    if (engine::Text* t = _collectedCountText.Get())
        t->SetText(engine::compat::Format("<b>{0}</b> collected", parameters.CollectedCount));
    engine::Transform* container = _spendablesNeededContainer.Get();
    // Without the row the texts and pictures above are still set; just the icons are skipped.
    if (!container) return;
    // Destroying detaches at once, so walk a copy of the children.
    std::vector<engine::Transform*> old = container->Children();
    // The previous collectible's icons go first, or a second Init would append to them.
    for (engine::Transform* child : old) engine::Destroy(child->GetSceneObject());
    for (const auto& sprite : parameters.Spendables) {
        engine::SceneObject* icon = engine::SceneObject::CreateWith<engine::RectTransform>("Spendable");
        // Passing false keeps the icon's local placement instead of preserving its world position,
        // so it takes the row's scale.
        icon->GetTransform()->SetParent(container, false);
        auto* image = icon->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        // The icons are for show and should not catch pointer hits.
        image->SetRaycastTarget(false);
    }
}

}  // namespace meta
