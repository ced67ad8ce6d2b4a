/*
 * Lays out and fills the details panel for a collectible the player does not have. The shared base
 * supplies the backdrop, close controls and picture, and Create adds two labels below them. The
 * text comes from two places: Setup writes the fixed message once, while Init sets the picture and
 * title for each collectible shown.
 */
#include "meta/ui/JournalCollectibleInfoLockedUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meta {

JournalCollectibleInfoLockedUI* JournalCollectibleInfoLockedUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    auto* panel = NewPanel<JournalCollectibleInfoLockedUI>(parent, "JournalCollectibleInfoLockedUI", {0, 180});
    engine::Transform* t = panel->GetTransform();
    panel->_collectibleTitle = PanelLayout::Label(t, "Title", "", "", 40, {0, -40}, {600, 60});
    panel->_collectibleDescription = PanelLayout::Label(t, "Description", "", "", 30, {0, -160}, {600, 160});
    return panel;
}

// Needs the description label from Create; without it the message is silently left out.
void JournalCollectibleInfoLockedUI::Setup() {
    JournalCollectibleInfoUI::Setup();
    if (engine::Text* t = _collectibleDescription.Get()) t->SetText(_lockedMessage.ToString());
}

// The parameters' Description is not shown here, so the fixed message stays. A title "Blue Jay"
// appears as "blue jay".
void JournalCollectibleInfoLockedUI::Init(const JournalCollectibleUI::Parameters& parameters) {
    if (engine::Image* i = _collectibleImage.Get()) i->SetSprite(parameters.Image);
    if (engine::Text* t = _collectibleTitle.Get()) t->SetText(engine::compat::ToLowerInvariant(parameters.Title));
}

}  // namespace meta
