/*
 * Builds a bottom sheet in code and fills it either with spendable icons and rows of packs or,
 * offline, with the icons alone. Create makes the object tree, including the icon and row
 * templates that are cloned later. Init and InitOffline both go through Fill for the name and the
 * icons, then set the sheet's height and switch the packs area. The message and the homepage
 * button's text are set apart from that, through Localize. Taps on a pack row or on the homepage
 * button leave the panel through its delegates.
 */
#include "meta/ui/InsufficientSpendablesPanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Templates.h"
#include "host/localization/LocTranslations.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

InsufficientSpendablesPanelUI* InsufficientSpendablesPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Panel(parent, "InsufficientSpendablesPanelUI", {0, 0, 0, 0.5f});
    auto* panel = root->AddComponent<InsufficientSpendablesPanelUI>();
    // The sheet stands on the bottom edge; the slide moves it by its own height.
    engine::SceneObject* sheet = core::PanelLayout::Box(root->GetTransform(), "Sheet", {0, 0}, {720, 1100});
    engine::RectTransform* sheetRect = core::PanelLayout::RectOf(sheet);
    // Anchors and pivot all sit at the bottom centre, so a new height moves just the top edge:
    // going from 1100 to 560 lowers the top by 540 while the bottom stays at 0.
    sheetRect->SetAnchorMin({0.5f, 0});
    sheetRect->SetAnchorMax({0.5f, 0});
    sheetRect->SetPivot({0.5f, 0});
    sheetRect->SetAnchoredPosition({0, 0});
    core::PanelLayout::AddImage(sheet, {0.12f, 0.12f, 0.18f, 1});
    // Both refs name the same rect, so the height SetBodyHeight gives to _panelBody is also the
    // height of rootTransform.
    panel->rootTransform = sheetRect;
    panel->_panelBody = sheetRect;
    engine::Transform* t = sheet->GetTransform();
    panel->text_itemName = core::PanelLayout::Label(t, "TextItemName", "", "", 40, {0, 480}, {640, 60});
    panel->text_insufficientTokens =
        core::PanelLayout::Label(t, "TextInsufficientTokens", "", "", 28, {0, 410}, {640, 60});
    panel->spendablesContainer =
        MarketplaceOfferView::LayoutBox(t, "Spendables", {0, 300}, {640, 130}, true, 10);
    engine::SceneObject* packsArea = core::PanelLayout::Box(t, "PacksArea", {0, -60}, {660, 560});
    panel->packsContainer =
        MarketplaceOfferView::LayoutBox(packsArea->GetTransform(), "Packs", {0, 0}, {660, 560}, false, 10);
    // Init switches the objects in this list on and InitOffline switches them off, so anything
    // else that should vanish offline can simply be added here.
    panel->_offlineDisabled.emplace_back(packsArea);
    panel->button_backToHomepage =
        core::PanelLayout::AddButton(t, "ButtonBackToHomepage", "", "", {0, -460}, {420, 110});
    if (engine::Button* b = panel->button_backToHomepage.Get())
        panel->text_backToHomepage = b->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    panel->closeButton = core::PanelLayout::AddButton(t, "ButtonClose", "", "X", {300, 490}, {90, 90});
    // The two templates hang under the sheet and not in the containers, because Fill and Init
    // empty those containers and would destroy the templates with the old content.
    SpendableIconUI* icon = SpendableIconUI::Create(t, 110);
    icon->GetSceneObject()->SetActive(false);
    panel->spendableIconTemplate = icon;
    panel->_packItemTemplate = InsufficientSpendablesPackItemUI::Create(t);
    return panel;
}

void InsufficientSpendablesPanelUI::Setup() {
    SelectionPanelUI::Setup();
    if (engine::Button* b = button_backToHomepage.Get())
        engine::AddOnce(b->onClick,
                        engine::Bind(this, &InsufficientSpendablesPanelUI::DoClickBackToHomepage));
}

void InsufficientSpendablesPanelUI::Cleanup() {
    SelectionPanelUI::Cleanup();
    // This drops every handler on the button, so Setup has to run again before a tap is reported.
    if (engine::Button* b = button_backToHomepage.Get()) b->onClick.Clear();
}

