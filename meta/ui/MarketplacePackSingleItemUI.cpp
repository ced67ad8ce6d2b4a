/*
 * Builds the card that leads to the singles and turns a click on it into an OnPackSelect call. It
 * holds no offer data: whoever needs the click subscribes to the delegate.
 */
#include "meta/ui/MarketplacePackSingleItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"

namespace meta {

MarketplacePackSingleItemUI* MarketplacePackSingleItemUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Box(parent, "MarketplacePackSingleItem", {0, 0}, {160, 240});
    core::PanelLayout::AddImage(root, {0.25f, 0.3f, 0.25f, 1}, false);
    auto* card = root->AddComponent<MarketplacePackSingleItemUI>();
    // The button has the same size as the card, so a click anywhere on the card counts.
    card->_buttonOpen = core::PanelLayout::AddButton(root->GetTransform(), "ButtonOpen", "PLUMORA_MARKET_SINGLE",
                                                     "singles", {0, 0}, {160, 240});
    // Shown once the first single arrives.
    root->SetActive(false);
    return card;
}

void MarketplacePackSingleItemUI::Setup() {
    core::BaseUI::Setup();
    ButtonOpenPackSetup();
}

void MarketplacePackSingleItemUI::Cleanup() {
    core::BaseUI::Cleanup();
    ButtonOpenPackCleanup();
}

void MarketplacePackSingleItemUI::ButtonOpenPackSetup() {
    // AddOnce lets Setup run more than once with still a single OnPackSelect per click.
    if (engine::Button* b = _buttonOpen.Get())
        engine::AddOnce(b->onClick,
                        engine::Bind(this, &MarketplacePackSingleItemUI::DoOpenPackButtonClicked));
}

void MarketplacePackSingleItemUI::ButtonOpenPackCleanup() {
    // Removes all click handlers of the button, while subscribers of OnPackSelect stay connected.
    if (engine::Button* b = _buttonOpen.Get()) b->onClick.Clear();
}

void MarketplacePackSingleItemUI::DoOpenPackButtonClicked() {
    if (OnPackSelect) OnPackSelect();
}

}  // namespace meta
