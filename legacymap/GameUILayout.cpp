/*
 * Builds the whole display hierarchy under one root in a single call. Buttons, labels and panels
 * are made first as children of that root, and the panels that work together are linked to one
 * another. A `GameUI` component is then added to the same root and handed references to them, and
 * the login button's click is bound to it. The root is off throughout and gets back the active
 * state it came with, so activation is the last step.
 */
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "legacymap/GameUI.h"
#include "legacymap/BadgesSequence.h"
#include "legacymap/ComicPanel.h"
#include "legacymap/GiftboxPanel.h"
#include "legacymap/InsufficientTokensPanel.h"
#include "legacymap/ItemInfoPanel.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/PreviewModeParts.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/SwipeTossTutorial.h"
#include "legacymap/TokenThrowPanel.h"
#include "legacymap/market/MarketPanel.h"
#include "legacymap/market/PurchaseTokenAnimation.h"

namespace legacymap {

GameUI* GameUI::Create(engine::SceneObject& root) {
    using core::PanelLayout;
    engine::Transform* t = root.GetTransform();
    // Built inactive, so that every part's creation and enable run once the references are set.
    bool wasActive = root.ActiveSelf();
    root.SetActive(false);
    // The panels first (back to front), then the display, which finds them set.
    engine::Text* preview = PanelLayout::Label(t, "PreviewMode", "", "", 30, {0, 610}, {440, 60});
    // The label, the login button and the offline marker all start switched off and need an
    // explicit activation later; the exit button is left on.
    preview->GetSceneObject()->SetActive(false);
    engine::Button* login = PanelLayout::AddButton(t, "LoginMapsButton", "", "", {0, 520}, {520, 100});
    login->GetSceneObject()->SetActive(false);
    engine::Button* exit = PanelLayout::AddButton(t, "ExitButton", "", "", {-270, 610}, {160, 90});
    engine::SceneObject* offline = PanelLayout::Box(t, "OfflineIndicator", {300, 520}, {120, 60});
    PanelLayout::AddImage(offline, {0.9f, 0.3f, 0.2f, 1}, false);
    offline->SetActive(false);
    legacymap::TokenThrowPanel* tokens = legacymap::TokenThrowPanel::Create(t);
    legacymap::SwipeTossTutorial* hint = legacymap::SwipeTossTutorial::Create(t);
    legacymap::ItemsCollectionPanel* strip = legacymap::ItemsCollectionPanel::Create(t);
    legacymap::RightBarPanel* bar = legacymap::RightBarPanel::Create(t);
    // The display hides the bar when it starts; the bar's own start keeps it hidden.
    bar->startHidden = true;
    legacymap::ItemInfoPanel* card = legacymap::ItemInfoPanel::Create(t);
    // The strip gets its own references to the card and the comic. The comic goes to the strip
    // alone, while the card is also handed to the display further down.
    strip->ItemInfoPanel = card;
    legacymap::ComicPanel* comic = legacymap::ComicPanel::Create(t);
    comic->startHidden = true;
    strip->ComicPanel = comic;
    legacymap::InsufficientTokensPanel* insufficient = legacymap::InsufficientTokensPanel::Create(t);
    legacymap::GiftboxPanel* giftbox = legacymap::GiftboxPanel::Create(t);
    legacymap::MarketPanel* market = legacymap::MarketPanel::Create(t);
    legacymap::PurchaseTokenAnimation* purchase = legacymap::PurchaseTokenAnimation::Create(t);
    legacymap::BadgesSequence* badges = legacymap::BadgesSequence::Create(t);
    legacymap::PreviewModeParts* previewParts = legacymap::PreviewModeParts::Create(t);

    auto* display = root.AddComponent<GameUI>();
    display->RightBarPanel = bar;
    display->ItemInfoPanel = card;
    display->ItemsCollectionPanel = strip;
    display->InsufficientTokensPanel = insufficient;
    display->TokenThrowPanel = tokens;
    display->SwipeTossTutorial = hint;
    display->GiftboxPanel = giftbox;
    display->MarketPanel = market;
    display->PurchaseTokenAnimation = purchase;
    display->BadgesSequence = badges;
    display->PreviewModeParts = previewParts;
    // These are kinds, not references, so a kind may be listed without a panel being made in this
    // function, as with `GameTutorialPanel`.
    display->Popups = {PanelTypes::ItemInfoPanel, PanelTypes::InsufficientTokensPanel, PanelTypes::GiftboxPanel,
                       PanelTypes::MarketPanel, PanelTypes::GameTutorialPanel};
    display->ExitButton = exit->GetSceneObject();
    display->LoginMapsButton = login->GetSceneObject();
    display->text_previewMode = preview;
    display->offlineIndicator = offline;
    // Bound last because the handler needs the display, which does not exist when the button is
    // made.
    login->onClick += engine::Bind(display, &GameUI::OnLoginToAccessMapsClicked);
    // Restores the earlier state instead of forcing the root on, so a caller that passed an
    // inactive root gets an inactive display. New references belong above this line, since
    // activation lets the parts run.
    root.SetActive(wasActive);
    return display;
}

}  // namespace legacymap