void InsufficientSpendablesPanelUI::Init(const Parameters& parameters) {
    Fill(parameters);
    SetBodyHeight(_onlinePanelHeight);
    for (auto& ref : _offlineDisabled)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(true);
    // A missing list and an empty list differ: the first keeps the earlier rows, the second goes
    // on to remove them and adds none. The name and icons are already updated in both cases.
    if (!parameters.Packs) return;
    engine::Transform* container = packsContainer.Get();
    MarketplaceOfferView::DestroyChildren(container);
    InsufficientSpendablesPackItemUI* templ = _packItemTemplate.Get();
    if (!container || !templ) return;
    for (const InsufficientSpendablesPackItemUI::Parameters& pack : *parameters.Packs) {
        InsufficientSpendablesPackItemUI* row = engine::Instantiate(*templ, container, false);
        if (!row) continue;
        row->GetSceneObject()->SetActive(true);
        row->Init(pack.Id, pack.ImageURL, pack.Icon, pack.Title, pack.Cost);
        // Rows report to the panel's own handler, which looks at OnImpulsePackSelected at the time
        // of the tap, so an owner may set or replace that delegate after the rows were built.
        row->OnPackSelected = engine::Bind(this, &InsufficientSpendablesPanelUI::DoSelectImpulsePack);
        row->Setup();
    }
}

// Packs in the parameters are ignored here. Rows from an earlier Init stay under the hidden area
// and show again if a later Init comes without packs.
void InsufficientSpendablesPanelUI::InitOffline(const Parameters& parameters) {
    Fill(parameters);
    SetBodyHeight(_offlinePanelHeight);
    for (auto& ref : _offlineDisabled)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
}

// Icons are rebuilt from nothing on each call, in the order of Spendables. The name is set before
// the container and template are checked, so it changes even when no icon can be made.
void InsufficientSpendablesPanelUI::Fill(const Parameters& parameters) {
    if (engine::Text* t = text_itemName.Get()) t->SetText(parameters.ItemName);
    engine::Transform* container = spendablesContainer.Get();
    MarketplaceOfferView::DestroyChildren(container);
    SpendableIconUI* templ = spendableIconTemplate.Get();
    if (!container || !templ) return;
    for (const auto& [sprite, held] : parameters.Spendables) {
        SpendableIconUI* icon = engine::Instantiate(*templ, container, false);
        if (!icon) continue;
        icon->GetSceneObject()->SetActive(true);
        icon->Init(sprite, held, -1);
    }
}

// The width is read back and kept; the height alone changes.
void InsufficientSpendablesPanelUI::SetBodyHeight(float height) {
    if (engine::RectTransform* body = _panelBody.Get()) body->SetSizeDelta({body->SizeDelta().x, height});
}

void InsufficientSpendablesPanelUI::Localize(const std::string& message) {
    if (engine::Text* t = text_insufficientTokens.Get()) t->SetText(message);
    if (engine::Text* t = text_backToHomepage.Get())
        t->SetText(host::LocTranslations::GetTranslation("CORE_INSUFFICIENT_RETURN_TO_MAP", ""));
}

void InsufficientSpendablesPanelUI::DoClickBackToHomepage() {
    // The delegate is raised from the tween's callback and not at the tap, and it is tested there,
    // so a handler set while the sheet slides is still called.
    HideTween(engine::Bind(this, [this] {
        if (OnClickBackToHomepage) OnClickBackToHomepage();
    }));
}

void InsufficientSpendablesPanelUI::DoSelectImpulsePack(const std::string& packId) {
    if (OnImpulsePackSelected) OnImpulsePackSelected(packId);
}

// Collected from the container's children at the time of the call, skipping those without the
// component. The pointers are not owned by the caller and must not be kept past the next Fill,
// which destroys these icons.
std::vector<SpendableIconUI*> InsufficientSpendablesPanelUI::Icons() const {
    std::vector<SpendableIconUI*> out;
    if (engine::Transform* c = spendablesContainer.Get())
        for (int i = 0; i < c->ChildCount(); ++i)
            if (auto* icon = c->GetChild(i)->GetSceneObject()->GetComponent<SpendableIconUI>())
                out.push_back(icon);
    return out;
}

// InitOffline hides the rows without destroying them, so this can return rows while the packs area
// is off. The next Init with packs ends their life.
std::vector<InsufficientSpendablesPackItemUI*> InsufficientSpendablesPanelUI::PackItems() const {
    std::vector<InsufficientSpendablesPackItemUI*> out;
    if (engine::Transform* c = packsContainer.Get())
        for (int i = 0; i < c->ChildCount(); ++i)
            if (auto* row =
                    c->GetChild(i)->GetSceneObject()->GetComponent<InsufficientSpendablesPackItemUI>())
                out.push_back(row);
    return out;
}

}  // namespace meta
